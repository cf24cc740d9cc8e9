#pragma once

#include "platform/EffectPlayer.h"
#include "platform/OutputVolume.h"
#include "platform/SequencerDevice.h"

namespace kippamoo::platform::audio {

// Everything that sounds, as the game uses it: the effects, the one music
// sequencer and the two volumes the options dialog sets. It must outlive
// whatever it hands out.
class SoundServices {
public:
    virtual ~SoundServices() = default;

    virtual EffectPlayer& effects() = 0;
    virtual SequencerDevice& sequencer() = 0;
    // "Wave output device 0": the loudness of the effects.
    virtual OutputVolume& effectsVolume() = 0;
    // "MIDI output device 0": the loudness of the music.
    virtual OutputVolume& musicVolume() = 0;
    // Whether the synthesizer is still reading its sound font, which cannot be
    // cut short: an ending program does not wait for it.
    virtual bool soundFontStillLoading() const = 0;
};

} // namespace kippamoo::platform::audio
