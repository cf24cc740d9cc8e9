#pragma once

#include "SoundSystem.h"

#include <functional>
#include <memory>
#include <optional>

namespace kippamoo::platform::audio {

// The sound system, opened when something first needs it rather than at
// start: opening the output and starting the synthesizer takes long enough to
// be seen before the menu's first paint. The effects, the music device and the
// two volumes it hands out are stand-ins that open it on their first use, so
// the windows can be made with them before any sound is opened.
class DeferredSoundSystem {
public:
    // `repertoire`: the tunes the music will play, read once the sound is opened.
    explicit DeferredSoundSystem(QStringList soundFontCandidates = audio::soundFontCandidates(),
                                 Repertoire repertoire = {});
    ~DeferredSoundSystem();
    DeferredSoundSystem(const DeferredSoundSystem&) = delete;
    DeferredSoundSystem& operator=(const DeferredSoundSystem&) = delete;

    // Opens the sound system now, if that has not happened yet.
    SoundSystem& open();
    // The sound system once it has been opened, or null.
    SoundSystem* opened() { return m_system ? &*m_system : nullptr; }

    EffectPlayer& effects();
    std::unique_ptr<SequencerDevice> musicDevice();
    OutputVolume& effectsVolume();
    OutputVolume& musicVolume();

private:
    class Effects;
    class Volume;

    QStringList m_soundFontCandidates;
    Repertoire m_repertoire;
    std::optional<SoundSystem> m_system;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<Volume> m_effectsVolume;
    std::unique_ptr<Volume> m_musicVolume;
};

} // namespace kippamoo::platform::audio
