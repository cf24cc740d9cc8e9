#include "SoundModule.h"

#include "platform/Error.h"
#include "platform/NoSound.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace kippamoo::sound {

using platform::EffectPlayer;
using platform::OutputVolume;
using platform::SequencerDevice;

namespace {

// A music device that cannot open a tune, and says why.
class NoSequencer final : public SequencerDevice {
public:
    explicit NoSequencer(QString why) : m_why(std::move(why)) {}
    void open(const QString&) override { throw platform::Error(m_why); }
    void play(std::function<void()>) override {}
    void stop() override {}
    void close() override {}

private:
    QString m_why;
};

// No sound at all: what the game has when the sound module cannot be loaded.
class Silence final : public SoundServices {
public:
    explicit Silence(const QString& why) : m_sequencer(QStringLiteral("No sound can be played: %1").arg(why)) {}

    EffectPlayer& effects() override { return m_effects; }
    SequencerDevice& sequencer() override { return m_sequencer; }
    OutputVolume& effectsVolume() override { return m_effectsVolume; }
    OutputVolume& musicVolume() override { return m_musicVolume; }

private:
    platform::SilentEffectPlayer m_effects;
    NoSequencer m_sequencer;
    platform::NoVolumeControl m_effectsVolume;
    platform::NoVolumeControl m_musicVolume;
};

QString lastLoadError()
{
    const char* error = dlerror();
    return error ? QString::fromLocal8Bit(error) : QStringLiteral("unknown error");
}

} // namespace

QString soundModule::path()
{
    // KIPPAMOO_SOUND_MODULE_FROM_PROGRAM: set by the build.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" KIPPAMOO_SOUND_MODULE_FROM_PROGRAM);
}

std::unique_ptr<SoundServices> openSoundModule(const QString& path)
{
    // The module stays loaded to the end: what it made, and its threads, may
    // outlive any one owner.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return std::make_unique<Silence>(lastLoadError());
    const auto entry = reinterpret_cast<soundModule::Entry>(dlsym(module, soundModule::EntryPoint));
    if (!entry)
        return std::make_unique<Silence>(lastLoadError());
    std::unique_ptr<SoundServices> sound(entry());
    if (!sound)
        return std::make_unique<Silence>(QStringLiteral("the sound could not be set up"));
    return sound;
}

} // namespace kippamoo::sound
