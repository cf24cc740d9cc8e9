// The entry point of the sound module: the only symbol it exports.
#include "SoundSystem.h"

#include "platform/Resources.h"
#include "sound/SoundModule.h"
#include "sound/Tunes.h"

using kippamoo::sound::SoundServices;

namespace {

// The tunes the music will play: the synthesizer loads only the instruments they use.
QList<QByteArray> backgroundTunes()
{
    QList<QByteArray> tunes;
    for (const char* name : kippamoo::sound::tuneNames)
        tunes.append(kippamoo::platform::resources::load(QStringLiteral("RCDATA"), QString::fromLatin1(name)));
    return tunes;
}

} // namespace

extern "C" __attribute__((visibility("default"))) SoundServices* kippamoo_open_sound() noexcept
{
    try {
        return new kippamoo::sound::output::SoundSystem(kippamoo::sound::output::soundFontCandidates(),
                                                        backgroundTunes);
    } catch (...) {
        return nullptr;
    }
}

// The program calls it through this type.
[[maybe_unused]] static constexpr kippamoo::sound::soundModule::Entry entryHasItsType = &kippamoo_open_sound;
