#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kippamoo::platform {

struct JpegInfo {
    QSize size;
    int components = 0;
    bool progressive = false;
};

// JPEG pictures, baseline and progressive, decoded with libjpeg-turbo.
// A damaged picture throws platform::Error; it never ends the process.
QImage decodeJpeg(const QByteArray& data);
JpegInfo readJpegInfo(const QByteArray& data);

} // namespace kippamoo::platform
