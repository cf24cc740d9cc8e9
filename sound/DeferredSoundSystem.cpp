#include "DeferredSoundSystem.h"

namespace kippamoo::sound {

using platform::EffectPlayer;
using platform::OutputVolume;
using platform::SequencerDevice;
using platform::SoundEffect;

class DeferredSoundSystem::Effects final : public EffectPlayer {
public:
    explicit Effects(DeferredSoundSystem& sound) : m_sound(sound) {}
    void play(SoundEffect effect) override { m_sound.open().effects().play(effect); }

private:
    DeferredSoundSystem& m_sound;
};

class DeferredSoundSystem::Volume final : public OutputVolume {
public:
    Volume(DeferredSoundSystem& sound, OutputVolume& (SoundServices::*which)()) : m_sound(sound), m_which(which) {}

    bool hasVolumeControl() const override { return device().hasVolumeControl(); }
    std::optional<quint32> volume() const override { return device().volume(); }
    bool setVolume(quint32 value) override { return device().setVolume(value); }

private:
    OutputVolume& device() const { return (m_sound.open().*m_which)(); }

    DeferredSoundSystem& m_sound;
    OutputVolume& (SoundServices::*m_which)();
};

namespace {

// The music player's device: opens the sound system when the first tune is opened.
class DeferredSequencer final : public SequencerDevice {
public:
    explicit DeferredSequencer(DeferredSoundSystem& sound) : m_sound(sound) {}

    void open(const QString& fileName) override { m_sound.open().sequencer().open(fileName); }
    void play(std::function<void()> finished) override { m_sound.open().sequencer().play(std::move(finished)); }
    void stop() override
    {
        if (SoundServices* system = m_sound.opened())
            system->sequencer().stop();
    }
    void close() override
    {
        if (SoundServices* system = m_sound.opened())
            system->sequencer().close();
    }

private:
    DeferredSoundSystem& m_sound;
};

} // namespace

DeferredSoundSystem::DeferredSoundSystem(Opener opener)
    : m_opener(std::move(opener)),
      m_effects(std::make_unique<Effects>(*this)),
      m_effectsVolume(std::make_unique<Volume>(*this, &SoundServices::effectsVolume)),
      m_musicVolume(std::make_unique<Volume>(*this, &SoundServices::musicVolume))
{
}

DeferredSoundSystem::~DeferredSoundSystem() = default;

SoundServices& DeferredSoundSystem::open()
{
    if (!m_system)
        m_system = m_opener();
    return *m_system;
}

EffectPlayer& DeferredSoundSystem::effects()
{
    return *m_effects;
}

std::unique_ptr<SequencerDevice> DeferredSoundSystem::musicDevice()
{
    return std::make_unique<DeferredSequencer>(*this);
}

OutputVolume& DeferredSoundSystem::effectsVolume()
{
    return *m_effectsVolume;
}

OutputVolume& DeferredSoundSystem::musicVolume()
{
    return *m_musicVolume;
}

} // namespace kippamoo::sound
