#pragma once

#include <string>
#include <vector>

namespace kippamoo::soundgen {

// How an effect is stored: plain 16-bit samples, or Microsoft ADPCM at 4 bits.
enum class Encoding { Pcm16, MsAdpcm };

// One partial of a voice: a sine at a multiple of the voice's pitch that
// fades in over its attack and dies away exponentially.
struct Partial {
    double ratio = 1.0;
    double level = 1.0;
    double attack = -1.0; // seconds; negative: the voice's own attack
    double decay = 0.0;   // seconds for the level to fall to 1/e; 0: it holds
};

// One note of an effect. Its pitch may glide from one frequency to another,
// and it always starts and ends at silence (raised-cosine attack and release),
// so that nothing clicks.
struct Voice {
    double start = 0.0;     // seconds from the start of the effect
    double length = 0.0;    // seconds, release included
    double pitch = 0.0;     // Hz at the start
    double glideTo = 0.0;   // Hz at the end of the glide; 0: no glide
    double glideTime = 0.0; // seconds
    double attack = 0.005;
    double release = 0.02;
    double vibratoRate = 0.0;  // Hz
    double vibratoDepth = 0.0; // cents
    double vibratoDelay = 0.0; // seconds before the vibrato sets in
    std::vector<Partial> partials;
};

// Everything the generator needs to make one effect file.
struct Recipe {
    Encoding encoding = Encoding::Pcm16;
    int sampleRate = 0;
    int sampleCount = 0;
    double peakDecibels = -3.0; // level of the loudest sample after normalising
    std::vector<Voice> voices;

    double seconds() const { return double(sampleCount) / sampleRate; }
};

} // namespace kippamoo::soundgen
