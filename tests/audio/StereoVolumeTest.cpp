// The volume devices: the 32-bit stereo value, and how it scales the sound.
#include "sound/output/StereoVolume.h"

#include <gtest/gtest.h>

#include <vector>

namespace kippamoo::test {
namespace {

using sound::output::StereoVolume;
namespace stereo = platform::stereo;

TEST(StereoVolume, WithoutOutputThereIsNoVolumeToReadOrSet)
{
    StereoVolume volume(false, stereo::bothChannels(32768));
    EXPECT_FALSE(volume.hasVolumeControl());
    EXPECT_EQ(volume.volume(), std::nullopt);
    EXPECT_FALSE(volume.setVolume(0));
}

TEST(StereoVolume, KeepsTheLeftAndRightHalvesApart)
{
    StereoVolume volume(true, stereo::bothChannels(17535));
    EXPECT_EQ(volume.volume(), 0x447F447Fu);
    EXPECT_TRUE(volume.setVolume(stereo::volume(65535, 0)));
    ASSERT_TRUE(volume.volume().has_value());
    EXPECT_EQ(stereo::left(*volume.volume()), 65535);
    EXPECT_EQ(stereo::right(*volume.volume()), 0);
}

struct ScalingCase {
    const char* name;
    quint32 volume;
    std::vector<qint16> samples;  // left, right, left, right...
    std::vector<qint16> expected;
};

void PrintTo(const ScalingCase& scaling, std::ostream* out)
{
    *out << scaling.name;
}

class SixteenBitScaling : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(SixteenBitScaling, ScalesEachChannelByItsHalf)
{
    const ScalingCase& scaling = GetParam();
    StereoVolume volume(true, scaling.volume);
    std::vector<qint16> samples = scaling.samples;
    volume.apply(samples.data(), int(samples.size() / 2));
    EXPECT_EQ(samples, scaling.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, SixteenBitScaling,
    ::testing::Values(
        ScalingCase{"FullLeavesTheSoundAlone", 0xFFFFFFFF, {32767, -32768, 1000, -1}, {32767, -32768, 1000, -1}},
        ScalingCase{"ZeroSilences", 0, {32767, -32768, 1000, -1}, {0, 0, 0, 0}},
        ScalingCase{"HalfLeftQuarterRight", stereo::volume(32768, 16384), {10000, 10000, -20000, -20000},
                    {5000, 2500, -10000, -5000}},
        ScalingCase{"RightOnly", stereo::volume(0, 65535), {12345, 12345}, {0, 12345}}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

struct FloatCase {
    const char* name;
    quint32 volume;
    std::vector<float> samples;
    std::vector<qint16> expected;
};

void PrintTo(const FloatCase& scaling, std::ostream* out)
{
    *out << scaling.name;
}

class SynthesizerScaling : public ::testing::TestWithParam<FloatCase> {};

TEST_P(SynthesizerScaling, ConvertsToSixteenBitsAndClipsWhatIsTooLoud)
{
    const FloatCase& scaling = GetParam();
    StereoVolume volume(true, scaling.volume);
    std::vector<qint16> out(scaling.samples.size());
    volume.apply(scaling.samples.data(), out.data(), int(out.size() / 2));
    EXPECT_EQ(out, scaling.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, SynthesizerScaling,
    ::testing::Values(FloatCase{"FullScale", 0xFFFFFFFF, {1.0f, -1.0f, 0.5f, -0.25f}, {32767, -32767, 16384, -8192}},
                      FloatCase{"TooLoudIsClipped", 0xFFFFFFFF, {1.5f, -1.5f}, {32767, -32768}},
                      FloatCase{"ScaledBeforeClipping", stereo::bothChannels(32768), {1.5f, -1.5f}, {24576, -24576}},
                      FloatCase{"LeftAndRightApart", stereo::volume(65535, 0), {0.5f, 0.5f}, {16384, 0}}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

} // namespace
} // namespace kippamoo::test
