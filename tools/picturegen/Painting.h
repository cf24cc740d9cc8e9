#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace picturegen {

constexpr int FaceSide = 125;

// The ground of the shape, numeral and letter cards.
inline const QColor paleGreen{216, 250, 217};
// The red and the thin dark outline of their signs.
inline const QColor signRed{228, 22, 30};
inline const QColor signOutline{60, 10, 10};

// An opaque picture of the given size filled with its ground colour. At a
// resolution above 1 it holds that many pixels for each pixel of its size,
// and a painter on it still draws in the coordinates of its size, so one
// drawing makes the picture at every resolution.
QImage newPicture(QSize size, const QColor& ground, qreal resolution = 1);
QImage newFace(const QColor& ground, qreal resolution = 1);
// A face with a rounded edge in a darker shade of its ground, so that a face
// turned up shows as a card even on a board of nearly the same colour.
QImage newFramedFace(const QColor& ground, qreal resolution = 1);

// An antialiased painter for drawing on a picture.
void prepare(QPainter& painter);

// Fills a path and draws its outline over the fill.
void fillOutlined(QPainter& painter, const QPainterPath& path, const QColor& fill, const QColor& outline,
                  qreal outlineWidth);

// Moves and scales a path so that its bounds fill `box` as far as its aspect
// allows, centred.
QPainterPath fitted(const QPainterPath& path, const QRectF& box);

// The outline of a line of text as a path, with its left end of the baseline at origin.
QPainterPath textPath(const QString& text, const QFont& font);

// A circle or ellipse path.
QPainterPath ellipse(const QPointF& centre, qreal radiusX, qreal radiusY);

// A regular polygon with its first corner straight up from the centre.
QPolygonF regularPolygon(const QPointF& centre, qreal radius, int corners, qreal turnDegrees = 0);

} // namespace picturegen
