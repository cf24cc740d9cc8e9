#pragma once

#include <array>

namespace kippamoo::sound {

// The eight tunes the music chooses from, each an "RCDATA" resource holding a
// Standard MIDI File, in the order the random choice indexes them. The tune
// generator's build reads this list too.
inline constexpr std::array<const char*, 8> tuneNames = {
    "SUZ", "BRN", "FLYIN", "WEASEL", "SKIPLOO", "TWINKLE", "MOUNTAIN", "OLDMAN",
};

} // namespace kippamoo::sound
