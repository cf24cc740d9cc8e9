#include "JpegWriter.h"

#include "platform/JpegErrors.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace picturegen {
namespace {

// High enough that thin outlines and small letters keep clean edges.
constexpr int Quality = 92;

// Owns the compressor and the memory buffer libjpeg writes into.
class Compressor {
public:
    Compressor()
    {
        m_errors.handle(m_info);
        jpeg_create_compress(&m_info);
        jpeg_mem_dest(&m_info, &m_buffer, &m_size);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&m_info);
        std::free(m_buffer);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct& info() { return m_info; }
    kippamoo::platform::JpegErrors& errors() { return m_errors; }
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char*>(m_buffer), static_cast<qsizetype>(m_size)); }

private:
    jpeg_compress_struct m_info{};
    kippamoo::platform::JpegErrors m_errors{};
    unsigned char* m_buffer = nullptr;
    unsigned long m_size = 0;
};

} // namespace

QByteArray encodeJpeg(const QImage& image, JpegKind kind)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB888);
    Compressor compressor;
    auto& info = compressor.info();
    if (setjmp(compressor.errors().jumpBack))
        throw std::runtime_error(std::string("JPEG encoding failed: ") + compressor.errors().message);

    info.image_width = static_cast<JDIMENSION>(pixels.width());
    info.image_height = static_cast<JDIMENSION>(pixels.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info); // JFIF header, Huffman tables fixed, ISLOW DCT
    jpeg_set_quality(&info, Quality, TRUE);
    // Full-resolution colour: red letters on green lose their edges when the
    // colour is sampled at half resolution.
    for (int component = 0; component < 3; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&info);

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(pixels.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return compressor.bytes();
}

} // namespace picturegen
