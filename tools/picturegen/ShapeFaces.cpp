#include "ShapeFaces.h"

#include "Painting.h"

#include <stdexcept>

namespace picturegen {
namespace {

const QPointF centre(FaceSide / 2.0, FaceSide / 2.0);

QPainterPath heart()
{
    QPainterPath path;
    path.moveTo(62.5, 108);
    path.cubicTo(40, 88, 12, 70, 12, 44);
    path.cubicTo(12, 26, 25, 16, 38, 16);
    path.cubicTo(50, 16, 58, 23, 62.5, 33);
    path.cubicTo(67, 23, 75, 16, 87, 16);
    path.cubicTo(100, 16, 113, 26, 113, 44);
    path.cubicTo(113, 70, 85, 88, 62.5, 108);
    path.closeSubpath();
    return path;
}

QPainterPath polygon(const QPolygonF& corners)
{
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

QPainterPath diamond()
{
    return polygon({{62.5, 10}, {115, 62.5}, {62.5, 115}, {10, 62.5}});
}

QPainterPath cross()
{
    constexpr qreal arm = 16; // half the width of each bar
    constexpr qreal reach = 48;
    const qreal c = centre.x();
    return polygon({{c - arm, c - reach}, {c + arm, c - reach}, {c + arm, c - arm}, {c + reach, c - arm},
                    {c + reach, c + arm}, {c + arm, c + arm}, {c + arm, c + reach}, {c - arm, c + reach},
                    {c - arm, c + arm}, {c - reach, c + arm}, {c - reach, c - arm}, {c - arm, c - arm}});
}

QPainterPath parallelogram()
{
    return polygon({{38, 30}, {116, 30}, {87, 95}, {9, 95}});
}

QPainterPath ring()
{
    QPainterPath path = ellipse(centre, 48, 48);
    path.addEllipse(centre, 26, 26);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPainterPath square()
{
    QPainterPath path;
    path.addRect(QRectF(20, 20, 85, 85));
    return path;
}

QPainterPath triangle()
{
    // An equilateral triangle whose bounds are centred on the card.
    constexpr qreal side = 104;
    const qreal height = side * 0.8660254;
    const qreal top = centre.y() - height / 2;
    return polygon({{centre.x(), top}, {centre.x() + side / 2, top + height}, {centre.x() - side / 2, top + height}});
}

QPainterPath pentagon()
{
    // A regular pentagon is taller below its centre than above; lift it so its bounds are centred.
    return polygon(regularPolygon(centre + QPointF(0, 5), 52, 5));
}

QPainterPath shield()
{
    QPainterPath path;
    path.moveTo(20, 14);
    path.lineTo(105, 14);
    path.lineTo(105, 58);
    path.cubicTo(105, 84, 86, 101, 62.5, 113);
    path.cubicTo(39, 101, 20, 84, 20, 58);
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath shapeOutline(int value)
{
    switch (value) {
    case 0: return heart();
    case 1: return diamond();
    case 2: return ellipse(centre, 48, 48);
    case 3: return cross();
    case 4: return parallelogram();
    case 5: return ring();
    case 6: return square();
    case 7: return triangle();
    case 8: return pentagon();
    case 9: return shield();
    default: throw std::out_of_range("no shape for face value " + std::to_string(value));
    }
}

QImage shapeFace(int value, qreal resolution)
{
    QImage image = newFramedFace(paleGreen, resolution);
    QPainter painter(&image);
    prepare(painter);
    fillOutlined(painter, shapeOutline(value), signRed, signOutline, 2.5);
    return image;
}

} // namespace picturegen
