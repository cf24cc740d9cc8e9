#pragma once

#include <cstdint>

namespace kippamoo::test {

// The three effects the program carries, with the format each is made in.
struct EffectCase {
    const char* name;
    std::uint16_t formatTag; // 1 PCM, 2 Microsoft ADPCM
    std::uint32_t sampleRate;
    std::uint16_t bitsPerSample;
    std::uint32_t samples;
};

inline constexpr EffectCase embeddedEffects[] = {
    {"BWOP", 1, 11025, 16, 3763},
    {"XLO", 1, 22050, 16, 13472},
    {"DONE", 2, 11025, 4, 31453},
};

} // namespace kippamoo::test
