#include "JpegDecoder.h"

#include "Error.h"
#include "JpegErrors.h"

namespace kippamoo::platform {
namespace {

// libjpeg only warns when a file is cut short or its data is corrupt, and
// pads the picture with grey: for the program's own pictures that is damage.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        info->err->error_exit(info);
}

class Decompressor {
public:
    explicit Decompressor(const QByteArray& data)
    {
        m_errors.handle(m_info);
        m_errors.base.emit_message = onMessage;
        jpeg_create_decompress(&m_info);
        jpeg_mem_src(&m_info, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
    }
    ~Decompressor() { jpeg_destroy_decompress(&m_info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct& info() { return m_info; }
    JpegErrors& errors() { return m_errors; }

private:
    jpeg_decompress_struct m_info{};
    JpegErrors m_errors{};
};

[[noreturn]] void fail(const char* reason)
{
    throw Error(QStringLiteral("The picture cannot be decoded (JPEG: %1)").arg(QString::fromLatin1(reason)));
}

} // namespace

QImage decodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        fail("empty data");
    Decompressor decompressor(data);
    auto& info = decompressor.info();
    if (setjmp(decompressor.errors().jumpBack))
        fail(decompressor.errors().message);
    jpeg_read_header(&info, TRUE);
    // Three bytes a pixel, in QImage::Format_RGB888's order: a photo has no
    // transparency, and the pictures the program keeps decoded take a quarter
    // less memory than with an unused fourth byte.
    info.out_color_space = JCS_EXT_RGB;
    jpeg_start_decompress(&info);

    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB888);
    if (image.isNull())
        fail("picture too large");
    // A second jump target, so that an error while reading rows does not jump
    // back over the construction of the image.
    if (setjmp(decompressor.errors().jumpBack))
        fail(decompressor.errors().message);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return image;
}

} // namespace kippamoo::platform
