#pragma once

#include "platform/Picture.h"

#include <QPixmap>
#include <QSize>

#include <functional>
#include <memory>

namespace kippamoo::boards {

// A picture drawn at a size, in the screen's own pixels, ready to copy to the
// screen, for a picture that is not held drawn at that size already (the
// boards hold theirs so). Cards share these through Qt's pixmap cache, and
// drawings no longer shown make way for new ones once the cache is full.
QPixmap renderedPicture(const platform::Picture& picture, const QSize& logicalSize, qreal pixelRatio);

// How a board draws its pictures: at `scale` times their natural size, on a
// screen of `pixelRatio`, reduced to fit a card of `cardSize` (logical pixels;
// empty while the board has not been laid out).
struct DrawingSize {
    double scale = 1.0;
    qreal pixelRatio = 1.0;
    QSize cardSize;

    double devicePixelsPerPixel() const { return scale * pixelRatio; }
    // The device pixels a picture of this natural size is drawn at.
    QSize devicePixels(const QSize& natural) const;
    bool operator==(const DrawingSize&) const = default;
};

using SharedPicture = std::shared_ptr<const platform::Picture>;

// Decodes a picture resource from the stored resolution that suits the given
// device pixels per picture pixel; throws platform::Error.
using PictureDecoder = std::function<platform::Picture(const QString& type, const QString& name,
                                                       double devicePixelsPerPixel)>;

// The picture resource drawn at a board's drawing size, decoded with `decode`
// unless a board drawing at the same size holds it already: boards share a
// picture they both carry (the card back, the letters), and hold it once.
// A drawing lasts as long as some board holds it.
SharedPicture sharedDrawing(const QString& type, const QString& name, const DrawingSize& size,
                            const PictureDecoder& decode);

} // namespace kippamoo::boards
