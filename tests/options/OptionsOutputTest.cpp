// The options dialog's sliders on the real sound output, captured through
// SDL's disk audio driver: the music slider never changes the effects.
#include "tests/audio/DiskAudioCapture.h"
#include "tests/audio/WaveFixtures.h"

#include "options/OptionControls.h"
#include "options/Settings.h"
#include "options/volcontrl.h"

#include "sound/output/AudioOutput.h"
#include "sound/output/SdlEffectPlayer.h"
#include "sound/output/StereoVolume.h"

#include <gtest/gtest.h>

namespace kippamoo::test {
namespace {

using sound::output::AudioOutput;
using sound::output::StereoVolume;

constexpr int Level = 12000;
constexpr int Tolerance = 400;

TEST(OptionsOnTheSoundOutput, theMusicSliderLeavesTheEffectsAsLoudAsTheyWere)
{
    DiskAudioCapture capture; // first: it chooses the driver the output opens
    AudioOutput output;
    ASSERT_TRUE(output.isOpen()) << output.failureReason().toStdString();
    StereoVolume effectsVolume(true, platform::stereo::bothChannels(65535));
    StereoVolume musicVolume(true, platform::stereo::bothChannels(17535));
    sound::output::SdlEffectPlayer effects(output, effectsVolume, [](const QString&) {
        return std::optional<QByteArray>(constantPcmWave(22050, Level, 2.0));
    });
    options::Settings settings;
    options::TVolumeControl dialog(effectsVolume, musicVolume, settings);
    dialog.show(); // takes over the devices' volumes: the effects slider goes to the top

    const qint64 from = capture.frames();
    effects.play(QStringLiteral("HUM"));
    qint64 start = -1;
    ASSERT_TRUE(capture.waitUntil(
        [&](const StereoSound& sound) {
            start = sound.firstLoud(from).value_or(-1);
            return start >= 0;
        },
        1.0));

    auto measureAfter = [&](const std::function<void()>& change) {
        change();
        capture.waitFor(0.05);
        const qint64 begin = capture.frames() + 2048;
        capture.waitFor(0.15);
        return std::pair{begin, capture.frames()};
    };
    const auto before = measureAfter([] {});
    const auto musicSilent = measureAfter([&] { dialog.findChild<options::VolumeSlider*>("TrackBar2")->setValue(options::TVolumeControl::Silence); });
    const auto musicFull = measureAfter([&] { dialog.findChild<options::VolumeSlider*>("TrackBar2")->setValue(0); });
    const auto effectsHalf = measureAfter([&] { dialog.findChild<options::VolumeSlider*>("TrackBar1")->setValue(32768); });

    const StereoSound sound = capture.sound();
    for (const auto& [begin, end] : {before, musicSilent, musicFull})
        EXPECT_NEAR(sound.meanLeft(begin, end), Level, Tolerance);
    EXPECT_NEAR(sound.meanLeft(effectsHalf.first, effectsHalf.second), Level / 2, Tolerance / 2);
    EXPECT_EQ(musicVolume.volume(), platform::stereo::bothChannels(65535)); // the music slider did act
}

} // namespace
} // namespace kippamoo::test
