#include "RenderedPictures.h"

#include "platform/PictureResolution.h"
#include "platform/Resources.h"

#include <QPixmapCache>

#include <map>
#include <tuple>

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

QSize DrawingSize::devicePixels(const QSize& natural) const
{
    const QSize drawn = (QSizeF(natural) * scale).toSize();
    const QSize fitted = cardSize.isEmpty() ? drawn : platform::centredFit(drawn, QRect(QPoint(), cardSize)).size();
    return (QSizeF(fitted) * pixelRatio).toSize();
}

namespace {

// Drawings by the bytes of the stored picture they come from (the same
// picture is built into several boards' resources) and the size drawn at.
class SharedDrawings {
public:
    SharedPicture drawing(const QByteArray& source, const DrawingSize& size,
                          const std::function<platform::Picture()>& draw)
    {
        forgetDrawingsNoBoardHolds();
        const Key key{source, size.scale, size.pixelRatio, size.cardSize.width(), size.cardSize.height()};
        if (SharedPicture known = m_drawings[key].lock())
            return known;
        auto drawn = std::make_shared<const platform::Picture>(draw());
        m_drawings[key] = drawn;
        return drawn;
    }

private:
    using Key = std::tuple<QByteArray, double, double, int, int>;

    void forgetDrawingsNoBoardHolds()
    {
        for (auto entry = m_drawings.begin(); entry != m_drawings.end();)
            entry = entry->second.expired() ? m_drawings.erase(entry) : std::next(entry);
    }

    std::map<Key, std::weak_ptr<const platform::Picture>> m_drawings;
};

} // namespace

SharedPicture sharedDrawing(const QString& type, const QString& name, const DrawingSize& size,
                            const PictureDecoder& decode)
{
    const auto draw = [&] {
        const platform::Picture decoded = decode(type, name, size.devicePixelsPerPixel());
        return decoded.drawnAt(size.devicePixels(decoded.naturalSize()), size.pixelRatio);
    };
    static SharedDrawings drawings;
    const QString stored = platform::resolutionName(
        name, platform::bestResolution(platform::storedResolutions(type, name), size.devicePixelsPerPixel()));
    if (!platform::resources::exists(type, stored))
        return std::make_shared<const platform::Picture>(draw()); // nothing to share: the drawing says what is wrong
    return drawings.drawing(platform::resources::load(type, stored), size, draw);
}

} // namespace kippamoo::boards
