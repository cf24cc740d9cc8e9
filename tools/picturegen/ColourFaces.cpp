#include "ColourFaces.h"

#include "GeneratorFonts.h"
#include "Painting.h"

#include <QtMath>

#include <array>
#include <stdexcept>

namespace picturegen {
namespace {

const QColor paleLilac(248, 243, 255);
const QColor nameOutline(25, 20, 35);

// Green and lime, blue and navy sit far apart in lightness as well as hue.
const std::array<NamedColour, ColourCount> colours{{
    {QStringLiteral("GREEN"), QColor(0, 140, 45)},
    {QStringLiteral("BROWN"), QColor(125, 70, 25)},
    {QStringLiteral("BLACK"), QColor(20, 20, 20)},
    {QStringLiteral("BLUE"), QColor(25, 115, 255)},
    {QStringLiteral("LIME"), QColor(160, 235, 0)},
    {QStringLiteral("ORANGE"), QColor(255, 135, 0)},
    {QStringLiteral("PINK"), QColor(255, 120, 190)},
    {QStringLiteral("PURPLE"), QColor(130, 35, 175)},
    {QStringLiteral("GREY"), QColor(140, 140, 145)},
    {QStringLiteral("NAVY"), QColor(10, 20, 105)},
    {QStringLiteral("RED"), QColor(225, 15, 20)},
    {QStringLiteral("YELLOW"), QColor(255, 222, 0)},
}};

// A round middle with rounded petals of slightly uneven size, like a splash
// of paint, kept inside the card's edge.
QPainterPath splash()
{
    const QPointF middle(62.5, 61);
    constexpr qreal middleRadius = 31;
    QPainterPath path = ellipse(middle, middleRadius, middleRadius);
    constexpr int petals = 8;
    constexpr std::array<qreal, petals> petalRadius{16, 14, 16.5, 13.5, 16, 15, 16.5, 14};
    for (int petal = 0; petal < petals; ++petal) {
        const qreal angle = qDegreesToRadians(-80.0 + 360.0 * petal / petals);
        const qreal reach = middleRadius + petalRadius[petal] * 0.3;
        const QPointF at = middle + QPointF(reach * std::cos(angle), reach * std::sin(angle));
        path = path.united(ellipse(at, petalRadius[petal], petalRadius[petal]));
    }
    return path.simplified();
}

void drawName(QPainter& painter, const QString& name)
{
    QPainterPath text = textPath(name, fonts::heavy(25));
    const QRectF bounds = text.boundingRect();
    constexpr qreal widest = 100;
    const qreal shrink = bounds.width() > widest ? widest / bounds.width() : 1.0;
    QTransform place;
    place.translate(62.5, 88);
    place.scale(shrink, shrink);
    place.translate(-bounds.center().x(), -bounds.center().y());
    text = place.map(text);
    // The outline goes under the fill, so it thickens the letters instead of eating them.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(nameOutline, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(text);
}

} // namespace

NamedColour colourForValue(int value)
{
    if (value < 0 || value >= ColourCount)
        throw std::out_of_range("no colour for face value " + std::to_string(value));
    return colours[static_cast<size_t>(value)];
}

QImage colourFace(const NamedColour& colour, qreal resolution)
{
    QImage image = newFramedFace(paleLilac, resolution);
    QPainter painter(&image);
    prepare(painter);
    const QPainterPath shape = splash();
    fillOutlined(painter, shape, colour.colour, colour.colour.darker(170), 2);
    // A soft shine, so the splash looks wet and round.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawEllipse(QPointF(47, 40), 12, 7);
    drawName(painter, colour.name);
    return image;
}

} // namespace picturegen
