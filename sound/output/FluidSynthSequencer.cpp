/*
 * Feeds SDL2_mixer's music hook from a single MidiSynth and passes the device calls on to it. The
 * synthesizer is made at most once, by the constructor or, if no sound font was found then, by a
 * later open(), and it stays hooked until the destructor. open() makes all its checks before the
 * new tune reaches the synthesizer, so one that throws leaves an earlier tune as it was. The other
 * calls do nothing while there is no synthesizer.
 */
#include "FluidSynthSequencer.h"

#include "AudioOutput.h"
#include "MidiFileCheck.h"
#include "MidiSynth.h"

#include "platform/Error.h"

#include <QFile>
#include <QFileInfo>

#include <SDL_mixer.h>

namespace kippamoo::sound::output {
namespace {

// SDL2_mixer's music hook, on SDL's audio thread: the mixer adds the effects on top.
void SDLCALL renderMusic(void* synth, Uint8* stream, int length)
{
    // The length is in bytes and a frame takes four, two for each side: 4096 bytes make 1024
    // frames.
    const int frames = length / int(sizeof(qint16) * AudioOutput::Channels);
    static_cast<MidiSynth*>(synth)->render(reinterpret_cast<qint16*>(stream), frames);
}

} // namespace

FluidSynthSequencer::FluidSynthSequencer(const AudioOutput& output, const StereoVolume& volume,
                                         QStringList soundFontCandidates, Repertoire repertoire)
    : m_output(output),
      m_volume(volume),
      m_soundFontCandidates(std::move(soundFontCandidates)),
      m_repertoire(std::move(repertoire))
{
    startSynth();
}

FluidSynthSequencer::~FluidSynthSequencer()
{
    if (m_synth) {
        // The hook holds a bare pointer to the synthesizer, so it has to go before letGo(), which
        // may free the synthesizer at once.
        Mix_HookMusic(nullptr, nullptr); // waits for a render under way to end
        MidiSynth::letGo(std::move(m_synth));
    }
}

void FluidSynthSequencer::startSynth()
{
    if (m_synth || !m_output.isOpen())
        return;
    const QString soundFont = findSoundFont(m_soundFontCandidates);
    if (soundFont.isEmpty())
        return;
    m_synth = std::make_unique<MidiSynth>(soundFont, m_volume, m_repertoire);
    // The sound font may still be loading here; render() gives silence until a player exists.
    Mix_HookMusic(renderMusic, m_synth.get());
}

void FluidSynthSequencer::open(const QString& fileName)
{
    if (!m_output.isOpen())
        throw platform::Error(QStringLiteral("No sound output could be opened: %1").arg(m_output.failureReason()));
    startSynth(); // a sound font installed since the start is found now
    if (!m_synth)
        throw platform::Error(missingSoundFontMessage(m_soundFontCandidates));
    // The error is also empty while the sound font still loads, so a failure that comes later is
    // reported by the next open().
    if (const QString error = m_synth->loadError(); !error.isEmpty())
        throw platform::Error(error);

    QFile file(fileName);
    const QString fullName = QFileInfo(fileName).absoluteFilePath();
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("Cannot open the tune \"%1\". %2").arg(fullName, file.errorString()));
    const QByteArray tune = file.readAll();
    if (const auto problem = problemWithMidiFile(tune))
        throw platform::Error(QStringLiteral("The tune \"%1\" cannot be played: %2.").arg(fullName, *problem));
    m_synth->load(tune);
}

void FluidSynthSequencer::play(std::function<void()> finished)
{
    if (m_synth)
        m_synth->play(std::move(finished));
}

void FluidSynthSequencer::stop()
{
    if (m_synth)
        m_synth->stop();
}

void FluidSynthSequencer::close()
{
    if (m_synth)
        m_synth->close();
}

} // namespace kippamoo::sound::output
