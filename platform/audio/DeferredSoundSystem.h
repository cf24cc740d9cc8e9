#pragma once

#include "Repertoire.h"
#include "SoundFont.h"
#include "SoundModule.h"
#include "SoundServices.h"

#include <functional>
#include <memory>

namespace kippamoo::platform::audio {

// The sound system, opened when something first needs it rather than at
// start: loading the sound libraries, opening the output and starting the
// synthesizer take long enough to be seen before the menu's first paint. The
// effects, the music device and the two volumes it hands out are stand-ins
// that open it on their first use, so the windows can be made with them
// before any sound is opened.
class DeferredSoundSystem {
public:
    using Opener = std::function<std::unique_ptr<SoundServices>(const QStringList& soundFontCandidates,
                                                                const Repertoire& repertoire)>;

    // `repertoire`: the tunes the music will play, read once the sound is
    // opened. `opener` makes the sound: by default, through the sound module.
    explicit DeferredSoundSystem(QStringList soundFontCandidates = audio::soundFontCandidates(),
                                 Repertoire repertoire = {}, Opener opener = defaultOpener());
    ~DeferredSoundSystem();
    DeferredSoundSystem(const DeferredSoundSystem&) = delete;
    DeferredSoundSystem& operator=(const DeferredSoundSystem&) = delete;

    // Opens the sound system now, if that has not happened yet.
    SoundServices& open();
    // The sound system once it has been opened, or null.
    SoundServices* opened() { return m_system.get(); }

    EffectPlayer& effects();
    std::unique_ptr<SequencerDevice> musicDevice();
    OutputVolume& effectsVolume();
    OutputVolume& musicVolume();

private:
    static Opener defaultOpener()
    {
        return [](const QStringList& candidates, const Repertoire& repertoire) {
            return openSoundModule(candidates, repertoire);
        };
    }

    class Effects;
    class Volume;

    QStringList m_soundFontCandidates;
    Repertoire m_repertoire;
    Opener m_opener;
    std::unique_ptr<SoundServices> m_system;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<Volume> m_effectsVolume;
    std::unique_ptr<Volume> m_musicVolume;
};

} // namespace kippamoo::platform::audio
