#pragma once

#include <QChar>
#include <QImage>

namespace picturegen {

// The numeral each face value of the numbers board shows: the value is not the numeral.
int numeralForValue(int value);

// A tall red numeral with a thin dark outline on pale green.
QImage numeralFace(int numeral, qreal resolution = 1);

// A red letter in a rounded sans style with a thin dark outline on pale
// green. All letters share one size, so a small letter looks smaller than its capital.
QImage letterFace(QChar letter, qreal resolution = 1);

} // namespace picturegen
