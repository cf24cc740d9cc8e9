// The program's own effects and tunes, built into it, on the real decoder and
// synthesizer: each must play, and no tune may clip at full music volume.
#include "ScopedEnvironment.h"
#include "SoundAnalysis.h"

#include "platform/Resources.h"
#include "sound/music/BackgroundMusic.h"
#include "sound/output/AudioOutput.h"
#include "sound/output/MidiFileCheck.h"
#include "sound/output/MidiSynth.h"
#include "sound/output/SoundFont.h"
#include "sound/output/StereoVolume.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

namespace kippamoo::test {
namespace {

using sound::output::AudioOutput;

class ProgramTune : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite()
    {
        s_volume = std::make_unique<sound::output::StereoVolume>(true, 0xFFFFFFFF);
        s_synth = std::make_unique<sound::output::MidiSynth>(
            sound::output::findSoundFont(sound::output::debianSoundFontPaths()), *s_volume);
        ASSERT_EQ(s_synth->waitUntilLoaded(), QString());
    }
    static void TearDownTestSuite()
    {
        s_synth.reset();
        s_volume.reset();
    }

    static inline std::unique_ptr<sound::output::StereoVolume> s_volume;
    static inline std::unique_ptr<sound::output::MidiSynth> s_synth;
};

TEST_P(ProgramTune, PlaysToItsEndWithoutClippingAtFullVolume)
{
    const QByteArray tune = platform::resources::load(QStringLiteral("RCDATA"), GetParam());
    ASSERT_EQ(sound::output::problemWithMidiFile(tune), std::nullopt);

    constexpr int Block = 4096;
    constexpr qint64 Limit = 180LL * AudioOutput::SampleRate;
    bool finished = false;
    s_synth->load(tune);
    s_synth->play([&finished] { finished = true; });
    StereoSound sound;
    std::vector<qint16>& samples = sound.samples();
    while (!finished && sound.frames() < Limit) {
        const size_t start = samples.size();
        samples.resize(start + 2 * Block);
        s_synth->render(samples.data() + start, Block);
    }
    s_synth->close();

    EXPECT_TRUE(finished) << "no end within three minutes";
    EXPECT_GT(sound.rmsLeft(), 500.0);
    EXPECT_LT(sound.peak(), 32767) << "the loudest passage clips";
}

INSTANTIATE_TEST_SUITE_P(Tunes, ProgramTune, ::testing::ValuesIn(sound::BackgroundMusic::defaultTunes()),
                         [](const auto& testParam) { return testParam.param.toStdString(); });

class ProgramEffect : public ::testing::TestWithParam<QString> {};

TEST_P(ProgramEffect, DecodesIntoAShortSound)
{
    const ScopedEnvironment driver("SDL_AUDIODRIVER", QByteArray("dummy"));
    AudioOutput output;
    ASSERT_TRUE(output.isOpen()) << output.failureReason().toStdString();
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate"); // as the effect player decodes them
    const QByteArray wave = platform::resources::load(QStringLiteral("WAVE"), GetParam());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.constData(), int(wave.size())), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const double seconds = double(chunk->alen) / (4.0 * AudioOutput::SampleRate);
    Mix_FreeChunk(chunk);
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 5.0);
}

INSTANTIATE_TEST_SUITE_P(Effects, ProgramEffect,
                         ::testing::Values(QStringLiteral("XLO"), QStringLiteral("BWOP"), QStringLiteral("DONE")),
                         [](const auto& testParam) { return testParam.param.toStdString(); });

} // namespace
} // namespace kippamoo::test
