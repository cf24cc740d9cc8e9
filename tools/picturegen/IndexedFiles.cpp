#include "IndexedFiles.h"

#include <QBuffer>
#include <QImageWriter>

#include <limits>
#include <stdexcept>

namespace picturegen {
namespace {

int squaredDistance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

int nearestIndex(QRgb colour)
{
    const QList<QRgb>& palette = standardPalette();
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int index = 0; index < palette.size(); ++index) {
        const int distance = squaredDistance(colour, palette[index]);
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

void appendLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int byte = 0; byte < size; ++byte)
        bytes.append(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

} // namespace

const QList<QRgb>& standardPalette()
{
    static const QList<QRgb> palette{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

QImage toStandardPalette(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    indexed.setColorTable(standardPalette());
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* target = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            target[x] = static_cast<uchar>(nearestIndex(line[x]));
    }
    return indexed;
}

QByteArray encodeSixteenColourBitmap(const QImage& image)
{
    const QImage indexed = toStandardPalette(image);
    const int width = indexed.width();
    const int height = indexed.height();
    const int rowBytes = ((width + 1) / 2 + 3) / 4 * 4; // two pixels a byte, rows padded to 4 bytes
    const quint32 headerBytes = 14 + 40 + 16 * 4;
    const quint32 pixelBytes = static_cast<quint32>(rowBytes * height);

    QByteArray bytes;
    bytes.append("BM");
    appendLittleEndian(bytes, headerBytes + pixelBytes, 4);
    appendLittleEndian(bytes, 0, 4); // reserved
    appendLittleEndian(bytes, headerBytes, 4);

    appendLittleEndian(bytes, 40, 4); // BITMAPINFOHEADER
    appendLittleEndian(bytes, static_cast<quint32>(width), 4);
    appendLittleEndian(bytes, static_cast<quint32>(height), 4); // positive: rows bottom-up
    appendLittleEndian(bytes, 1, 2);  // planes
    appendLittleEndian(bytes, 4, 2);  // bits per pixel
    appendLittleEndian(bytes, 0, 4);  // no compression
    appendLittleEndian(bytes, pixelBytes, 4);
    appendLittleEndian(bytes, 0, 4);  // no preferred resolution
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, 16, 4); // colours used
    appendLittleEndian(bytes, 16, 4); // colours important

    for (QRgb colour : standardPalette()) {
        bytes.append(static_cast<char>(qBlue(colour)));
        bytes.append(static_cast<char>(qGreen(colour)));
        bytes.append(static_cast<char>(qRed(colour)));
        bytes.append('\0');
    }

    for (int y = height - 1; y >= 0; --y) {
        const uchar* line = indexed.constScanLine(y);
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const int shift = x % 2 == 0 ? 4 : 0;
            row[x / 2] = static_cast<char>(static_cast<uchar>(row[x / 2]) | (line[x] << shift));
        }
        bytes.append(row);
    }
    return bytes;
}

QByteArray encodeSixteenColourPng(const QImage& image, QRgb transparentColour)
{
    QImage indexed = toStandardPalette(image);
    QList<QRgb> colours = indexed.colorTable();
    const qsizetype transparentIndex = colours.indexOf(transparentColour);
    if (transparentIndex < 0)
        throw std::runtime_error("the transparent colour of a 16-colour picture must be a standard colour");
    colours[transparentIndex] = qRgba(qRed(transparentColour), qGreen(transparentColour), qBlue(transparentColour), 0);
    indexed.setColorTable(colours);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(indexed))
        throw std::runtime_error("PNG encoding failed: " + writer.errorString().toStdString());
    return bytes;
}

} // namespace picturegen
