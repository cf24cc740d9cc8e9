#include "RiffWave.h"

namespace kippamoo::test {

std::uint16_t littleEndian16(const QByteArray& bytes, int at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

std::uint32_t littleEndian32(const QByteArray& bytes, int at)
{
    return littleEndian16(bytes, at) | std::uint32_t(littleEndian16(bytes, at + 2)) << 16;
}

std::optional<RiffWave> readRiffWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    RiffWave wave;
    wave.riffSize = littleEndian32(bytes, 4);
    bool hasFormat = false, hasData = false;
    for (int at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const auto size = int(littleEndian32(bytes, at + 4));
        const int body = at + 8;
        if (size < 0 || body + size > bytes.size())
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wave.formatTag = littleEndian16(bytes, body);
            wave.channels = littleEndian16(bytes, body + 2);
            wave.sampleRate = littleEndian32(bytes, body + 4);
            wave.bytesPerSecond = littleEndian32(bytes, body + 8);
            wave.blockAlign = littleEndian16(bytes, body + 12);
            wave.bitsPerSample = littleEndian16(bytes, body + 14);
            wave.formatExtra = bytes.mid(body + 16, size - 16);
            hasFormat = true;
        } else if (id == "fact" && size >= 4) {
            wave.factSamples = littleEndian32(bytes, body);
        } else if (id == "data") {
            wave.data = bytes.mid(body, size);
            hasData = true;
        }
        at = body + size + (size % 2); // chunks are padded to an even length
    }
    if (!hasFormat || !hasData)
        return std::nullopt;
    return wave;
}

} // namespace kippamoo::test
