#pragma once

#include "platform/Picture.h"

#include <QPixmap>
#include <QWidget>

namespace kippamoo::boards {

// One card on a board: shows its picture centred, reduced to fit only when the
// picture is larger than the card, and reports every mouse button pressed on it.
class CardWidget final : public QWidget {
    Q_OBJECT

public:
    CardWidget(int index, QWidget* parent);

    int index() const { return m_index; }
    void setPicture(const platform::Picture& picture);
    const platform::Picture& picture() const { return m_picture; }
    // The board's scale: pictures are drawn at this multiple of their natural size.
    void setScale(qreal scale);

signals:
    void pressed(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_index;
    qreal m_scale = 1.0;
    platform::Picture m_picture;
};

} // namespace kippamoo::boards
