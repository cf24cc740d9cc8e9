#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kippamoo::tunegen {

// The pitch class (0 = C ... 11 = B) of a note letter with an optional "#" or
// "b" after it, or nothing if the text is not one.
std::optional<int> pitchClassOf(const std::string& letterAndAccidental);

// The MIDI key of a note in scientific naming, with C4 = 60: "G3" = 55, "Eb2" = 39.
std::optional<int> keyOfScientificName(const std::string& name);

// A chord symbol as a root and the intervals above it. The tones are named by
// degree: 1 the root, 3 the third, 5 the fifth, 7 the seventh (or sixth, in a
// sixth chord; the octave when the chord has neither), 8 the octave, and 2, 4
// and 6 the major second, fourth and sixth above the root. Degree 0 is the
// bass player's alternation: the root when the chord has changed, otherwise
// the root and the fifth below it in turn.
struct Chord {
    int root = 0;                 // pitch class
    std::vector<int> intervals;   // 0, third, fifth [, seventh]
    bool silent = false;          // "x": no chord, chord tones fall silent

    std::optional<int> intervalOfDegree(int degree) const;
};

// "C", "G7", "Dm", "F#m7", "Bbmaj7", "Cdim", "Cdim7", "C6", "Am6", "Caug",
// "Csus4", or "x" for no chord.
std::optional<Chord> chordNamed(const std::string& symbol);

} // namespace kippamoo::tunegen
