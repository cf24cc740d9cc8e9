#pragma once

#include "KeyboardHighlight.h"

#include "platform/Picture.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace kippamoo::widgets {

// A flat button: no frame until the pointer is over it, so that whatever lies
// beneath shows through around its caption. It never takes the keyboard focus,
// and reports every pointer move over it.
class FlatButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit FlatButton(const QString& caption, QWidget* parent = nullptr);

    void setTextColour(const QColor& colour);
    // A picture drawn left of the caption.
    void setGlyph(const platform::Picture& glyph);

    QSize sizeHint() const override;

    // The keyboard's hover: while the keyboard leads, the button shows the
    // pointer's hover look when `on`, and no frame otherwise, wherever the
    // pointer rests; a move of the pointer over the button gives the lead back.
    void setKeyboardHover(bool on);
    // The pointer leads again: the look follows it, as if no key had been used.
    void releaseKeyboardHover();
    bool showsHoverLook() const;

    // The keyboard's highlight, drawn around the whole button: one light band,
    // for the menu's dark panel, where the keyboard highlight is used.
    static inline const HighlightRing keyboardRing{QColor(255, 255, 255), QColor(255, 255, 255), 3, 0};
    // The outline of a disabled caption on this backdrop: black or white.
    static QColor disabledOutline(const QColor& backdrop);

signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // Draws what the button shows inside its frame.
    virtual void paintContent(QPainter& painter, const QRect& area);

private:
    QColor m_textColour = Qt::black;
    platform::Picture m_glyph;
    bool m_hovered = false;
    std::optional<bool> m_keyboardHover; // set while the keyboard leads
};

// The red cross that closes a board, with a black halo.
class CloseCrossButton final : public FlatButton {
    Q_OBJECT

public:
    static inline const QColor crossRed{255, 0, 0};
    static inline const QColor crossHalo{0, 0, 0};

    explicit CloseCrossButton(QWidget* parent = nullptr);
    // How far the halo reaches beyond the red, in the button's pixels.
    qreal haloWidth() const;

protected:
    void paintContent(QPainter& painter, const QRect& area) override;
};

} // namespace kippamoo::widgets
