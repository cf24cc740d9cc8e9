#include "CardBack.h"

#include "GeneratorFonts.h"
#include "Painting.h"

namespace picturegen {
namespace {

const QColor teal(0, 128, 128);
const QColor darkTeal(0, 90, 92);
const QColor lightTeal(70, 175, 170);
const QColor yellow(255, 216, 0);
const QColor ovalRim(150, 95, 0);
const QColor markColour(200, 20, 60);
const QColor markOutline(90, 0, 25);

// Small diamonds in a lighter teal, so that the back reads as a pattern and
// not as an empty square from across the board.
void drawPattern(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(lightTeal);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            const QPointF at(12.5 + column * 20.0, 12.5 + row * 20.0);
            painter.drawPolygon(regularPolygon(at, 3.5, 4));
        }
    }
}

} // namespace

QImage cardBack()
{
    QImage image = newFace(teal);
    QPainter painter(&image);
    prepare(painter);
    drawPattern(painter);
    // A frame just inside the edge marks each card apart from its neighbours.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(darkTeal, 3));
    painter.drawRect(QRectF(1.5, 1.5, FaceSide - 3, FaceSide - 3));
    painter.setPen(QPen(QColor(235, 255, 250), 2));
    painter.drawRoundedRect(QRectF(6, 6, FaceSide - 12, FaceSide - 12), 8, 8);

    fillOutlined(painter, ellipse(QPointF(62.5, 62.5), 40, 48), yellow, ovalRim, 3);
    const QPainterPath mark = fitted(textPath(QStringLiteral("?"), fonts::rounded(100)), QRectF(38, 24, 49, 77));
    // A soft shadow lifts the mark off the oval.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 70, 0, 90));
    painter.drawPath(mark.translated(2.5, 2.5));
    fillOutlined(painter, mark, markColour, markOutline, 2.5);
    return image;
}

} // namespace picturegen
