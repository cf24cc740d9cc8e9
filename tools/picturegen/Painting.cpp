#include "Painting.h"

#include <QtMath>

namespace picturegen {

QImage newPicture(QSize size, const QColor& ground, qreal resolution)
{
    QImage image(size * resolution, QImage::Format_RGB32);
    image.setDevicePixelRatio(resolution);
    image.fill(ground);
    return image;
}

QImage newFace(const QColor& ground, qreal resolution)
{
    return newPicture(QSize(FaceSide, FaceSide), ground, resolution);
}

QImage newFramedFace(const QColor& ground, qreal resolution)
{
    QImage image = newFace(ground, resolution);
    QPainter painter(&image);
    prepare(painter);
    painter.setPen(QPen(ground.darker(122), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(2, 2, FaceSide - 4, FaceSide - 4), 9, 9);
    return image;
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

void fillOutlined(QPainter& painter, const QPainterPath& path, const QColor& fill, const QColor& outline,
                  qreal outlineWidth)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

QPainterPath fitted(const QPainterPath& path, const QRectF& box)
{
    const QRectF bounds = path.boundingRect();
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform transform;
    transform.translate(box.center().x(), box.center().y());
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

QPainterPath textPath(const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    return path;
}

QPainterPath ellipse(const QPointF& centre, qreal radiusX, qreal radiusY)
{
    QPainterPath path;
    path.addEllipse(centre, radiusX, radiusY);
    return path;
}

QPolygonF regularPolygon(const QPointF& centre, qreal radius, int corners, qreal turnDegrees)
{
    QPolygonF polygon;
    for (int corner = 0; corner < corners; ++corner) {
        const qreal angle = qDegreesToRadians(turnDegrees - 90.0 + 360.0 * corner / corners);
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

} // namespace picturegen
