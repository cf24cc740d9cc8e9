// Tune after tune on the real music device, as the program plays them: the
// next one must follow the end of the last without a noticeable break. The
// break is measured in the sound output itself, captured by SDL's disk driver.
#include "tests/audio/DiskAudioCapture.h"
#include "tests/audio/MidiFixtures.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/RecordingMessageBoxes.h"
#include "tests/support/SeededRandom.h"

#include "sound/music/BackgroundMusic.h"
#include "sound/music/MediaPlayer.h"
#include "sound/output/AudioOutput.h"
#include "sound/output/FluidSynthSequencer.h"
#include "sound/output/MidiSynth.h"
#include "sound/output/StereoVolume.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kippamoo::test {
namespace {

using sound::output::AudioOutput;

// A short note, then a rest long enough for it to die away, so each tune's
// start stands out in the sound.
constexpr double NoteSeconds = 0.15;
constexpr double TuneSeconds = 0.4;
constexpr int Window = 256; // frames: long enough to span a zero crossing of any note
constexpr int NoteLevel = 1000; // a note at full volume peaks near 5000

// Where a tune's note begins: a loud window after at least two that are not,
// the fading tail of the last note included. Every tune's note is the same
// sound, so the start is found with the same delay in each.
std::vector<qint64> soundStarts(const StereoSound& sound)
{
    std::vector<qint64> starts;
    int quietWindows = 2;
    for (qint64 from = 0; from + Window <= sound.frames(); from += Window) {
        if (sound.peak(from, from + Window) > NoteLevel) {
            if (quietWindows >= 2)
                starts.push_back(*sound.firstLoud(from, from + Window, NoteLevel));
            quietWindows = 0;
        } else {
            ++quietWindows;
        }
    }
    return starts;
}

TEST(MusicChain, TheNextTuneStartsWithinAFewHundredthsOfASecondOfTheLastOnesEnd)
{
    TemporaryWorkingDirectory directory;
    RecordingMessageBoxes messageBoxes;
    DiskAudioCapture capture;
    AudioOutput output;
    ASSERT_TRUE(output.isOpen()) << output.failureReason().toStdString();
    sound::output::StereoVolume volume(true, 0xFFFFFFFF);
    auto sequencer = std::make_unique<sound::output::FluidSynthSequencer>(output, volume);
    ASSERT_NE(sequencer->synth(), nullptr);
    ASSERT_EQ(sequencer->synth()->waitUntilLoaded(), QString()); // the changes are measured, not the start

    sound::MediaPlayer player(std::move(sequencer));
    SeededRandom random;
    const auto& tunes = sound::BackgroundMusic::defaultTunes();
    sound::BackgroundMusic music(player, random, tunes, [] { return true; }, [&tunes](const QString& name) {
        const auto index = std::find(tunes.begin(), tunes.end(), name) - tunes.begin();
        return heldNoteTune(NoteSeconds, 19, 60 + int(index), TuneSeconds - NoteSeconds);
    });
    QObject::connect(&player, &sound::MediaPlayer::Notify, [&music] { music.MediaPlayer1Notify(); });

    music.PlayTune(QStringLiteral("SUZ"));
    const bool threeTunes = capture.waitUntil(
        [](const StereoSound& sound) { return soundStarts(sound).size() >= 3; }, 4 * TuneSeconds + 1.0);
    player.close();
    ASSERT_TRUE(threeTunes) << "started: " << soundStarts(capture.sound()).size();
    EXPECT_TRUE(messageBoxes.shown.isEmpty()) << messageBoxes.shown.join(QLatin1Char('\n')).toStdString();

    const std::vector<qint64> starts = soundStarts(capture.sound());
    const auto tuneFrames = qint64(TuneSeconds * AudioOutput::SampleRate);
    for (size_t next = 1; next < 3; ++next) {
        const qint64 gap = starts[next] - (starts[next - 1] + tuneFrames);
        const double milliseconds = 1000.0 * double(gap) / AudioOutput::SampleRate;
        EXPECT_GE(gap, -Window) << "tune " << next + 1 << " began " << -milliseconds << " ms before the last one ended";
        EXPECT_LT(gap, qint64(0.3 * AudioOutput::SampleRate)) << "a break of " << milliseconds << " ms";
    }
}

} // namespace
} // namespace kippamoo::test
