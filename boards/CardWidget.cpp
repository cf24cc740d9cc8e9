#include "CardWidget.h"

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
    m_rendered = QPixmap();
    update();
}

void CardWidget::setScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    m_rendered = QPixmap();
    update();
}

void CardWidget::paintEvent(QPaintEvent*)
{
    if (m_picture.isEmpty())
        return;
    const QRect target =
        platform::centredFit((QSizeF(m_picture.naturalSize()) * m_scale).toSize(), rect());
    const qreal pixelRatio = devicePixelRatioF();
    if (m_rendered.isNull() || m_rendered.size() != devicePixels(target.size(), pixelRatio))
        m_rendered = renderedFor(target.size(), pixelRatio);
    QPainter painter(this);
    painter.drawPixmap(target.topLeft(), m_rendered);
}

QSize CardWidget::devicePixels(const QSize& logical, qreal pixelRatio)
{
    return (QSizeF(logical) * pixelRatio).toSize();
}

// The picture made once for the size it is drawn at, in the screen's own
// pixels: drawings are rendered at that size and photos resampled from the
// stored resolution the board chose, so that painting stretches no pixel.
QPixmap CardWidget::renderedFor(const QSize& logical, qreal pixelRatio) const
{
    QPixmap pixmap = QPixmap::fromImage(m_picture.toImage(devicePixels(logical, pixelRatio)));
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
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
