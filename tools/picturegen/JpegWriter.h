#pragma once

#include <QByteArray>
#include <QImage>

namespace picturegen {

enum class JpegKind { Baseline, Progressive };

// Encodes a picture as a JFIF file with three colour components at a fixed
// quality, so the same picture always gives the same bytes.
QByteArray encodeJpeg(const QImage& image, JpegKind kind);

} // namespace picturegen
