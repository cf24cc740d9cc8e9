#include "GlyphFaces.h"

#include "GeneratorFonts.h"
#include "Painting.h"

#include <QPainterPathStroker>

#include <array>
#include <stdexcept>

namespace picturegen {
namespace {

constexpr int LetterPixels = 112;
constexpr qreal WidestLetter = 108;  // the space left by the card's margins
constexpr qreal OutlineWidth = 2.5;

// Children learn the small l with a flick at its foot, which also keeps it
// apart from the capital I, a plain upright bar in this font.
QPainterPath smallLWithFlick(const QPainterPath& plainGlyph)
{
    const QRectF bounds = plainGlyph.boundingRect();
    const qreal stroke = bounds.width();
    const qreal x = bounds.center().x();
    const qreal top = bounds.top() + stroke / 2;
    const qreal foot = bounds.bottom() - stroke / 2;
    const qreal bend = stroke * 1.3;
    QPainterPath spine;
    spine.moveTo(x, top);
    spine.lineTo(x, foot - bend);
    spine.quadTo(x, foot, x + bend, foot);
    spine.lineTo(x + bend * 1.25, foot - stroke * 0.15);
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(spine).simplified();
}

QPainterPath centredOnCard(const QPainterPath& path)
{
    const QRectF bounds = path.boundingRect();
    QTransform transform;
    transform.translate(FaceSide / 2.0, FaceSide / 2.0);
    if (bounds.width() > WidestLetter) {
        const qreal shrink = WidestLetter / bounds.width();
        transform.scale(shrink, shrink);
    }
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

QImage signFace(const QPainterPath& sign, qreal resolution)
{
    QImage image = newFramedFace(paleGreen, resolution);
    QPainter painter(&image);
    prepare(painter);
    fillOutlined(painter, sign, signRed, signOutline, OutlineWidth);
    return image;
}

} // namespace

int numeralForValue(int value)
{
    static constexpr std::array<int, 10> numerals{4, 3, 1, 2, 7, 8, 9, 0, 5, 6};
    if (value < 0 || value >= static_cast<int>(numerals.size()))
        throw std::out_of_range("no numeral for face value " + std::to_string(value));
    return numerals[static_cast<size_t>(value)];
}

QImage numeralFace(int numeral, qreal resolution)
{
    const QPainterPath glyph = textPath(QString::number(numeral), fonts::rounded(LetterPixels));
    // 6 and 9 are each other turned upside down, so, as on children's number
    // cards, each stands on a bar that shows which way up it goes.
    const bool barred = numeral == 6 || numeral == 9;
    constexpr qreal fullHeight = 98; // every other numeral stands this tall
    constexpr qreal barHeight = 9;
    constexpr qreal barGap = 5;
    const qreal height = barred ? fullHeight - barHeight - barGap : fullHeight;
    const QRectF bounds = glyph.boundingRect();
    const qreal scale = height / bounds.height();
    const qreal top = (FaceSide - fullHeight) / 2;
    QTransform transform;
    transform.translate(FaceSide / 2.0, top + height / 2);
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    QPainterPath sign = transform.map(glyph);
    if (barred) {
        const qreal barWidth = sign.boundingRect().width() * 0.8;
        QPainterPath bar;
        bar.addRoundedRect(QRectF(FaceSide / 2.0 - barWidth / 2, top + height + barGap, barWidth, barHeight),
                           barHeight / 2, barHeight / 2);
        sign = sign.united(bar);
    }
    return signFace(sign, resolution);
}

QImage letterFace(QChar letter, qreal resolution)
{
    QPainterPath glyph = textPath(QString(letter), fonts::rounded(LetterPixels));
    if (letter == QLatin1Char('l'))
        glyph = smallLWithFlick(glyph);
    return signFace(centredOnCard(glyph), resolution);
}

} // namespace picturegen
