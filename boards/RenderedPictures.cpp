#include "RenderedPictures.h"

#include <QPixmapCache>

namespace kippamoo::boards {

// Drawings are rendered at the device size and photos resampled from the
// stored resolution the board chose, so that painting stretches no pixel.
QPixmap renderedPicture(const platform::Picture& picture, const QSize& logicalSize, qreal pixelRatio)
{
    const QSize devicePixels = (QSizeF(logicalSize) * pixelRatio).toSize();
    const QString key = QStringLiteral("card:%1:%2x%3")
                            .arg(picture.cacheKey())
                            .arg(devicePixels.width())
                            .arg(devicePixels.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap) && pixmap.devicePixelRatio() == pixelRatio)
        return pixmap;
    pixmap = QPixmap::fromImage(picture.toImage(devicePixels));
    pixmap.setDevicePixelRatio(pixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace kippamoo::boards
