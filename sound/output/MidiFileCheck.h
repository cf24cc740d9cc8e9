#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kippamoo::sound::output {

// Walks a Standard MIDI File the way FluidSynth's player will read it, so that
// a file it would refuse is caught when the tune is opened rather than dropped
// silently on the audio thread. Returns what is wrong, or nothing when the file
// will play.
std::optional<QString> problemWithMidiFile(const QByteArray& file);

} // namespace kippamoo::sound::output
