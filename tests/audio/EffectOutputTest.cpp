// The effects through the real SDL2_mixer path, captured by SDL's disk driver.
#include "DiskAudioCapture.h"
#include "WaveFixtures.h"

#include "sound/output/AudioOutput.h"
#include "sound/output/SdlEffectPlayer.h"
#include "sound/output/StereoVolume.h"

#include <gtest/gtest.h>

#include <map>

namespace kippamoo::test {
namespace {

using sound::output::AudioOutput;
using sound::output::SdlEffectPlayer;
using sound::output::StereoVolume;
using namespace Qt::StringLiterals;
namespace stereo = platform::stereo;

constexpr int LongLevel = 12000;  // "BWOP" here: one second at one level
constexpr int ShortLevel = 5000;  // "XLO": a third of a second
constexpr int AdpcmLevel = 8000;  // "DONE", Microsoft ADPCM
constexpr int Tolerance = 400;    // the resampler's ripple at the edges
// Past a level's edges, where the resampler rings.
constexpr qint64 Settle = 256;

std::map<QString, QByteArray> effectFiles()
{
    return {
        {QStringLiteral("BWOP"), constantPcmWave(22050, LongLevel, 1.0)},
        {QStringLiteral("XLO"), constantPcmWave(22050, ShortLevel, 0.3)},
        {QStringLiteral("DONE"), constantAdpcmWave(11025, AdpcmLevel, 8)},
        {QStringLiteral("HUM"), constantPcmWave(22050, LongLevel, 2.0)},
        {QStringLiteral("BROKEN"), "RIFF\x10\0\0\0WAVEjunk but no format"_ba},
    };
}

class EffectOutput : public ::testing::Test {
protected:
    EffectOutput()
        : m_effects(m_output, m_volume, [this](const QString& name) -> std::optional<QByteArray> {
              ++m_loads[name];
              const auto files = effectFiles();
              const auto found = files.find(name);
              return found == files.end() ? std::nullopt : std::optional(found->second);
          })
    {
    }

    void SetUp() override { ASSERT_TRUE(m_output.isOpen()) << m_output.failureReason().toStdString(); }

    // Plays an effect and waits until it is heard.
    qint64 playAndHear(const QString& name)
    {
        const qint64 from = m_capture.frames();
        m_effects.play(name);
        qint64 start = -1;
        m_capture.waitUntil(
            [&](const StereoSound& sound) {
                start = sound.firstLoud(from).value_or(-1);
                return start >= 0;
            },
            1.0);
        return start;
    }

