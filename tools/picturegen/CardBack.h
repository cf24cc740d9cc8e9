#pragma once

#include <QImage>

namespace picturegen {

// The back of every card: a question mark on a yellow oval over a teal ground.
QImage cardBack(qreal resolution = 1);

} // namespace picturegen
