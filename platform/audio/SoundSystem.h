#pragma once

#include "AudioOutput.h"
#include "FluidSynthSequencer.h"
#include "SdlEffectPlayer.h"
#include "StereoVolume.h"

#include <memory>

namespace kippamoo::platform::audio {

// Everything that sounds, made once at start: the output, the effects, the
// music device and the two volumes the options dialog sets. It must outlive
// whatever it hands out.
class SoundSystem {
public:
    static constexpr quint32 InitialEffectsVolume = stereo::bothChannels(startingLevel::effects);
    static constexpr quint32 InitialMusicVolume = stereo::bothChannels(startingLevel::music);

    explicit SoundSystem(QStringList soundFontCandidates = audio::soundFontCandidates(), Repertoire repertoire = {});
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    const AudioOutput& output() const { return m_output; }
    EffectPlayer& effects() { return m_effects; }
    // The music device for the music player: it forwards to the one sequencer.
    std::unique_ptr<SequencerDevice> musicDevice();
    FluidSynthSequencer& sequencer() { return m_sequencer; }
    // "Wave output device 0": the loudness of the effects.
    OutputVolume& effectsVolume() { return m_effectsVolume; }
    // "MIDI output device 0": the loudness of the music.
    OutputVolume& musicVolume() { return m_musicVolume; }

private:
    AudioOutput m_output;
    StereoVolume m_effectsVolume;
    StereoVolume m_musicVolume;
    SdlEffectPlayer m_effects;
    FluidSynthSequencer m_sequencer;
};

} // namespace kippamoo::platform::audio
