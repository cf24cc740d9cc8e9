#pragma once

#include "platform/Picture.h"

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
