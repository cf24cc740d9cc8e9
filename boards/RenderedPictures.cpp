#include "RenderedPictures.h"

#include <QPainter>
#include <QPixmapCache>

namespace kippamoo::boards {

QPixmap renderedPicture(const platform::Picture& picture, const QSize& size)
{
    const QString key = QStringLiteral("card:%1:%2x%3").arg(picture.cacheKey()).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    picture.draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace kippamoo::boards
