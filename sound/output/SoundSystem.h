#pragma once

#include "AudioOutput.h"
#include "FluidSynthSequencer.h"
#include "SdlEffectPlayer.h"
#include "StereoVolume.h"

#include "sound/SoundServices.h"

#include <memory>

namespace kippamoo::sound::output {

// The sound through SDL2_mixer and FluidSynth, made once: the output, the
// effects, the music sequencer and the two volumes.
class SoundSystem final : public SoundServices {
public:
    static constexpr quint32 InitialEffectsVolume = platform::stereo::bothChannels(platform::startingLevel::effects);
    static constexpr quint32 InitialMusicVolume = platform::stereo::bothChannels(platform::startingLevel::music);

    // `repertoire`: the tunes the music will play (see MidiSynth).
    SoundSystem(QStringList soundFontCandidates, Repertoire repertoire);
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    platform::EffectPlayer& effects() override { return m_effects; }
    FluidSynthSequencer& sequencer() override { return m_sequencer; }
    platform::OutputVolume& effectsVolume() override { return m_effectsVolume; }
    platform::OutputVolume& musicVolume() override { return m_musicVolume; }

private:
    AudioOutput m_output;
    StereoVolume m_effectsVolume;
    StereoVolume m_musicVolume;
    SdlEffectPlayer m_effects;
    FluidSynthSequencer m_sequencer;
};

} // namespace kippamoo::sound::output
