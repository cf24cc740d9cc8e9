#pragma once

#include "MidiSynth.h"
#include "SoundFont.h"

#include "platform/SequencerDevice.h"

#include <QStringList>

#include <memory>

namespace kippamoo::sound::output {

class AudioOutput;
class MidiSynth;
class StereoVolume;

// The music device: plays MIDI files through one FluidSynth synthesizer,
// rendered into SDL2_mixer's output in place of its own music player, so the
// end of a tune is known as soon as its last event has sounded.
//
// The sound font starts loading when the sequencer is made; open() only
// checks what it can at once (the output, the sound font file, the tune).
class FluidSynthSequencer final : public platform::SequencerDevice {
public:
    FluidSynthSequencer(const AudioOutput& output, const StereoVolume& volume,
                        QStringList soundFontCandidates = debianSoundFontPaths(), Repertoire repertoire = {});
    ~FluidSynthSequencer() override;
    FluidSynthSequencer(const FluidSynthSequencer&) = delete;
    FluidSynthSequencer& operator=(const FluidSynthSequencer&) = delete;

    void open(const QString& fileName) override;
    void play(std::function<void()> finished) override;
    void stop() override;
    void close() override;

    // The synthesizer, once a sound font has been found (for measurements).
    MidiSynth* synth() const { return m_synth.get(); }

private:
    void startSynth();

    const AudioOutput& m_output;
    const StereoVolume& m_volume;
    const QStringList m_soundFontCandidates;
    const Repertoire m_repertoire;
    std::unique_ptr<MidiSynth> m_synth; // null without output or sound font
};

} // namespace kippamoo::sound::output
