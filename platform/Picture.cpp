#include "Picture.h"

#include "Error.h"
#include "Fonts.h"
#include "JpegDecoder.h"
#include "PictureResolution.h"
#include "Resources.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <future>
#include <map>
#include <mutex>
#include <optional>

namespace kippamoo::platform {

QRect centredFit(const QSize& natural, const QRect& box)
{
    QSize size = natural;
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio);
    return QRect(QPoint(box.x() + (box.width() - size.width()) / 2,
                        box.y() + (box.height() - size.height()) / 2),
                 size);
}

QImage readBuiltInFormat(const QByteArray& data, const char* format, QString* error)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

namespace {

bool looksLikeJpeg(const QByteArray& data)
{
    return data.startsWith("\xFF\xD8");
}

bool looksLikeSvg(const QByteArray& data)
{
    const QByteArray head = data.left(256).trimmed();
    return head.startsWith("<?xml") || head.startsWith("<svg");
}

// The colour of the lower-left pixel is the glyph's background: make it transparent.
QImage withTransparentBackground(const QImage& bitmap)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == background)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

} // namespace

namespace {

// Decodes started ahead on a worker thread, each handed to the first lookup
// of its resource and then forgotten. It takes the title picture's decode off
// the road to the menu's first paint.
class DecodesAhead {
public:
    void start(const QString& path, const QByteArray& data)
    {
        std::lock_guard lock(m_mutex);
        if (!m_decodes.contains(path))
            m_decodes.emplace(path, std::async(std::launch::async, [data] { return Picture::fromData(data); }));
    }

    std::optional<std::future<Picture>> take(const QString& path)
    {
        std::lock_guard lock(m_mutex);
        const auto started = m_decodes.find(path);
        if (started == m_decodes.end())
            return std::nullopt;
        std::future<Picture> decode = std::move(started->second);
        m_decodes.erase(started);
        return decode;
    }

private:
    std::mutex m_mutex;
    std::map<QString, std::future<Picture>> m_decodes;
};

DecodesAhead& decodesAhead()
{
    static DecodesAhead decodes;
    return decodes;
}

} // namespace

Picture Picture::fromResource(const QString& type, const QString& name)
{
    try {
        if (auto decode = decodesAhead().take(resources::path(type, name)))
            return decode->get();
        return fromData(resources::load(type, name));
    } catch (const Error& error) {
        throw Error(QStringLiteral("%1 (picture %2 of %3)").arg(error.message(), name, type));
    }
}

Picture Picture::fromResource(const QString& type, const QString& name, double devicePixelsPerPixel)
{
    const int resolution = bestResolution(storedResolutions(type, name), devicePixelsPerPixel);
    Picture picture = fromResource(type, resolutionName(name, resolution));
    if (resolution > 1 && picture.m_format != Format::Svg) {
        const QSize stored = picture.m_image.size();
        picture.m_naturalSize =
            QSize((stored.width() + resolution / 2) / resolution, (stored.height() + resolution / 2) / resolution);
        picture.m_resolution = resolution;
    }
    return picture;
}

void Picture::preload(const QString& type, const QString& name)
{
    if (!resources::exists(type, name))
        return; // fromResource will say so
    const QByteArray data = resources::load(type, name);
    if (looksLikeJpeg(data))
        decodesAhead().start(resources::path(type, name), data);
}

Picture Picture::fromData(const QByteArray& data)
{
    Picture picture;
    if (looksLikeJpeg(data)) {
        picture.m_format = Format::Jpeg;
        picture.m_image = decodeJpeg(data);
        picture.m_naturalSize = picture.m_image.size();
    } else if (looksLikeSvg(data)) {
        fonts::registerRemainingFonts(); // the drawings' lettering
        auto renderer = std::make_shared<QSvgRenderer>(data);
        if (!renderer->isValid())
            throw Error(QStringLiteral("The picture cannot be decoded (damaged SVG drawing)"));
        picture.m_format = Format::Svg;
        picture.m_svg = std::move(renderer);
        picture.m_naturalSize = picture.m_svg->defaultSize();
    } else if (data.startsWith("BM")) {
        QString error;
        const QImage bitmap = readBuiltInFormat(data, "bmp", &error);
        if (bitmap.isNull())
            throw Error(QStringLiteral("The picture cannot be decoded (damaged bitmap: %1)").arg(error));
        picture.m_format = Format::Bitmap;
        picture.m_image = withTransparentBackground(bitmap);
        picture.m_naturalSize = picture.m_image.size();
    } else {
        throw Error(QStringLiteral("The picture cannot be decoded (unknown format)"));
    }
    return picture;
}

void Picture::draw(QPainter& painter, const QRectF& target) const
{
    switch (m_format) {
    case Format::None:
        break;
    case Format::Svg:
        m_svg->render(&painter, target);
        break;
    case Format::Jpeg:
    case Format::Bitmap:
        if (target.size() == QSizeF(m_image.size()))
            painter.drawImage(target.topLeft(), m_image);
        else
            painter.drawImage(target, m_image);
        break;
    }
}

void Picture::drawCentred(QPainter& painter, const QRectF& box, qreal scale) const
{
    if (isEmpty())
        return;
    draw(painter, centredFit((QSizeF(m_naturalSize) * scale).toSize(), box.toRect()));
}

QImage Picture::toImage(qreal scale) const
{
    if (isEmpty())
        return {};
    return toImage((QSizeF(m_naturalSize) * scale).toSize());
}

QImage Picture::toImage(const QSize& pixels) const
{
    if (isEmpty() || pixels.isEmpty())
        return {};
    if (pixels == m_image.size())
        return m_image; // stored, or drawn at that size already
    if (m_format != Format::Svg) {
        // A box filter over the stored pixels when reducing: sharper than a
        // painter's bilinear sampling, which skips pixels past half the size.
        return m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

Picture Picture::drawnAt(const QSize& devicePixels, qreal pixelRatio) const
{
    if (isEmpty() || devicePixels.isEmpty())
        return *this;
    Picture drawn = *this;
    drawn.m_image = toImage(devicePixels);
    // Kept with three bytes a pixel when it has no transparency, as decoded
    // photos are: the boards keep dozens of these.
    if (!drawn.m_image.hasAlphaChannel())
        drawn.m_image.convertTo(QImage::Format_RGB888);
    // Pixels of its own, even when the stored ones are that size: the
    // drawing must not keep the decoded picture it came from.
    drawn.m_image.detach();
    drawn.m_image.setDevicePixelRatio(pixelRatio);
    return drawn;
}

bool Picture::drawPixelsAt(QPainter& painter, const QPoint& topLeft, const QSize& devicePixels) const
{
    if (m_image.isNull() || m_image.size() != devicePixels ||
        !qFuzzyCompare(m_image.devicePixelRatio(), painter.device()->devicePixelRatio()))
        return false;
    painter.drawImage(topLeft, m_image);
    return true;
}

bool Picture::sharesDataWith(const Picture& other) const
{
    if (m_format != other.m_format)
        return false;
    if (m_format == Format::Svg && m_svg != other.m_svg)
        return false;
    return m_image.cacheKey() == other.m_image.cacheKey();
}

} // namespace kippamoo::platform
