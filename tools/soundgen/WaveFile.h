#pragma once

#include <cstdint>
#include <vector>

namespace kippamoo::soundgen {

// Complete RIFF WAVE files for mono sound.

// Format tag 1, 16 bits: a "fmt " chunk and a "data" chunk.
std::vector<std::uint8_t> pcm16Wave(const std::vector<std::int16_t>& samples, int sampleRate);

// Format tag 2, 4 bits, 256-byte blocks of 500 samples with the seven
// standard coefficient pairs, and a "fact" chunk with the true sample count.
std::vector<std::uint8_t> msAdpcmWave(const std::vector<std::int16_t>& samples, int sampleRate);

} // namespace kippamoo::soundgen
