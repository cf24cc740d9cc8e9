#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kippamoo::soundgen::msadpcm {

// Mono Microsoft ADPCM at 4 bits in blocks of 256 bytes: a 7-byte header
// (predictor index, initial delta, the two first samples) and 249 bytes of
// nibbles, so 2 + 498 = 500 samples a block.
constexpr int blockAlign = 256;
constexpr int headerBytes = 7;
constexpr int samplesPerBlock = 2 + (blockAlign - headerBytes) * 2;

struct CoefficientPair {
    std::int16_t first;
    std::int16_t second;
};

// The seven standard predictor coefficient pairs every decoder knows.
constexpr std::array<CoefficientPair, 7> standardCoefficients{{
    {256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232},
}};

// How the step size grows or shrinks after each nibble, in 1/256ths.
constexpr std::array<int, 16> adaptationTable{
    230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230,
};

// The bytes of the data chunk for these samples, in whole blocks: the last
// block is filled up with silence. (Decoders such as SDL drop a short last
// block; the fact chunk tells those that read it where the sound really ends.)
std::vector<std::uint8_t> encode(const std::vector<std::int16_t>& samples);

// Decodes what encode() wrote, sample for sample as a standard decoder does.
std::vector<std::int16_t> decode(const std::vector<std::uint8_t>& data, std::size_t sampleCount);

} // namespace kippamoo::soundgen::msadpcm
