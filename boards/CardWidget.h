#pragma once

#include "platform/Picture.h"
#include "widgets/KeyboardHighlight.h"

#include <QPixmap>
#include <QWidget>

namespace kippamoo::boards {

// One card on a board: shows its picture centred, reduced to fit only when the
// picture is larger than the card, and reports every mouse button pressed on it.
// A screen reader hears it as a button that says its place and what it shows;
// the keyboard's highlight is drawn as a ring over it.
class CardWidget final : public QWidget {
    Q_OBJECT

public:
    CardWidget(int index, QWidget* parent);

    int index() const { return m_index; }
    void setPicture(const platform::Picture& picture);
    const platform::Picture& picture() const { return m_picture; }
    // The board's scale: pictures are drawn at this multiple of their natural size.
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }

    // The keyboard's highlight, in the pixels of a card at 800 x 600: a black
    // band over the card's edge, which stands out on every board's colour,
    // and a white band inside it that covers the back's dark border and pale
    // frame, so that it meets the back's teal middle, and stands out from both.
    static inline const widgets::HighlightRing highlightRing{QColor(0, 0, 0), QColor(255, 255, 255), 3, 9};

    // What the card shows, in words; empty while it is face down.
    void setSpokenFace(const QString& whatItShows);
    // The keyboard's highlight.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

signals:
    void pressed(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The keyboard's highlight: a ring in a widget of its own over the card.
    bool m_highlighted = false;
    QWidget* m_highlightRing = nullptr;

private:
    int m_index;
    qreal m_scale = 1.0;
    platform::Picture m_picture;
};

} // namespace kippamoo::boards
