#pragma once

#include <QImage>
#include <QPainterPath>

namespace picturegen {

// The ten shapes in face-value order: heart, diamond, circle, cross,
// parallelogram, ring, square, triangle, pentagon and shield.
constexpr int ShapeCount = 10;

// The outline of a shape, about 100 pixels across, centred on (62.5, 62.5).
QPainterPath shapeOutline(int value);

// A red shape with a thin dark outline on pale green.
QImage shapeFace(int value, qreal resolution = 1);

} // namespace picturegen
