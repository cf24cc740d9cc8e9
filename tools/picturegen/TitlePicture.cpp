#include "TitlePicture.h"

#include "FaceLibrary.h"
#include "GeneratorFonts.h"
#include "Painting.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>

namespace picturegen {
namespace {

const QRect nameArea(44, 8, 273, 42);       // the menu's invisible link lies over the name
const QRect previewArea(8, 116, 350, 262);  // the preview area shows the picture when empty
constexpr int ButtonColumnLeft = 378;

// A small fixed sequence of pseudo-random numbers, so the stars fall the same way every time.
class Scatter {
public:
    qreal next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<qreal>((m_state >> 8) & 0xFFFF) / 65536.0;
    }

private:
    quint32 m_state = 20240611u;
};

void drawSky(QPainter& painter)
{
    QLinearGradient sky(0, 0, 0, TitlePictureSize.height());
    sky.setColorAt(0, QColor(28, 22, 92));
    sky.setColorAt(1, QColor(72, 20, 104));
    painter.fillRect(QRect(QPoint(0, 0), TitlePictureSize), sky);

    QRadialGradient glow(QRectF(previewArea).center(), 230);
    glow.setColorAt(0, QColor(120, 90, 210, 150));
    glow.setColorAt(1, QColor(120, 90, 210, 0));
    painter.fillRect(QRect(0, 0, ButtonColumnLeft, TitlePictureSize.height()), glow);
}

void drawSparkle(QPainter& painter, const QPointF& at, qreal size, const QColor& colour)
{
    QPainterPath sparkle;
    sparkle.moveTo(at + QPointF(0, -size));
    sparkle.quadTo(at, at + QPointF(size, 0));
    sparkle.quadTo(at, at + QPointF(0, size));
    sparkle.quadTo(at, at + QPointF(-size, 0));
    sparkle.quadTo(at, at + QPointF(0, -size));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(sparkle);
}

void drawStars(QPainter& painter)
{
    const std::array<QColor, 4> colours{QColor(255, 255, 255), QColor(255, 240, 140), QColor(170, 230, 255),
                                        QColor(255, 190, 230)};
    Scatter scatter;
    for (int star = 0; star < 70; ++star) {
        const QPointF at(scatter.next() * TitlePictureSize.width(), scatter.next() * TitlePictureSize.height());
        const qreal size = 1.5 + scatter.next() * 4.5;
        QColor colour = colours[static_cast<size_t>(star) % colours.size()];
        // Dim behind the captions, so they stay easy to read.
        colour.setAlpha(at.x() >= ButtonColumnLeft ? 70 : 220);
        drawSparkle(painter, at, size, colour);
    }
}

void drawButtonColumn(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(8, 4, 36, 150));
    painter.drawRoundedRect(QRectF(ButtonColumnLeft + 2, 2, 212, TitlePictureSize.height() - 4), 16, 16);
}

void drawName(QPainter& painter)
{
    const QString name = QStringLiteral("Kippamoo");
    const std::array<QColor, 8> colours{QColor(255, 70, 70),  QColor(255, 160, 30), QColor(255, 225, 40),
                                        QColor(90, 220, 70),  QColor(40, 210, 230), QColor(80, 140, 255),
                                        QColor(200, 110, 255), QColor(255, 110, 190)};
    const QFont font = fonts::rounded(56);
    QList<QPainterPath> letters;
    qreal width = 0;
    const qreal gap = 1;
    for (const QChar letter : name) {
        letters << textPath(QString(letter), font);
        width += letters.last().boundingRect().width() + gap;
    }
    width -= gap;
    qreal x = nameArea.center().x() - width / 2;
    const qreal baseline = nameArea.bottom() - 2;
    for (qsizetype index = 0; index < letters.size(); ++index) {
        const QRectF bounds = letters[index].boundingRect();
        // Every other letter hops a little and leans, as if the name were dancing.
        const qreal hop = index % 2 == 0 ? 0 : -4;
        const qreal lean = index % 2 == 0 ? -5 : 5;
        const QPointF pivot = bounds.center(); // letters lean about their middles
        QTransform place;
        place.translate(x - bounds.left() + pivot.x(), baseline + hop + pivot.y());
        place.rotate(lean);
        place.translate(-pivot.x(), -pivot.y());
        const QPainterPath letter = place.map(letters[index]);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(10, 0, 40, 160));
        painter.drawPath(letter.translated(3, 3));
        painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(letter);
        const QColor& colour = colours[static_cast<size_t>(index)];
        fillOutlined(painter, letter, colour, colour.darker(160), 1.2);
        x += bounds.width() + gap;
    }
}

void drawCard(QPainter& painter, const QImage& face, const QPointF& centre, qreal side, qreal turnDegrees)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(turnDegrees);
    const QRectF card(-side / 2, -side / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 20, 110));
    painter.drawRoundedRect(card.translated(5, 6), 6, 6);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card.adjusted(-4, -4, 4, 4), 8, 8);
    painter.drawImage(card, face);
    painter.restore();
}

void drawCardSpread(QPainter& painter, const FaceLibrary& faces)
{
    const QImage& back = faces.cover().image;
    const QImage& laughing = faces.funnyFaces().at(0).image;
    struct Placed {
        QImage face;
        QPointF centre;
        qreal turn;
    };
    const qreal left = previewArea.left();
    const qreal top = previewArea.top();
    const std::array<Placed, 6> cards{{
        {back, {left + 62, top + 70}, -8},
        {faces.shapes().at(0).image, {left + 175, top + 62}, 4},
        {back, {left + 288, top + 72}, 9},
        {laughing, {left + 68, top + 192}, 6},
        {faces.capitals().at(0).image, {left + 178, top + 198}, -5},
        {laughing, {left + 288, top + 188}, -7},
    }};
    for (const Placed& card : cards)
        drawCard(painter, card.face, card.centre, 96, card.turn);
    // The two laughing faces are a pair: sparkles say so.
    drawSparkle(painter, {left + 120, top + 150}, 11, QColor(255, 240, 120));
    drawSparkle(painter, {left + 236, top + 148}, 9, QColor(255, 240, 120));
    drawSparkle(painter, {left + 340, top + 130}, 7, QColor(255, 255, 255));
}

void drawInvitation(QPainter& painter)
{
    const QPainterPath text = fitted(textPath(QStringLiteral("Find the pairs!"), fonts::game(34, true)),
                                     QRectF(previewArea.left() + 40, 390, previewArea.width() - 80, 40));
    painter.setPen(QPen(QColor(60, 10, 80), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 230, 60));
    painter.drawPath(text);
}

} // namespace

QImage titlePicture(const FaceLibrary& faces)
{
    QImage image = newPicture(TitlePictureSize, Qt::black, faces.resolution());
    QPainter painter(&image);
    prepare(painter);
    drawSky(painter);
    drawStars(painter);
    drawButtonColumn(painter);
    drawName(painter);
    drawCardSpread(painter, faces);
    drawInvitation(painter);
    return image;
}

} // namespace picturegen
