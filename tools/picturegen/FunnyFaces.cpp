#include "FunnyFaces.h"

#include "Painting.h"

#include <QtMath>

#include <array>
#include <functional>
#include <stdexcept>

namespace picturegen {
namespace {

const QColor palePink(255, 228, 234);
const QColor ink(45, 28, 40);          // every outline
const QColor lipRed(222, 22, 48);
const QColor mouthDark(120, 16, 36);
const QColor tongue(255, 120, 150);
constexpr qreal Line = 2.2;           // the outline width

// The drawing kit the characters share: outlined shapes, eyes, mouths, legs.
class Cartoon {
public:
    explicit Cartoon(QPainter& painter) : m_painter(painter) {}

    void shape(const QPainterPath& path, const QColor& fill, qreal width = Line)
    {
        fillOutlined(m_painter, path, fill, ink, width);
    }

    void stroke(const QPainterPath& path, const QColor& colour, qreal width)
    {
        m_painter.save();
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.drawPath(path);
        m_painter.restore();
    }

    void line(QPointF from, QPointF to, const QColor& colour, qreal width)
    {
        QPainterPath path(from);
        path.lineTo(to);
        stroke(path, colour, width);
    }

    void spot(QPointF centre, qreal radiusX, qreal radiusY, const QColor& colour)
    {
        m_painter.save();
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colour);
        m_painter.drawEllipse(centre, radiusX, radiusY);
        m_painter.restore();
    }

    // A round white eye; the pupil looks the way `look` points (each part -1 to 1).
    void eye(QPointF centre, qreal radius, QPointF look = {0, 0}, qreal pupilShare = 0.5)
    {
        shape(ellipse(centre, radius, radius), Qt::white);
        const qreal pupil = radius * pupilShare;
        const QPointF at = centre + look * (radius - pupil - 1.2);
        spot(at, pupil, pupil, ink);
        spot(at + QPointF(-pupil * 0.35, -pupil * 0.4), pupil * 0.32, pupil * 0.32, Qt::white);
    }

    // A shut, laughing eye: an upturned arc.
    void laughingEye(QPointF centre, qreal halfWidth)
    {
        QPainterPath arc(centre + QPointF(-halfWidth, halfWidth * 0.45));
        arc.quadTo(centre + QPointF(0, -halfWidth * 0.9), centre + QPointF(halfWidth, halfWidth * 0.45));
        stroke(arc, ink, 3.2);
    }

    void cheek(QPointF centre, qreal radius = 6)
    {
        spot(centre, radius, radius * 0.65, QColor(255, 90, 120, 90));
    }

    // Full red lips, smiling, centred on `centre`.
    void lips(QPointF centre, qreal halfWidth)
    {
        const qreal w = halfWidth;
        QPainterPath upper;
        upper.moveTo(centre + QPointF(-w, 0));
        upper.cubicTo(centre + QPointF(-w * 0.6, -w * 0.55), centre + QPointF(-w * 0.2, -w * 0.55),
                      centre + QPointF(0, -w * 0.25));
        upper.cubicTo(centre + QPointF(w * 0.2, -w * 0.55), centre + QPointF(w * 0.6, -w * 0.55),
                      centre + QPointF(w, 0));
        upper.cubicTo(centre + QPointF(w * 0.5, w * 0.75), centre + QPointF(-w * 0.5, w * 0.75),
                      centre + QPointF(-w, 0));
        upper.closeSubpath();
        shape(upper, lipRed, 1.8);
        QPainterPath parting(centre + QPointF(-w * 0.9, 0.5));
        parting.quadTo(centre + QPointF(0, w * 0.3), centre + QPointF(w * 0.9, 0.5));
        stroke(parting, mouthDark, 1.6);
        spot(centre + QPointF(-w * 0.35, -w * 0.22), w * 0.18, w * 0.09, QColor(255, 255, 255, 150));
    }

