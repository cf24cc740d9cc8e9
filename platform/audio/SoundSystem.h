#pragma once

#include "AudioOutput.h"
#include "FluidSynthSequencer.h"
#include "SdlEffectPlayer.h"
#include "SoundServices.h"
#include "StereoVolume.h"

#include <memory>

namespace kippamoo::platform::audio {

// The sound through SDL2_mixer and FluidSynth, made once: the output, the
// effects, the music sequencer and the two volumes.
class SoundSystem final : public SoundServices {
public:
    static constexpr quint32 InitialEffectsVolume = stereo::bothChannels(startingLevel::effects);
    static constexpr quint32 InitialMusicVolume = stereo::bothChannels(startingLevel::music);

    explicit SoundSystem(QStringList soundFontCandidates = audio::soundFontCandidates(), Repertoire repertoire = {});
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    const AudioOutput& output() const { return m_output; }
    EffectPlayer& effects() override { return m_effects; }
    FluidSynthSequencer& sequencer() override { return m_sequencer; }
    // A music device for the music player that forwards to the one sequencer.
    std::unique_ptr<SequencerDevice> musicDevice();
    OutputVolume& effectsVolume() override { return m_effectsVolume; }
    OutputVolume& musicVolume() override { return m_musicVolume; }
    bool soundFontStillLoading() const override;

private:
    AudioOutput m_output;
    StereoVolume m_effectsVolume;
    StereoVolume m_musicVolume;
    SdlEffectPlayer m_effects;
    FluidSynthSequencer m_sequencer;
};

} // namespace kippamoo::platform::audio
