// The effect recipes, the synthesis and the Microsoft ADPCM encoder.
#include "MsAdpcm.h"
#include "RecipeReader.h"
#include "Synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace kippamoo::soundgen;

const std::string header = "format pcm16\nrate 8000\nsamples 8000\n";

struct Mistake {
    const char* what;
    std::string recipe;
    std::string message;
};

class RecipeMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(RecipeMistake, isReportedWithItsLine)
{
    try {
        readRecipe(GetParam().recipe, "test.sound");
        FAIL() << "no error for: " << GetParam().what;
    } catch (const RecipeError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipeMistake,
    ::testing::Values(
        Mistake{"a peak at full scale", header + "peak 0\n", "test.sound:4: the peak must be below 0 dB"},
        Mistake{"a voice running past the end", header + "voice at 0.5 for 0.6 pitch 440\npartial 1 level 1\n",
                "test.sound:4: the voice must start and end within"},
        Mistake{"a partial above half the sample rate", header + "voice at 0 for 0.5 pitch 1000\npartial 5 level 1\n",
                "above half the sample rate"},
        Mistake{"a partial with no voice", header + "partial 1 level 1\n", "a partial must follow a voice"},
        Mistake{"a voice without partials", header + "voice at 0 for 0.5 pitch 440\n", "this voice has no partial"},
        Mistake{"attack and release longer than the voice",
                header + "voice at 0 for 0.1 pitch 440 attack 0.08 release 0.08\npartial 1 level 1\n",
                "attack and release must be positive and fit"},
        Mistake{"an unknown format", "format mp3\n", "test.sound:1: unknown format \"mp3\""},
        Mistake{"a word that means nothing", header + "voice at 0 for 0.5 pitch 440 loud\npartial 1 level 1\n",
                "unknown voice setting \"loud\""}),
    [](const auto& tested) {
        std::string name = tested.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(Synthesis, startsAndEndsInSilenceAndPeaksAtTheRecipesLevel)
{
    const Recipe recipe = readRecipe(header + "peak -6\nvoice at 0 for 1 pitch 440 attack 0.01 release 0.05\n"
                                              "partial 1 level 1\npartial 2 level 0.5 decay 0.2\n",
                                     "test.sound");
    const auto samples = synthesize(recipe);
    ASSERT_EQ(samples.size(), 8000u);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_LE(std::abs(samples.back()), 40);
    int peak = 0;
    for (auto sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    EXPECT_EQ(peak, int(std::lround(std::pow(10.0, -6.0 / 20) * 32767)));
}

std::vector<std::int16_t> sine(std::size_t count, double frequency, double rate, double amplitude)
{
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = std::int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * frequency * double(i) / rate)));
    return samples;
}

TEST(MsAdpcm, fillsWholeBlocksAndFollowsTheSignal)
{
    const auto samples = sine(1234, 440, 11025, 20000);
    const auto data = msadpcm::encode(samples);
    EXPECT_EQ(data.size(), 3u * msadpcm::blockAlign) << "1234 samples need three blocks of 500";
    const auto decoded = msadpcm::decode(data, samples.size());
    ASSERT_EQ(decoded.size(), samples.size());
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        signal += double(samples[i]) * samples[i];
        noise += (double(samples[i]) - decoded[i]) * (double(samples[i]) - decoded[i]);
    }
    EXPECT_GT(10 * std::log10(signal / noise), 20.0) << "signal-to-noise in dB";
    for (std::size_t block = 0; block < 3; ++block) { // each block starts from two exact samples
        EXPECT_EQ(decoded[block * 500], samples[std::min(block * 500, samples.size() - 1)]);
        EXPECT_LT(int(data[block * msadpcm::blockAlign]), 7) << "a standard predictor";
    }
}

} // namespace
