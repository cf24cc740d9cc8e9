// The synthesizer rendered directly, block by block, as SDL's audio thread
// does: timing follows the rendered samples, so these tests are exact and
// never wait on the clock.
#include "MidiFixtures.h"
#include "SoundAnalysis.h"
#include "tests/support/QtPrinting.h"

#include "sound/output/AudioOutput.h"
#include "sound/output/MidiSynth.h"
#include "sound/output/SoundFont.h"
#include "sound/output/StereoVolume.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kippamoo::test {
namespace {

using sound::output::AudioOutput;
using sound::output::MidiSynth;
using sound::output::StereoVolume;
using namespace Qt::StringLiterals;
namespace stereo = platform::stereo;

constexpr int Block = 512;
constexpr quint32 FullVolume = 0xFFFFFFFF;

qint64 framesIn(double seconds)
{
    return qint64(seconds * AudioOutput::SampleRate);
}

// Renders a synthesizer into memory and notes when it reported a tune's end.
class Recorder {
public:
    explicit Recorder(MidiSynth& synth) : m_synth(synth) {}

    std::function<void()> finished()
    {
        return [this] { ++m_finishedCalls; };
    }

    void render(double seconds) { renderFrames(framesIn(seconds)); }

    void renderFrames(qint64 frames)
    {
        std::vector<qint16>& samples = m_sound.samples();
        for (qint64 done = 0; done < frames; done += Block) {
            const size_t start = samples.size();
            samples.resize(start + 2 * Block);
            m_synth.render(samples.data() + start, Block);
            if (m_finishedCalls > 0 && !m_finishedAt)
                m_finishedAt = m_sound.frames();
        }
    }

    // Renders until the tune reports its end, or `limit` seconds have gone.
    void renderUntilFinished(double limit = 5.0)
    {
        for (qint64 frames = 0; !m_finishedAt && frames < framesIn(limit); frames += Block)
            renderFrames(Block);
    }

    const StereoSound& sound() const { return m_sound; }
    int finishedCalls() const { return m_finishedCalls; }
    // The frame count at the end of the block in which the end was reported.
    std::optional<qint64> finishedAt() const { return m_finishedAt; }

private:
    MidiSynth& m_synth;
    StereoSound m_sound;
    int m_finishedCalls = 0;
    std::optional<qint64> m_finishedAt;
};

// The largest gap between the loudness of two renderings, window by window. The
// synthesizer's chorus and reverb keep their own phase from one tune to the next,
// so the same tune rendered twice drifts apart sample by sample (by about 5 % of
// its loudness) while the loudness over time, which a program, a volume or a held
// pedal would change, stays the same.
double largestLoudnessGap(const StereoSound& one, const StereoSound& other)
{
    constexpr qint64 Window = AudioOutput::SampleRate / 40;
    double largest = 0;
    for (qint64 from = 0; from + Window <= one.frames(); from += Window)
        largest = std::max(largest, std::abs(one.rmsLeft(from, from + Window) - other.rmsLeft(from, from + Window)));
    return largest;
}

QString installedSoundFont()
{
    return sound::output::findSoundFont(sound::output::debianSoundFontPaths());
}

// One synthesizer for the suite: the sound font loads once.
class MidiSynthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_volume = std::make_unique<StereoVolume>(true, FullVolume);
        s_synth = std::make_unique<MidiSynth>(installedSoundFont(), *s_volume);
        ASSERT_EQ(s_synth->waitUntilLoaded(), QString());
    }
    static void TearDownTestSuite()
    {
        s_synth.reset();
        s_volume.reset();
    }

    void SetUp() override
    {
        ASSERT_FALSE(installedSoundFont().isEmpty()) << "Install the Debian package timgm6mb-soundfont";
        s_volume->setVolume(FullVolume);
    }
    void TearDown() override { synth().close(); }

    MidiSynth& synth() { return *s_synth; }
    StereoVolume& volume() { return *s_volume; }

    // The tune rendered from its start on a freshly closed synthesizer.
    StereoSound renderWhole(const QByteArray& tune, double seconds)
    {
        Recorder recorder(synth());
        synth().load(tune);
        synth().play(recorder.finished());
        recorder.render(seconds);
        synth().close();
        return recorder.sound();
    }

    static inline std::unique_ptr<StereoVolume> s_volume;
    static inline std::unique_ptr<MidiSynth> s_synth;
};

struct TimedTune {
    const char* name;
    QByteArray tune;
    double seconds;
};

void PrintTo(const TimedTune& timed, std::ostream* out)
{
    *out << timed.name;
}

