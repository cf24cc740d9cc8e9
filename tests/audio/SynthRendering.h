#pragma once

#include "SoundAnalysis.h"

#include <QByteArray>

#include <string>

namespace kippamoo::sound::output {
class MidiSynth;
}

namespace kippamoo::test {

// Plays the tune on the synthesizer and renders it, in blocks as the sound
// output asks, to its end or for `limit` seconds, whichever comes first.
StereoSound renderTune(sound::output::MidiSynth& synth, const QByteArray& tune, double limit = 180);

// Where two sounds first differ, sample for sample; empty when they are the same.
std::string difference(const StereoSound& one, const StereoSound& other);

} // namespace kippamoo::test
