#pragma once

#include "platform/Picture.h"

#include <QPixmap>
#include <QSize>

namespace kippamoo::boards {

// A picture drawn at a size, in the screen's own pixels, ready to copy to the
// screen. The cards of every board share these through Qt's pixmap cache: the
// 24 cards showing the card back hold one drawing, not 24, and drawings of
// boards no longer shown make way for new ones once the cache is full.
QPixmap renderedPicture(const platform::Picture& picture, const QSize& logicalSize, qreal pixelRatio);

} // namespace kippamoo::boards