class TuneEnd : public MidiSynthTest, public ::testing::WithParamInterface<TimedTune> {};

// The next tune can only follow at once if the end is reported when the last
// event sounds, not seconds later when the voices have died away.
TEST_P(TuneEnd, IsReportedInTheBlockThatHoldsTheLastEvent)
{
    const TimedTune& timed = GetParam();
    Recorder recorder(synth());
    synth().load(timed.tune);
    synth().play(recorder.finished());
    recorder.renderUntilFinished();
    recorder.render(1.0); // a finished tune reports only once

    ASSERT_TRUE(recorder.finishedAt().has_value());
    EXPECT_GE(*recorder.finishedAt(), framesIn(timed.seconds));
    EXPECT_LE(*recorder.finishedAt(), framesIn(timed.seconds) + Block);
    EXPECT_EQ(recorder.finishedCalls(), 1);
    EXPECT_TRUE(recorder.sound().firstLoud(0, framesIn(0.05)).has_value()) << "the note starts with the tune";
}

INSTANTIATE_TEST_SUITE_P(
    Tunes, TuneEnd,
    ::testing::Values(
        TimedTune{"HeldNote", heldNoteTune(0.5), 0.5},
        // At 60 beats a minute a quarter note lasts a second.
        TimedTune{"SlowTempoOnItsOwnTrack",
                  midiFile({MidiTrack().tempo(0, 1000000).endOfTrack().chunk(),
                            MidiTrack().noteOn(0, 0, 64).noteOff(TicksPerQuarter, 0, 64).endOfTrack().chunk()}),
                  1.0},
        TimedTune{"RestAfterTheLastNote",
                  midiFile({MidiTrack().noteOn(0, 0, 67).noteOff(TicksPerSecond / 4, 0, 67)
                                .endOfTrack(TicksPerSecond / 2).chunk()}),
                  0.75}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

TEST_F(MidiSynthTest, StopSilencesAtOnceAndPlayGoesOnFromThere)
{
    Recorder first(synth());
    synth().load(heldNoteTune(1.0, 19)); // a church organ: it sounds as long as it is held
    synth().play(first.finished());
    first.render(0.3);
    ASSERT_GT(first.sound().peak(), StereoSound::Loud);

    synth().stop();
    first.render(2.0); // well past where the tune would have ended
    EXPECT_EQ(first.sound().firstLoud(framesIn(0.3) + Block), std::nullopt);
    EXPECT_EQ(first.finishedCalls(), 0) << "a stopped play never reports an end";

    Recorder resumed(synth());
    synth().play(resumed.finished());
    resumed.renderUntilFinished();
    ASSERT_TRUE(resumed.finishedAt().has_value());
    EXPECT_NEAR(double(*resumed.finishedAt()), double(framesIn(0.7)), 2 * Block);
    EXPECT_GT(resumed.sound().peak(0, framesIn(0.5)), StereoSound::Loud);
    EXPECT_EQ(first.finishedCalls(), 0);
}

TEST_F(MidiSynthTest, CloseDropsTheTuneSoPlayHasNothingToPlay)
{
    Recorder recorder(synth());
    synth().load(heldNoteTune(0.2));
    synth().close();
    synth().play(recorder.finished());
    recorder.render(0.5);
    EXPECT_EQ(recorder.sound().peak(), 0);
    EXPECT_EQ(recorder.finishedCalls(), 0);
}

// A tune that leaves the synthesizer changed (another instrument, a quiet
// channel, the sustain pedal down) must not colour the next one.
TEST_F(MidiSynthTest, CloseResetsTheSynthesizerForTheNextTune)
{
    const QByteArray plain = midiFile({MidiTrack().noteOn(0, 0, 60).noteOff(TicksPerSecond / 2, 0, 60).endOfTrack().chunk()});
    const StereoSound reference = renderWhole(plain, 0.6);

    const QByteArray changing = midiFile({MidiTrack()
                                              .program(0, 0, 40)
                                              .raw(0, QByteArray::fromHex("B00714")) // channel volume 20
                                              .raw(0, QByteArray::fromHex("B0407F")) // sustain pedal down
                                              .noteOn(0, 0, 72)
                                              .endOfTrack(TicksPerSecond / 4)
                                              .chunk()});
    Recorder recorder(synth());
    synth().load(changing);
    synth().play(recorder.finished());
    recorder.render(0.1); // stopped half-way, the note still held
    synth().close();

    const StereoSound after = renderWhole(plain, 0.6);
    ASSERT_EQ(after.frames(), reference.frames());
    ASSERT_GT(reference.rmsLeft(), 1000);
    // A program, a channel volume or a pedal left over from the last tune would
    // change the loudness by far more than a tenth.
    EXPECT_LT(largestLoudnessGap(after, reference) / reference.rmsLeft(), 0.1);
}

struct VolumeCase {
    const char* name;
    quint32 volume;
};

class MusicVolume : public MidiSynthTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MusicVolume, ScalesTheLeftAndRightChannelsApart)
{
    const QByteArray tune = heldNoteTune(0.4, 19);
    const StereoSound full = renderWhole(tune, 0.4);
    volume().setVolume(GetParam().volume);
    const StereoSound scaled = renderWhole(tune, 0.4);

    const double leftGain = stereo::left(GetParam().volume) / 65535.0;
    const double rightGain = stereo::right(GetParam().volume) / 65535.0;
    ASSERT_GT(full.rmsLeft(), 1000);
    ASSERT_GT(full.rmsRight(), 1000);
    // The remains of earlier tunes' reverberation blur the ratio a little.
    EXPECT_NEAR(scaled.rmsLeft() / full.rmsLeft(), leftGain, 0.03);
    EXPECT_NEAR(scaled.rmsRight() / full.rmsRight(), rightGain, 0.03);
    if (leftGain == 0) {
        EXPECT_EQ(scaled.rmsLeft(), 0.0);
    }
    if (rightGain == 0) {
        EXPECT_EQ(scaled.rmsRight(), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, MusicVolume,
                         ::testing::Values(VolumeCase{"Silence", 0},
                                           VolumeCase{"StartingVolume", stereo::bothChannels(65535 - 48000)},
                                           VolumeCase{"LeftLouderThanRight", stereo::volume(0xC000, 0x2000)},
                                           VolumeCase{"RightOnly", stereo::volume(0, 0xFFFF)}),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

TEST(MidiSynthLoading, APlayAskedForBeforeTheSoundFontIsInStartsWhenItIs)
{
    StereoVolume volume(true, FullVolume);
    MidiSynth synth(installedSoundFont(), volume);
    Recorder recorder(synth);
    synth.load(heldNoteTune(0.5));
    synth.play(recorder.finished());
    recorder.renderFrames(Block); // most likely still loading: silence, and the tune waits

    ASSERT_EQ(synth.waitUntilLoaded(), QString());
    const qint64 waited = recorder.sound().frames();
    recorder.renderUntilFinished();
    ASSERT_TRUE(recorder.finishedAt().has_value());
    // The whole tune sounds, from its first note: nothing was skipped while loading.
    const qint64 start = recorder.sound().firstLoud().value_or(-1);
    ASSERT_GE(start, 0);
    EXPECT_LE(start, waited + framesIn(0.02));
    EXPECT_GE(*recorder.finishedAt() - start, framesIn(0.5) - Block);
}

// An ending program lets its synthesizer go rather than wait for the sound
// font. Here the font is a pipe, whose loading waits until the test writes to
// it: letting go must return while it waits, and the loader then ends alone.
TEST(MidiSynthLoading, LetGoWhileTheSoundFontLoadsIsNotWaitedFor)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"font.sf2"_s);
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    StereoVolume volume(true, FullVolume);
    auto synth = std::make_unique<MidiSynth>(path, volume);
    synth->load(heldNoteTune(0.2));
    synth->play([] { ADD_FAILURE() << "a synthesizer let go finished a tune"; });

    MidiSynth::letGo(std::move(synth));

    QFile pipe(path);
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly));
    pipe.write("RIFF\4\0\0\0sfbk"_ba);
}

struct BrokenSoundFont {
    const char* name;
    QByteArray contents; // empty: no file at all
};

class UnusableSoundFont : public ::testing::TestWithParam<BrokenSoundFont> {};

TEST_P(UnusableSoundFont, IsReportedAndPlaysNothing)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("broken.sf2"));
    if (!GetParam().contents.isEmpty()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().contents);
    }
    StereoVolume volume(true, FullVolume);
    MidiSynth synth(path, volume);
    const QString error = synth.waitUntilLoaded();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(synth.loadError(), error);

    Recorder recorder(synth);
    synth.load(heldNoteTune(0.2));
    synth.play(recorder.finished());
    recorder.render(0.5);
    EXPECT_EQ(recorder.sound().peak(), 0);
    EXPECT_EQ(recorder.finishedCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableSoundFont,
                         ::testing::Values(BrokenSoundFont{"Missing", {}},
                                           BrokenSoundFont{"NotASoundFont", "RIFF\4\0\0\0sfbk"_ba}),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

} // namespace
} // namespace kippamoo::test
