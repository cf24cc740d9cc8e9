#pragma once

#include <optional>
#include <string>

namespace kippamoo::tunegen {

// General MIDI program (0 to 127) by its standard name, matched without regard
// to case, spaces or punctuation: "Acoustic Grand Piano", "clarinet", "Tuba".
std::optional<int> programNamed(const std::string& name);

// General MIDI percussion key by a short name: kick, snare, hat, crash, ...
std::optional<int> drumNamed(const std::string& name);

// Key signature by its name ("C", "G", "F", "Bb", "Am"): sharps (negative for
// flats) and whether it is minor.
struct KeySignature {
    int sharps = 0;
    bool minor = false;
};
std::optional<KeySignature> keyNamed(const std::string& name);

} // namespace kippamoo::tunegen
