// The music device: what open() refuses, and a tune through the real
// SDL2_mixer path, captured by SDL's disk driver.
#include "DiskAudioCapture.h"
#include "MidiFixtures.h"
#include "ScopedEnvironment.h"
#include "tests/support/QtPrinting.h"

#include "platform/Error.h"
#include "sound/DeferredSoundSystem.h"
#include "sound/output/AudioOutput.h"
#include "sound/output/FluidSynthSequencer.h"
#include "sound/output/MidiSynth.h"
#include "sound/output/SoundFont.h"
#include "sound/output/StereoVolume.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace kippamoo::test {
namespace {

using sound::DeferredSoundSystem;
using sound::output::AudioOutput;
using sound::output::FluidSynthSequencer;
using sound::output::StereoVolume;
using namespace Qt::StringLiterals;

// Chooses SDL's audio driver for as long as it lives.
class AudioDriver : public ScopedEnvironment {
public:
    explicit AudioDriver(const char* name) : ScopedEnvironment("SDL_AUDIODRIVER", QByteArray(name)) {}
};

QString writeFile(const QTemporaryDir& directory, const QString& name, const QByteArray& bytes)
{
    const QString path = directory.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QString message(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::Error& error) {
        return error.message();
    }
    return {};
}

struct OpenCase {
    const char* name;
    std::optional<QByteArray> file; // none: no file at all
    QString expected;               // %1 is the file's full path
};

void PrintTo(const OpenCase& open, std::ostream* out)
{
    *out << open.name;
}

class OpeningATune : public ::testing::TestWithParam<OpenCase> {
protected:
    AudioDriver m_driver{"dummy"};
    AudioOutput m_output;
    StereoVolume m_volume{true, 0xFFFFFFFF};
    FluidSynthSequencer m_sequencer{m_output, m_volume};
    QTemporaryDir m_directory;
};

TEST_P(OpeningATune, RefusesWhatCannotBePlayedWithAClearReason)
{
    ASSERT_TRUE(m_output.isOpen()) << m_output.failureReason().toStdString();
    const QString path = m_directory.filePath(QStringLiteral("kippamoo.mid"));
    if (GetParam().file)
        writeFile(m_directory, QStringLiteral("kippamoo.mid"), *GetParam().file);
    const QString expected = GetParam().expected.isEmpty() ? QString() : GetParam().expected.arg(path);
    EXPECT_EQ(message([&] { m_sequencer.open(path); }), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpeningATune,
    ::testing::Values(
        OpenCase{"PlayableTune", heldNoteTune(0.2), {}},
        OpenCase{"NoFile", std::nullopt, QStringLiteral("Cannot open the tune \"%1\". No such file or directory")},
        OpenCase{"NotMidi", "RIFF\0\0\0\0WAVE"_ba,
                 QStringLiteral("The tune \"%1\" cannot be played: it does not begin with a MIDI header.")},
        OpenCase{"CutShort", heldNoteTune(0.2).chopped(6),
                 QStringLiteral("The tune \"%1\" cannot be played: track 1 ends in the middle of an event.")}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

TEST(MusicDevice, WithNoSoundFontOpenNamesThePackageToInstall)
{
    AudioDriver driver("dummy");
    AudioOutput output;
    StereoVolume volume(true, 0xFFFFFFFF);
    FluidSynthSequencer sequencer(output, volume, {QStringLiteral("/nonexistent/default-GM.sf2")});
    QTemporaryDir directory;
    const QString path = writeFile(directory, QStringLiteral("kippamoo.mid"), heldNoteTune(0.2));
    const QString text = message([&] { sequencer.open(path); });
    EXPECT_TRUE(text.contains(QStringLiteral("timgm6mb-soundfont"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("/nonexistent/default-GM.sf2"))) << text.toStdString();
}

TEST(MusicDevice, ASoundFontThatFailedToLoadIsReportedByOpen)
{
    AudioDriver driver("dummy");
    AudioOutput output;
    StereoVolume volume(true, 0xFFFFFFFF);
    QTemporaryDir directory;
    const QString soundFont = writeFile(directory, QStringLiteral("broken.sf2"), QByteArray("not a sound font"));
    FluidSynthSequencer sequencer(output, volume, {soundFont});
    ASSERT_NE(sequencer.synth(), nullptr);
    sequencer.synth()->waitUntilLoaded();
    const QString path = writeFile(directory, QStringLiteral("kippamoo.mid"), heldNoteTune(0.2));
    const QString text = message([&] { sequencer.open(path); });
    EXPECT_TRUE(text.contains(soundFont)) << text.toStdString();
}

// A machine with no sound card: SDL finds no driver it can open. The sound is
// reached as the program reaches it, through its module.
TEST(NoSoundOutput, LeavesEverythingSilentAndTheMusicDeviceSaysWhy)
{
    AudioDriver driver("nosuchdriver");
    DeferredSoundSystem sound;

    sound.effects().play(platform::SoundEffect::Pair); // nothing sounds, nothing fails
    EXPECT_FALSE(sound.effectsVolume().hasVolumeControl());
    EXPECT_FALSE(sound.musicVolume().hasVolumeControl());
    EXPECT_EQ(sound.musicVolume().volume(), std::nullopt);
    EXPECT_FALSE(sound.effectsVolume().setVolume(0));

    const auto device = sound.musicDevice();
    const QString why = message([&] { device->open(QStringLiteral("kippamoo.mid")); });
    const QString start = QStringLiteral("No sound output could be opened: ");
    EXPECT_TRUE(why.startsWith(start) && why.size() > start.size()) << why.toStdString();
    device->play([] { ADD_FAILURE() << "a device that never opened finished a tune"; });
    device->stop();
    device->close();
}

TEST(SoundSystem, StartsWithTheMusicWellUnderTheEffects)
{
    AudioDriver driver("dummy");
    DeferredSoundSystem sound;
    ASSERT_TRUE(sound.effectsVolume().hasVolumeControl());
    EXPECT_EQ(sound.effectsVolume().volume(), platform::stereo::bothChannels(32768));
    EXPECT_EQ(sound.musicVolume().volume(), platform::stereo::bothChannels(17535));
    sound.musicVolume().setVolume(0);
    EXPECT_EQ(sound.effectsVolume().volume(), platform::stereo::bothChannels(32768));
}

TEST(MusicOutput, ATuneSoundsThroughTheMixerAndItsEndIsReported)
{
    DiskAudioCapture capture;
    AudioOutput output;
    ASSERT_TRUE(output.isOpen()) << output.failureReason().toStdString();
    StereoVolume volume(true, 0xFFFFFFFF);
    FluidSynthSequencer sequencer(output, volume);
    // The sound font loads at the lowest priority, which a busy machine may hold
    // up for seconds of output; what is timed here is the tune, not the load.
    ASSERT_NE(sequencer.synth(), nullptr);
    ASSERT_EQ(sequencer.synth()->waitUntilLoaded(), QString());
    QTemporaryDir directory;
    const QString path = writeFile(directory, QStringLiteral("kippamoo.mid"), heldNoteTune(0.5));

    std::atomic<qint64> finishedAt{-1};
    sequencer.open(path);
    sequencer.play([&] { finishedAt = capture.frames(); });
    const bool heard = capture.waitUntil(
        [&](const StereoSound& sound) { return finishedAt >= 0 && sound.firstLoud().has_value(); }, 3.0);
    ASSERT_TRUE(heard) << "finished: " << (finishedAt >= 0);
    capture.waitFor(0.1);

    const StereoSound sound = capture.sound();
    const qint64 start = *sound.firstLoud();
    const qint64 lastLoud = sound.lastLoud().value_or(start);
    // The note lasts half a second, and its end is reported soon after, not seconds later.
    EXPECT_GE(lastLoud - start, qint64(0.45 * AudioOutput::SampleRate));
    EXPECT_LE(finishedAt - start, qint64(0.7 * AudioOutput::SampleRate));
    sequencer.close();
}

} // namespace
} // namespace kippamoo::test
