// The three sound effects as the program carries them: complete RIFF WAVE
// files with exactly the fields the boards' sounds are specified with, that
// SDL decodes to their full length and that start and end in silence.
#include "EmbeddedEffects.h"
#include "RiffWave.h"

#include "platform/Resources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using kippamoo::platform::resources::load;
using namespace kippamoo::test;

const auto& effects = embeddedEffects;

class EmbeddedEffect : public ::testing::TestWithParam<EffectCase> {
protected:
    RiffWave wave() const
    {
        const auto wave = readRiffWave(load(QStringLiteral("WAVE"), QString::fromLatin1(GetParam().name)));
        if (!wave)
            ADD_FAILURE() << GetParam().name << " is not a RIFF WAVE file with fmt and data chunks";
        return wave.value_or(RiffWave{});
    }
};

TEST_P(EmbeddedEffect, isAMonoWaveFileWithItsFormatRateAndBits)
{
    const EffectCase& effect = GetParam();
    const QByteArray bytes = load(QStringLiteral("WAVE"), QString::fromLatin1(effect.name));
    const RiffWave file = wave();
    EXPECT_EQ(file.riffSize, std::uint32_t(bytes.size() - 8)) << "the RIFF size must cover the whole file";
    EXPECT_EQ(file.formatTag, effect.formatTag);
    EXPECT_EQ(file.channels, 1);
    EXPECT_EQ(file.sampleRate, effect.sampleRate);
    EXPECT_EQ(file.bitsPerSample, effect.bitsPerSample);
}

class PcmEffect : public EmbeddedEffect {};

TEST_P(PcmEffect, holdsExactlyItsSamples)
{
    const EffectCase& effect = GetParam();
    const RiffWave file = wave();
    EXPECT_EQ(file.blockAlign, 2);
    EXPECT_EQ(file.bytesPerSecond, effect.sampleRate * 2);
    EXPECT_EQ(std::uint32_t(file.data.size()), effect.samples * 2);
    EXPECT_FALSE(file.factSamples) << "a PCM file needs no fact chunk";
}

// SDL is what plays the effects; with the fact chunk honoured it must give
// back every sample, and the sound must neither start nor end with a jump
// (a click) nor touch full scale (clipping).
TEST_P(EmbeddedEffect, decodesToItsLengthWithoutClickOrClipping)
{
    const EffectCase& effect = GetParam();
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    const QByteArray bytes = load(QStringLiteral("WAVE"), QString::fromLatin1(effect.name));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1, &spec, &buffer, &length),
              nullptr)
        << SDL_GetError();
    const auto* samples = reinterpret_cast<const Sint16*>(buffer);
    const std::size_t count = length / 2;

    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.freq, int(effect.sampleRate));
    EXPECT_EQ(count, effect.samples);
    if (count > 0) {
        const int quiet = 32768 / 100;
        EXPECT_LE(std::abs(samples[0]), quiet) << "the effect starts with a click";
        EXPECT_LE(std::abs(samples[count - 1]), quiet) << "the effect ends with a click";
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_LT(peak, 32767 * 99 / 100) << "the effect reaches full scale: it clips";
        EXPECT_GT(peak, 32767 / 5) << "the effect is too quiet to hear";
    }
    SDL_FreeWAV(buffer);
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Effects, EmbeddedEffect, ::testing::ValuesIn(effects),
                         [](const auto& tested) { return std::string(tested.param.name); });
INSTANTIATE_TEST_SUITE_P(Effects, PcmEffect, ::testing::Values(effects[0], effects[1]),
                         [](const auto& tested) { return std::string(tested.param.name); });

// "DONE" is Microsoft ADPCM: 4-bit nibbles in 256-byte blocks of 500 samples,
// the seven standard predictor pairs, and a fact chunk with the true count.
class AdpcmEffect : public ::testing::Test {
protected:
    RiffWave done = readRiffWave(load(QStringLiteral("WAVE"), QStringLiteral("DONE"))).value_or(RiffWave{});
};

TEST_F(AdpcmEffect, declaresBlocksOf500SamplesAndTheSevenStandardCoefficients)
{
    EXPECT_EQ(done.blockAlign, 256);
    EXPECT_EQ(done.bytesPerSecond, 11025u * 256 / 500);
    ASSERT_EQ(done.formatExtra.size(), 2 + 32) << "cbSize and 32 extra bytes";
    EXPECT_EQ(littleEndian16(done.formatExtra, 0), 32) << "cbSize";
    EXPECT_EQ(littleEndian16(done.formatExtra, 2), 500) << "samples per block";
    ASSERT_EQ(littleEndian16(done.formatExtra, 4), 7) << "number of coefficient pairs";
    const std::array<std::pair<int, int>, 7> standard{
        {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(std::int16_t(littleEndian16(done.formatExtra, 6 + 4 * i)), standard[std::size_t(i)].first) << i;
        EXPECT_EQ(std::int16_t(littleEndian16(done.formatExtra, 8 + 4 * i)), standard[std::size_t(i)].second) << i;
    }
}

TEST_F(AdpcmEffect, factChunkAndDataAgreeOn31453Samples)
{
    ASSERT_TRUE(done.factSamples);
    EXPECT_EQ(*done.factSamples, 31453u);
    // 62 full blocks and a 63rd holding the last 453 samples, filled up to its
    // 256 bytes: SDL drops a block that is cut short.
    EXPECT_EQ(done.data.size(), 63 * 256);
}

TEST_F(AdpcmEffect, everyBlockHeaderNamesAStandardPredictorAndAValidStep)
{
    ASSERT_FALSE(done.data.isEmpty());
    for (int at = 0; at < done.data.size(); at += 256) {
        ASSERT_LE(at + 7, done.data.size()) << "a block too short for its header at byte " << at;
        EXPECT_LT(std::uint8_t(done.data[at]), 7) << "predictor index of the block at byte " << at;
        EXPECT_GE(std::int16_t(littleEndian16(done.data, at + 1)), 16) << "initial step of the block at byte " << at;
    }
}

} // namespace
