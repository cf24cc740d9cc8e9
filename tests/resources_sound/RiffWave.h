#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace kippamoo::test {

// The fields of a RIFF WAVE file, read independently of the generator that
// wrote it. Multi-byte fields are little-endian.
struct RiffWave {
    std::uint32_t riffSize = 0; // as stored after "RIFF"
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    QByteArray formatExtra;                  // what follows the 16 basic bytes of "fmt "
    std::optional<std::uint32_t> factSamples;
    QByteArray data;
};

// Nothing when the bytes are not a RIFF WAVE file with "fmt " and "data".
std::optional<RiffWave> readRiffWave(const QByteArray& bytes);

std::uint16_t littleEndian16(const QByteArray& bytes, int at);
std::uint32_t littleEndian32(const QByteArray& bytes, int at);

} // namespace kippamoo::test
