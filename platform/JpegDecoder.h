#pragma once

#include <QByteArray>
#include <QImage>

namespace kippamoo::platform {

// JPEG pictures, baseline and progressive, decoded with libjpeg-turbo.
// A damaged picture throws platform::Error; it never ends the process.
QImage decodeJpeg(const QByteArray& data);

} // namespace kippamoo::platform
