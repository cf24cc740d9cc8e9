#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace kippamoo::platform {

// Where a picture goes in a box: centred (a spare odd pixel goes right and
// below), reduced with its aspect kept when it is larger than the box, and
// never enlarged.
QRect centredFit(const QSize& natural, const QRect& box);

// Reads an image in a format Qt reads itself (PNG, BMP) with that reader
// alone: left to detect the format, Qt would first load every image plugin
// installed to ask each of them. Returns a null image, and the reason in
// `error`, when it cannot.
QImage readBuiltInFormat(const QByteArray& data, const char* format, QString* error = nullptr);

// A picture from the program's resources: a JPEG photo-style picture, an SVG
// drawing at its natural size, or a small bitmap whose lower-left colour is
// drawn transparent (button glyphs). Copies share their data.
class Picture {
public:
    enum class Format { None, Jpeg, Svg, Bitmap };

    Picture() = default;

    // Throws platform::Error for a missing resource or a damaged picture.
    static Picture fromResource(const QString& type, const QString& name);
    // The same picture from the stored resolution that suits drawing it at
    // `devicePixelsPerPixel` device pixels for each of its natural pixels
    // (the board's scale times the screen's pixel ratio). Only that resolution
    // is decoded; the natural size stays the picture's own.
    static Picture fromResource(const QString& type, const QString& name, double devicePixelsPerPixel);
    static Picture fromData(const QByteArray& data);

    // Starts decoding a JPEG resource on a worker thread, so that a later
    // fromResource() of it finds it ready (for the pictures the first paint needs).
    static void preload(const QString& type, const QString& name);

    bool isEmpty() const { return m_format == Format::None; }
    Format format() const { return m_format; }
    QSize naturalSize() const { return m_naturalSize; }
    // How many stored pixels the picture has for each natural pixel (1, 2 or 3).
    int resolution() const { return m_resolution; }

    // Draws the picture stretched into target exactly.
    void draw(QPainter& painter, const QRectF& target) const;

    // Draws the picture centred in box, at `scale` times its natural size when
    // that fits, and reduced to fit otherwise.
    void drawCentred(QPainter& painter, const QRectF& box, qreal scale = 1.0) const;

    // The picture as pixels, at its natural size times scale.
    QImage toImage(qreal scale = 1.0) const;
    // The picture as pixels, stretched to exactly `pixels`: drawings rendered
    // at that size, photos resampled smoothly from their stored pixels.
    QImage toImage(const QSize& pixels) const;

    // The picture as it is drawn at a size: exactly `devicePixels` pixels
    // for a screen of `pixelRatio`, kept instead of the stored pixels of a
    // photo or bitmap, and besides the drawing instructions of a drawing.
    // The natural size stays the picture's own.
    Picture drawnAt(const QSize& devicePixels, qreal pixelRatio) const;
    // Copies the pixels drawnAt() made to topLeft when they are exactly
    // `devicePixels` (or a photo's stored pixels are), and says whether it did.
    bool drawPixelsAt(QPainter& painter, const QPoint& topLeft, const QSize& devicePixels) const;

    // The bytes its pixels take (not those of a drawing's instructions).
    qint64 pixelBytes() const { return m_image.sizeInBytes(); }

    // True when both refer to the same loaded picture.
    bool sharesDataWith(const Picture& other) const;

private:
    Format m_format = Format::None;
    QSize m_naturalSize;
    int m_resolution = 1;
    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
};

} // namespace kippamoo::platform
