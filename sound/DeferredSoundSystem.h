#pragma once

#include "SoundModule.h"
#include "SoundServices.h"

#include <functional>
#include <memory>

namespace kippamoo::sound {

// The sound system, opened when something first needs it rather than at
// start: loading the sound libraries, opening the output and starting the
// synthesizer take long enough to be seen before the menu's first paint. The
// effects, the music device and the two volumes it hands out are stand-ins
// that open it on their first use, so the windows can be made with them
// before any sound is opened.
class DeferredSoundSystem {
public:
    using Opener = std::function<std::unique_ptr<SoundServices>()>;

    // `opener` makes the sound: by default, through the sound module. The
    // program, its tests, the benchmarks and the picture generator all reach
    // the sound this way.
    explicit DeferredSoundSystem(Opener opener = [] { return openSoundModule(); });
    ~DeferredSoundSystem();
    DeferredSoundSystem(const DeferredSoundSystem&) = delete;
    DeferredSoundSystem& operator=(const DeferredSoundSystem&) = delete;

    // Opens the sound system now, if that has not happened yet.
    SoundServices& open();
    // The sound system once it has been opened, or null.
    SoundServices* opened() { return m_system.get(); }

    platform::EffectPlayer& effects();
    // A music device for the music player, which owns it.
    std::unique_ptr<platform::SequencerDevice> musicDevice();
    platform::OutputVolume& effectsVolume();
    platform::OutputVolume& musicVolume();

private:
    class Effects;
    class Volume;

    Opener m_opener;
    std::unique_ptr<SoundServices> m_system;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<Volume> m_effectsVolume;
    std::unique_ptr<Volume> m_musicVolume;
};

} // namespace kippamoo::sound