    DiskAudioCapture m_capture; // first: it chooses the driver the output opens
    AudioOutput m_output;
    StereoVolume m_volume{true, 0xFFFFFFFF};
    std::map<QString, int> m_loads;
    SdlEffectPlayer m_effects;
};

struct EffectCase {
    const char* name;
    QString effect;
    std::optional<int> level; // none: the default tone
};

void PrintTo(const EffectCase& effect, std::ostream* out)
{
    *out << effect.name;
}

class EffectSound : public EffectOutput, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectSound, IsHeardAsItsWaveFileHoldsIt)
{
    const qint64 start = playAndHear(GetParam().effect);
    ASSERT_GE(start, 0) << "nothing was heard";
    m_capture.waitFor(0.2);
    const StereoSound sound = m_capture.sound();
    const qint64 from = start + Settle;
    const qint64 to = start + 4000;
    if (const auto level = GetParam().level) {
        EXPECT_NEAR(sound.meanLeft(from, to), *level, Tolerance);
        EXPECT_NEAR(sound.meanRight(from, to), *level, Tolerance);
    } else {
        // A soft tone: it swings about zero, well under full scale.
        EXPECT_NEAR(sound.meanLeft(from, to), 0.0, 200.0);
        EXPECT_GT(sound.peak(from, to), 1000);
        EXPECT_LT(sound.peak(from, to), 16000);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectSound,
                         ::testing::Values(EffectCase{"Pcm", QStringLiteral("BWOP"), LongLevel},
                                           EffectCase{"MicrosoftAdpcm", QStringLiteral("DONE"), AdpcmLevel},
                                           EffectCase{"NoSuchResource", QStringLiteral("NOSUCH"), std::nullopt},
                                           EffectCase{"DamagedResource", QStringLiteral("BROKEN"), std::nullopt}),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

TEST_F(EffectOutput, ANewEffectCutsOffTheOneStillSounding)
{
    const qint64 longStart = playAndHear(QStringLiteral("BWOP"));
    ASSERT_GE(longStart, 0);
    m_capture.waitFor(0.1);
    m_effects.play(QStringLiteral("XLO")); // the long one still has most of a second to go
    m_capture.waitFor(0.6);

    const StereoSound sound = m_capture.sound();
    const auto shortStart = sound.firstAtLevel(ShortLevel, Tolerance, longStart + Settle);
    ASSERT_TRUE(shortStart.has_value()) << "the new effect was never heard on its own";
    EXPECT_NEAR(sound.meanLeft(longStart + Settle, *shortStart - Settle), LongLevel, Tolerance);
    // From there on only the new effect, then silence: never the two mixed.
    const qint64 shortEnd = *shortStart + qint64(0.3 * AudioOutput::SampleRate);
    EXPECT_NEAR(sound.meanLeft(*shortStart + Settle, shortEnd - Settle), ShortLevel, Tolerance);
    EXPECT_LT(sound.peak(*shortStart + Settle, shortEnd - Settle), ShortLevel + Tolerance);
    EXPECT_EQ(sound.firstLoud(shortEnd + Settle), std::nullopt);
}

TEST_F(EffectOutput, EachEffectIsDecodedOnce)
{
    for (int i = 0; i < 3; ++i)
        m_effects.play(QStringLiteral("XLO"));
    m_effects.play(QStringLiteral("NOSUCH"));
    m_effects.play(QStringLiteral("NOSUCH"));
    EXPECT_EQ(m_loads[QStringLiteral("XLO")], 1);
    EXPECT_EQ(m_loads[QStringLiteral("NOSUCH")], 1);
}

TEST_F(EffectOutput, TheEffectsVolumeScalesLeftAndRightAndIgnoresTheMusicVolume)
{
    StereoVolume musicVolume(true, stereo::bothChannels(17535));
    const qint64 start = playAndHear(QStringLiteral("HUM"));
    ASSERT_GE(start, 0);

    // Each change takes effect within a buffer or two; measure well inside each stretch.
    struct Stretch {
        qint64 from;
        qint64 to;
    };
    auto measureAfter = [this](const std::function<void()>& change) {
        change();
        m_capture.waitFor(0.05);
        const qint64 from = m_capture.frames() + 2048;
        m_capture.waitFor(0.15);
        return Stretch{from, m_capture.frames()};
    };
    const Stretch full = measureAfter([] {});
    const Stretch musicSilenced = measureAfter([&] { musicVolume.setVolume(0); });
    const Stretch musicFull = measureAfter([&] { musicVolume.setVolume(0xFFFFFFFF); });
    const Stretch halfAndQuarter = measureAfter([&] { m_volume.setVolume(stereo::volume(32768, 16384)); });

    const StereoSound sound = m_capture.sound();
    ASSERT_LT(halfAndQuarter.to, start + qint64(2.0 * AudioOutput::SampleRate)) << "the effect ended too soon";
    for (const Stretch& stretch : {full, musicSilenced, musicFull}) {
        EXPECT_NEAR(sound.meanLeft(stretch.from, stretch.to), LongLevel, Tolerance);
        EXPECT_NEAR(sound.meanRight(stretch.from, stretch.to), LongLevel, Tolerance);
    }
    EXPECT_NEAR(sound.meanLeft(halfAndQuarter.from, halfAndQuarter.to), LongLevel / 2, Tolerance / 2);
    EXPECT_NEAR(sound.meanRight(halfAndQuarter.from, halfAndQuarter.to), LongLevel / 4, Tolerance / 4);
}

} // namespace
} // namespace kippamoo::test