    // Two short legs ending in shoes that point outwards.
    void legs(qreal top, qreal spread, const QColor& leg, const QColor& shoe, qreal bottom = 112)
    {
        for (const int side : {-1, 1}) {
            const qreal x = FaceSide / 2.0 + side * spread;
            QPainterPath limb;
            limb.addRoundedRect(QRectF(x - 4.5, top, 9, bottom - top), 4, 4);
            shape(limb, leg);
            shape(ellipse(QPointF(x + side * 5, bottom + 3), 10, 6), shoe);
            spot(QPointF(x + side * 3, bottom + 0.5), 3, 1.5, QColor(255, 255, 255, 140));
        }
    }

    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
};

// An egg standing on its broad end.
QPainterPath egg(QPointF centre, qreal halfWidth, qreal halfHeight)
{
    const qreal w = halfWidth;
    const qreal h = halfHeight;
    QPainterPath path(centre + QPointF(0, -h));
    path.cubicTo(centre + QPointF(w * 0.75, -h), centre + QPointF(w, -h * 0.15), centre + QPointF(w, h * 0.25));
    path.cubicTo(centre + QPointF(w, h * 0.8), centre + QPointF(w * 0.55, h), centre + QPointF(0, h));
    path.cubicTo(centre + QPointF(-w * 0.55, h), centre + QPointF(-w, h * 0.8), centre + QPointF(-w, h * 0.25));
    path.cubicTo(centre + QPointF(-w, -h * 0.15), centre + QPointF(-w * 0.75, -h), centre + QPointF(0, -h));
    path.closeSubpath();
    return path;
}

// A star of `points` spikes between two radii.
QPainterPath spikes(QPointF centre, qreal inner, qreal outer, int points, qreal turnDegrees = 0)
{
    QPolygonF star;
    for (int corner = 0; corner < points * 2; ++corner) {
        const qreal angle = qDegreesToRadians(turnDegrees - 90.0 + 180.0 * corner / points);
        const qreal radius = corner % 2 == 0 ? outer : inner;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(star);
    path.closeSubpath();
    return path;
}

// A laughing egg-shaped head with yellow hair.
void laughingEgg(Cartoon& c)
{
    const QColor skin(255, 212, 168);
    c.legs(88, 13, skin, QColor(230, 40, 40));
    const QPointF middle(62.5, 56);
    // Yellow hair: flames of it sprouting from the top, short enough to stay
    // clear of the card's edge.
    for (const qreal turn : {-66.0, -40.0, -14.0, 14.0, 40.0, 66.0}) {
        QPainterPath tuft(QPointF(0, 6));
        tuft.cubicTo(QPointF(-11, -2), QPointF(-7, -15), QPointF(0, -22));
        tuft.cubicTo(QPointF(7, -15), QPointF(11, -2), QPointF(0, 6));
        QTransform place;
        place.translate(62.5, 30);
        place.rotate(turn);
        place.translate(0, -4);
        c.shape(place.map(tuft), QColor(255, 214, 0));
    }
    c.shape(egg(middle, 33, 39), skin);
    c.laughingEye(QPointF(49, 50), 8);
    c.laughingEye(QPointF(76, 50), 8);
    c.cheek(QPointF(40, 64));
    c.cheek(QPointF(85, 64));
    // A wide-open laughing mouth with a row of teeth and a tongue.
    QPainterPath mouth(QPointF(44, 64));
    mouth.lineTo(81, 64);
    mouth.cubicTo(QPointF(81, 80), QPointF(72, 88), QPointF(62.5, 88));
    mouth.cubicTo(QPointF(53, 88), QPointF(44, 80), QPointF(44, 64));
    mouth.closeSubpath();
    c.shape(mouth, mouthDark);
    c.painter().save();
    c.painter().setClipPath(mouth);
    c.spot(QPointF(62.5, 90), 12, 9, tongue);
    c.painter().fillRect(QRectF(44, 64, 37, 5), Qt::white);
    c.painter().restore();
    c.stroke(mouth, ink, Line);
}

// A red ball-shaped head with glasses and a purple spiral on top.
void spiralTopped(Cartoon& c)
{
    const QColor red(236, 48, 48);
    c.legs(88, 12, red, QColor(40, 90, 220));
    // The spiral springs from the top of the head.
    QPainterPath spiral(QPointF(62.5, 28));
    const QPointF hub(62.5, 13);
    for (int step = 0; step <= 80; ++step) {
        const qreal turn = step / 80.0;
        const qreal angle = qDegreesToRadians(90.0 + turn * 720.0);
        const qreal radius = 10.0 * (1.0 - turn) + 1.0;
        spiral.lineTo(hub + QPointF(radius * std::cos(angle), radius * std::sin(angle) + (1 - turn) * 4));
    }
    c.stroke(spiral, ink, 6.5);
    c.stroke(spiral, QColor(160, 60, 215), 4);
    c.shape(ellipse(QPointF(62.5, 60), 37, 36), red);
    c.spot(QPointF(48, 36), 8, 5, QColor(255, 255, 255, 90));
    // The glasses: two round lenses, a bridge and the arms.
    c.line(QPointF(26, 52), QPointF(36, 54), ink, 2.6);
    c.line(QPointF(99, 52), QPointF(89, 54), ink, 2.6);
    c.stroke([] {
        QPainterPath bridge(QPointF(57, 54));
        bridge.quadTo(QPointF(62.5, 49), QPointF(68, 54));
        return bridge;
    }(), ink, 2.6);
    for (const qreal x : {47.0, 78.0}) {
        c.shape(ellipse(QPointF(x, 56), 12, 12), QColor(215, 240, 255), 3.2);
        c.spot(QPointF(x + 1, 58), 4.2, 4.2, ink);
        c.spot(QPointF(x - 4, 52), 3, 2, Qt::white);
    }
    QPainterPath smile(QPointF(46, 77));
    smile.quadTo(QPointF(62.5, 90), QPointF(79, 77));
    c.stroke(smile, ink, 3);
}

// A yellow egg-shaped head with big ears, a black tuft of hair and red lips.
void bigEared(Cartoon& c)
{
    const QColor yellow(255, 222, 50);
    c.legs(90, 12, yellow, QColor(110, 60, 200));
    for (const int side : {-1, 1}) {
        const QPointF ear(62.5 + side * 38, 56);
        c.shape(ellipse(ear, 15, 19), yellow);
        c.spot(ear + QPointF(side * 1.5, 0), 8, 12, QColor(255, 150, 160));
    }
    c.shape(egg(QPointF(62.5, 58), 30, 40), yellow);
    // The tuft: three black curls.
    for (const qreal lean : {-9.0, 0.0, 9.0}) {
        QPainterPath curl(QPointF(62.5 + lean * 0.4, 21));
        curl.cubicTo(QPointF(62.5 + lean * 0.8, 12), QPointF(62.5 + lean * 1.8, 8), QPointF(62.5 + lean * 1.4 + 4, 4));
        c.stroke(curl, ink, 4);
    }
    c.eye(QPointF(51, 50), 9, {0.3, 0.2});
    c.eye(QPointF(74, 50), 9, {0.3, 0.2});
    c.spot(QPointF(62.5, 63), 3, 2, QColor(200, 140, 0));
    c.lips(QPointF(62.5, 78), 13);
}

// A purple ball-shaped head with spiky hair and a toothy grin.
void toothyGrin(Cartoon& c)
{
    const QColor purple(150, 80, 215);
    c.legs(90, 12, purple, QColor(255, 150, 0));
    c.shape(spikes(QPointF(62.5, 40), 22, 36, 9), QColor(255, 150, 20));
    c.shape(ellipse(QPointF(62.5, 60), 36, 35), purple);
    c.spot(QPointF(46, 38), 8, 5, QColor(255, 255, 255, 80));
    c.eye(QPointF(50, 50), 9.5, {-0.2, -0.3});
    c.eye(QPointF(75, 50), 9.5, {0.2, -0.3});
    // A grin from ear to ear, full of big square teeth.
    QPainterPath grin(QPointF(36, 66));
    grin.quadTo(QPointF(62.5, 72), QPointF(89, 66));
    grin.quadTo(QPointF(84, 90), QPointF(62.5, 90));
    grin.quadTo(QPointF(41, 90), QPointF(36, 66));
    grin.closeSubpath();
    c.shape(grin, Qt::white);
    c.painter().save();
    c.painter().setClipPath(grin);
    QPainterPath gaps(QPointF(36, 79));
    gaps.quadTo(QPointF(62.5, 82), QPointF(89, 79));
    for (int tooth = 1; tooth < 6; ++tooth) {
        const qreal x = 36 + tooth * 53.0 / 6;
        gaps.moveTo(x, 60);
        gaps.lineTo(x, 95);
    }
    c.stroke(gaps, ink, 1.6);
    c.painter().restore();
    c.stroke(grin, ink, Line);
}

// A pale green ghost, floating with its arms up.
void ghost(Cartoon& c)
{
    const QColor paleGreen(200, 250, 195);
    c.spot(QPointF(62.5, 116), 26, 4, QColor(200, 120, 140, 90)); // its shadow on the ground
    QPainterPath body(QPointF(28, 100));
    body.lineTo(28, 50);
    body.cubicTo(QPointF(28, 8), QPointF(97, 8), QPointF(97, 50));
    body.lineTo(97, 100);
    // A wavy hem.
    const qreal hem[] = {97, 80.3, 63.6, 46.9, 28};
    for (int wave = 0; wave < 4; ++wave) {
        const qreal from = hem[wave];
        const qreal to = hem[wave + 1];
        body.quadTo(QPointF((from + to) / 2, wave % 2 == 0 ? 110 : 92), QPointF(to, 100));
    }
    body.closeSubpath();
    for (const int side : {-1, 1}) {
        QPainterPath arm;
        arm.addEllipse(QPointF(62.5 + side * 39, 48), 8, 14);
        QTransform tilt;
        tilt.translate(62.5 + side * 39, 48);
        tilt.rotate(side * 30);
        tilt.translate(-(62.5 + side * 39), -48);
        c.shape(tilt.map(arm), paleGreen);
    }
    c.shape(body, paleGreen);
    c.spot(QPointF(45, 30), 8, 5, QColor(255, 255, 255, 160));
    c.spot(QPointF(51, 50), 6, 9, ink);
    c.spot(QPointF(74, 50), 6, 9, ink);
    c.spot(QPointF(49, 46), 2.2, 3, Qt::white);
    c.spot(QPointF(72, 46), 2.2, 3, Qt::white);
    c.cheek(QPointF(41, 64));
    c.cheek(QPointF(84, 64));
    c.shape(ellipse(QPointF(62.5, 72), 6, 8), mouthDark);
}

// An orange face in a spiky mane, with its tongue out.
void tongueOut(Cartoon& c)
{
    const QColor orange(255, 165, 45);
    c.legs(88, 13, orange, QColor(0, 150, 110));
    c.shape(spikes(QPointF(62.5, 54), 33, 48, 14, 6), QColor(205, 70, 25));
    c.shape(ellipse(QPointF(62.5, 56), 31, 30), orange);
    // One eye open, one winking.
    c.eye(QPointF(50, 48), 8, {0.2, 0});
    c.laughingEye(QPointF(76, 49), 7);
    c.spot(QPointF(62.5, 58), 4, 3, QColor(150, 60, 20));
    QPainterPath smile(QPointF(45, 66));
    smile.quadTo(QPointF(62.5, 76), QPointF(80, 66));
    QPainterPath tip(QPointF(55, 70));
    tip.lineTo(55, 82);
    tip.cubicTo(QPointF(55, 92), QPointF(71, 92), QPointF(71, 82));
    tip.lineTo(71, 70);
    tip.closeSubpath();
    c.shape(tip, tongue);
    c.line(QPointF(63, 73), QPointF(63, 83), QColor(220, 70, 100), 1.5);
    c.stroke(smile, ink, 3);
}

// A shaggy green monster with a red nose.
void shaggyMonster(Cartoon& c)
{
    const QColor green(60, 165, 70);
    // Clawed feet under the fur.
    for (const int side : {-1, 1}) {
        const QPointF foot(62.5 + side * 18, 108);
        c.shape(ellipse(foot, 12, 8), green);
        for (const int claw : {-1, 0, 1})
            c.spot(foot + QPointF(claw * 6, 6), 2, 2.5, Qt::white);
    }
    // Fur: a ring of little tufts round a round body.
    QPainterPath fur;
    constexpr int tufts = 22;
    const QPointF middle(62.5, 60);
    for (int tuft = 0; tuft <= tufts * 2; ++tuft) {
        const qreal angle = qDegreesToRadians(-90.0 + 180.0 * tuft / tufts);
        const qreal radius = tuft % 2 == 0 ? 49 : 39;
        const QPointF at = middle + QPointF(radius * std::cos(angle), radius * 0.95 * std::sin(angle));
        if (tuft == 0)
            fur.moveTo(at);
        else
            fur.lineTo(at);
    }
    fur.closeSubpath();
    c.shape(fur, green);
    // Darker strands in the fur.
    for (int strand = 0; strand < tufts; ++strand) {
        const qreal angle = qDegreesToRadians(-90.0 + 360.0 * strand / tufts + 8);
        const QPointF from = middle + QPointF(33 * std::cos(angle), 33 * std::sin(angle));
        const QPointF to = middle + QPointF(41 * std::cos(angle), 41 * std::sin(angle));
        c.line(from, to, QColor(30, 110, 45), 1.8);
    }
    c.eye(QPointF(48, 44), 11, {0.3, 0.3});
    c.eye(QPointF(77, 46), 9, {-0.3, 0.3});
    QPainterPath mouth(QPointF(40, 72));
    mouth.quadTo(QPointF(62.5, 92), QPointF(85, 72));
    c.stroke(mouth, ink, 3);
    for (const qreal x : {50.0, 75.0}) {
        QPainterPath fang(QPointF(x - 4, 78.5));
        fang.lineTo(x + 4, 78.5 + (x < 62 ? 2 : -2) * 0.6);
        fang.lineTo(x, 87);
        fang.closeSubpath();
        c.shape(fang, Qt::white, 1.4);
    }
    c.shape(ellipse(QPointF(62.5, 63), 10, 9), QColor(235, 30, 35));
    c.spot(QPointF(59, 60), 3, 2, QColor(255, 255, 255, 190));
}

// A pale pink circular face with yellow pigtails and red lips.
void pigtails(Cartoon& c)
{
    const QColor pink(255, 206, 212);
    const QColor yellow(255, 212, 40);
    c.legs(88, 11, pink, QColor(230, 30, 110));
    for (const int side : {-1, 1}) {
        // A pigtail springs from each side of the head, tied with a bow.
        QPainterPath tail(QPointF(0, -4));
        tail.cubicTo(QPointF(14, -10), QPointF(26, 4), QPointF(22, 24));
        tail.cubicTo(QPointF(18, 16), QPointF(10, 12), QPointF(0, 8));
        tail.closeSubpath();
        QTransform place;
        place.translate(62.5 + side * 27, 44);
        place.scale(side, 1);
        c.shape(place.map(tail), yellow);
        const QPointF knot(62.5 + side * 30, 43);
        c.shape(spikes(knot, 3, 9, 2, 90), QColor(60, 150, 255), 1.6);
        c.shape(ellipse(knot, 3.2, 3.2), QColor(60, 150, 255), 1.4);
    }
    c.shape(ellipse(QPointF(62.5, 58), 31, 31), pink);
    // A yellow fringe across the forehead.
    QPainterPath fringe(QPointF(33, 52));
    fringe.cubicTo(QPointF(30, 18), QPointF(95, 18), QPointF(92, 52));
    fringe.lineTo(86, 42);
    fringe.lineTo(78, 47);
    fringe.lineTo(70, 40);
    fringe.lineTo(62, 46);
    fringe.lineTo(54, 40);
    fringe.lineTo(46, 47);
    fringe.lineTo(39, 41);
    fringe.closeSubpath();
    c.shape(fringe, yellow);
    c.eye(QPointF(51, 56), 6.5, {0, 0.2}, 0.6);
    c.eye(QPointF(74, 56), 6.5, {0, 0.2}, 0.6);
    for (const qreal x : {51.0, 74.0}) {
        for (const qreal lash : {-1.0, 0.0, 1.0})
            c.line(QPointF(x + lash * 4, 50), QPointF(x + lash * 6, 46.5), ink, 1.4);
    }
    c.cheek(QPointF(43, 68));
    c.cheek(QPointF(82, 68));
    for (const QPointF freckle : {QPointF(40, 64), QPointF(44, 66), QPointF(81, 66), QPointF(85, 64)})
        c.spot(freckle, 1, 1, QColor(200, 110, 90));
    c.lips(QPointF(62.5, 76), 10);
}

// A blue drop-shaped creature with red lips.
void drop(Cartoon& c)
{
    const QColor blue(55, 140, 245);
    c.legs(92, 12, blue, QColor(255, 200, 0));
    QPainterPath body(QPointF(62.5, 8));
    body.cubicTo(QPointF(70, 28), QPointF(96, 44), QPointF(96, 66));
    body.cubicTo(QPointF(96, 86), QPointF(81, 99), QPointF(62.5, 99));
    body.cubicTo(QPointF(44, 99), QPointF(29, 86), QPointF(29, 66));
    body.cubicTo(QPointF(29, 44), QPointF(55, 28), QPointF(62.5, 8));
    body.closeSubpath();
    c.shape(body, blue);
    c.spot(QPointF(49, 52), 5, 9, QColor(255, 255, 255, 120));
    c.eye(QPointF(51, 64), 8, {0.2, -0.1});
    c.eye(QPointF(74, 64), 8, {0.2, -0.1});
    c.lips(QPointF(62.5, 84), 11);
}

// A black ball-shaped robot head with an antenna, on wheels.
void robot(Cartoon& c)
{
    const QColor black(38, 38, 46);
    const QColor steel(175, 180, 195);
    // Its wheels and the axle between them.
    c.shape([] {
        QPainterPath axle;
        axle.addRoundedRect(QRectF(38, 92, 49, 10), 4, 4);
        return axle;
    }(), steel);
    for (const qreal x : {40.0, 85.0}) {
        c.shape(ellipse(QPointF(x, 106), 13, 13), black);
        c.shape(ellipse(QPointF(x, 106), 5.5, 5.5), steel, 1.6);
    }
    c.line(QPointF(62.5, 24), QPointF(62.5, 10), ink, 2.6);
    c.shape(ellipse(QPointF(62.5, 9), 5.5, 5.5), QColor(255, 40, 40));
    for (const int side : {-1, 1})
        c.shape(ellipse(QPointF(62.5 + side * 36, 54), 6, 10), steel);
    c.shape(ellipse(QPointF(62.5, 56), 35, 34), black);
    c.spot(QPointF(47, 34), 9, 5, QColor(255, 255, 255, 70));
    for (const qreal x : {49.0, 76.0}) {
        c.spot(QPointF(x, 50), 10, 10, QColor(60, 220, 255, 90));
        c.shape(ellipse(QPointF(x, 50), 7.5, 7.5), QColor(90, 235, 255), 1.6);
        c.spot(QPointF(x, 50), 3, 3, Qt::white);
    }
    // A speaker grille for a mouth.
    QPainterPath grille;
    grille.addRoundedRect(QRectF(45, 67, 35, 13), 4, 4);
    c.shape(grille, steel, 1.6);
    for (int slot = 1; slot < 5; ++slot)
        c.line(QPointF(45 + slot * 7, 69.5), QPointF(45 + slot * 7, 77.5), black, 1.6);
}

// A grey many-sided head with a fringe of straw and red lips.
void strawFringe(Cartoon& c)
{
    const QColor grey(168, 170, 178);
    const QColor straw(240, 200, 80);
    c.legs(90, 12, grey, QColor(120, 70, 30));
    QPainterPath head;
    head.addPolygon(regularPolygon(QPointF(62.5, 58), 39, 8, 22.5));
    head.closeSubpath();
    c.shape(head, grey);
    // Straw hangs over the forehead in a ragged fringe.
    QPainterPath fringe(QPointF(30, 44));
    fringe.lineTo(40, 22);
    fringe.lineTo(85, 22);
    fringe.lineTo(95, 44);
    const std::array<qreal, 11> ends{47, 41, 49, 42, 50, 43, 48, 41, 49, 42, 47};
    for (size_t strand = 0; strand < ends.size(); ++strand) {
        const qreal x = 95 - (strand + 0.5) * 65.0 / ends.size();
        fringe.lineTo(x, ends[strand] + 4);
        fringe.lineTo(x - 65.0 / ends.size() / 2, ends[strand] - 3);
    }
    fringe.lineTo(30, 44);
    fringe.closeSubpath();
    c.shape(fringe, straw, 1.8);
    for (int strand = 0; strand < 9; ++strand) {
        const qreal x = 38 + strand * 6.3;
        c.line(QPointF(x, 26), QPointF(x + (strand % 3 - 1) * 1.5, 40), QColor(190, 140, 40), 1.3);
    }
    for (const QPointF stalk : {QPointF(44, 21), QPointF(62, 19), QPointF(80, 21)})
        c.line(stalk, stalk + QPointF((stalk.x() - 62) * 0.3, -9), QColor(200, 150, 40), 2);
    c.eye(QPointF(51, 58), 7, {0, 0}, 0.6);
    c.eye(QPointF(74, 58), 7, {0, 0}, 0.6);
    c.lips(QPointF(62.5, 79), 11);
}

// A green alien with huge goggle eyes.
void alien(Cartoon& c)
{
    const QColor lime(150, 222, 55);
    c.legs(92, 10, lime, QColor(200, 60, 220));
    for (const int side : {-1, 1}) {
        QPainterPath stalk(QPointF(62.5 + side * 12, 28));
        stalk.quadTo(QPointF(62.5 + side * 16, 14), QPointF(62.5 + side * 24, 8));
        c.stroke(stalk, ink, 4.5);
        c.stroke(stalk, lime, 2.2);
        c.shape(ellipse(QPointF(62.5 + side * 24, 8), 4.5, 4.5), QColor(255, 80, 200));
    }
    // A head wide at the brow and narrow at the chin.
    QPainterPath head(QPointF(62.5, 24));
    head.cubicTo(QPointF(92, 24), QPointF(102, 42), QPointF(98, 58));
    head.cubicTo(QPointF(94, 78), QPointF(76, 96), QPointF(62.5, 96));
    head.cubicTo(QPointF(49, 96), QPointF(31, 78), QPointF(27, 58));
    head.cubicTo(QPointF(23, 42), QPointF(33, 24), QPointF(62.5, 24));
    head.closeSubpath();
    c.shape(head, lime);
    // The goggles: a strap, two thick rims, huge eyes behind them.
    c.line(QPointF(27, 52), QPointF(98, 52), ink, 5);
    for (const qreal x : {45.0, 80.0}) {
        c.shape(ellipse(QPointF(x, 52), 17, 17), QColor(190, 195, 210), 2);
        c.eye(QPointF(x, 52), 12.5, {x < 62 ? 0.35 : -0.35, 0.1}, 0.55);
    }
    QPainterPath smile(QPointF(54, 80));
    smile.quadTo(QPointF(62.5, 86), QPointF(71, 80));
    c.stroke(smile, ink, 2.6);
}

const std::array<std::function<void(Cartoon&)>, FunnyFaceCount> characters{
    laughingEgg, spiralTopped, bigEared, toothyGrin, ghost,  tongueOut,
    shaggyMonster, pigtails,  drop,     robot,      strawFringe, alien,
};

} // namespace

QImage funnyFace(int value, qreal resolution)
{
    if (value < 0 || value >= FunnyFaceCount)
        throw std::out_of_range("no funny face for face value " + std::to_string(value));
    QImage image = newFramedFace(palePink, resolution);
    QPainter painter(&image);
    prepare(painter);
    Cartoon cartoon(painter);
    characters[static_cast<size_t>(value)](cartoon);
    return image;
}

} // namespace picturegen
