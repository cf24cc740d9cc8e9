#include "CardWidget.h"

#include "RenderedPictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace kippamoo::boards {

CardWidget::CardWidget(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CardWidget::setPicture(const platform::Picture& picture)
{
    if (picture.sharesDataWith(m_picture) && !m_picture.isEmpty())
        return;
    m_picture = picture;
    update();
}

void CardWidget::setScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    update();
}

void CardWidget::paintEvent(QPaintEvent*)
{
    if (m_picture.isEmpty())
        return;
    const QRect target =
        platform::centredFit((QSizeF(m_picture.naturalSize()) * m_scale).toSize(), rect());
    QPainter painter(this);
    painter.drawPixmap(target.topLeft(), renderedPicture(m_picture, target.size()));
}

void CardWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed(m_index);
}

// The second press of a double click turns the card as well (and, the card
// being face up by then, is refused like any press on a face-up card).
void CardWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

} // namespace kippamoo::boards
