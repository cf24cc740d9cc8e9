#include "CardBack.h"

#include "GeneratorFonts.h"
#include "Painting.h"

namespace picturegen {
namespace {

const QColor teal(0, 128, 128);
const QColor lightTeal(70, 175, 170);
// The edge: a dark outline round a sunny rim. The outline stands out from the
// pale boards, the rim from the dark and the teal ones, so that every card
// reads as a card on all ten board colours.
const QColor outline(16, 24, 48);
const QColor rim(255, 236, 140);
constexpr qreal OutlineWidth = 3;
constexpr qreal RimWidth = 5;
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

void drawEdge(QPainter& painter)
{
    const QRectF card(0, 0, FaceSide, FaceSide);
    const qreal inset = OutlineWidth + RimWidth;
    QPainterPath rimBand;
    rimBand.addRect(card);
    rimBand.addRoundedRect(card.adjusted(inset, inset, -inset, -inset), 7, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawPath(rimBand); // odd-even fill: only the band between the two
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, OutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(card.adjusted(OutlineWidth / 2, OutlineWidth / 2, -OutlineWidth / 2, -OutlineWidth / 2));
}

} // namespace

QImage cardBack(qreal resolution)
{
    QImage image = newFace(teal, resolution);
    QPainter painter(&image);
    prepare(painter);
    drawPattern(painter);
    drawEdge(painter);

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
