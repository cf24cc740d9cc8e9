#include "SoundSystem.h"

namespace kippamoo::platform::audio {
namespace {

// Lets the music player own "its" device while the sound system keeps the one sequencer.
class SequencerHandle final : public SequencerDevice {
public:
    explicit SequencerHandle(SequencerDevice& device) : m_device(device) {}

    void open(const QString& fileName) override { m_device.open(fileName); }
    void play(std::function<void()> finished) override { m_device.play(std::move(finished)); }
    void stop() override { m_device.stop(); }
    void close() override { m_device.close(); }

private:
    SequencerDevice& m_device;
};

} // namespace

SoundSystem::SoundSystem(QStringList soundFontCandidates, Repertoire repertoire)
    : m_effectsVolume(m_output.isOpen(), InitialEffectsVolume)
    , m_musicVolume(m_output.isOpen(), InitialMusicVolume)
    , m_effects(m_output, m_effectsVolume)
    , m_sequencer(m_output, m_musicVolume, std::move(soundFontCandidates), std::move(repertoire))
{
}

std::unique_ptr<SequencerDevice> SoundSystem::musicDevice()
{
    return std::make_unique<SequencerHandle>(m_sequencer);
}

bool SoundSystem::soundFontStillLoading() const
{
    const MidiSynth* synth = m_sequencer.synth();
    return synth && synth->stillLoading();
}

} // namespace kippamoo::platform::audio
