// The entry point of the sound module: the only symbol it exports.
#include "SoundModule.h"
#include "SoundSystem.h"

using kippamoo::platform::audio::Repertoire;
using kippamoo::platform::audio::SoundServices;

extern "C" __attribute__((visibility("default"))) SoundServices*
kippamoo_open_sound(const QStringList& soundFontCandidates, const Repertoire& repertoire) noexcept
{
    try {
        return new kippamoo::platform::audio::SoundSystem(soundFontCandidates, repertoire);
    } catch (...) {
        return nullptr;
    }
}

// The program calls it through this type.
[[maybe_unused]] static constexpr kippamoo::platform::audio::soundModule::Entry entryHasItsType = &kippamoo_open_sound;
