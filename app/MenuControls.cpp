#include "MenuControls.h"

#include <QMouseEvent>
#include <QPainter>

namespace kippamoo::app {

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {}

void PreviewImage::setPicture(const platform::Picture& picture)
{
    m_picture = picture;
    update();
}

void PreviewImage::clear()
{
    setPicture({});
}

void PreviewImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_picture.drawCentred(painter, rect());
}

void PressableLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

void LeftLineBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(Qt::white);
    painter.drawLine(1, 0, 1, height() - 1);
}

} // namespace kippamoo::app
