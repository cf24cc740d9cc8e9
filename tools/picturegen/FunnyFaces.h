#pragma once

#include <QImage>

namespace picturegen {

constexpr int FunnyFaceCount = 12;

// A colourful cartoon character on pale pink, one per face value of the funny-faces board.
QImage funnyFace(int value, qreal resolution = 1);

} // namespace picturegen
