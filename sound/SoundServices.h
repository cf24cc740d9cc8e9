#pragma once

#include "platform/EffectPlayer.h"
#include "platform/OutputVolume.h"
#include "platform/SequencerDevice.h"

namespace kippamoo::sound {

// Everything that sounds, as the game uses it: the effects, the one music
// sequencer and the two volumes the options dialog sets. It must outlive
// whatever it hands out.
class SoundServices {
public:
    virtual ~SoundServices() = default;

    virtual platform::EffectPlayer& effects() = 0;
    virtual platform::SequencerDevice& sequencer() = 0;
    // "Wave output device 0": the loudness of the effects.
    virtual platform::OutputVolume& effectsVolume() = 0;
    // "MIDI output device 0": the loudness of the music.
    virtual platform::OutputVolume& musicVolume() = 0;
};

} // namespace kippamoo::sound
