// The sound as the program opens it: through its module, on first use, and as
// a silence that says why when the module cannot be loaded.
#include "MidiFixtures.h"
#include "ScopedEnvironment.h"
#include "tests/support/QtPrinting.h"

#include "platform/Error.h"
#include "sound/DeferredSoundSystem.h"
#include "sound/SoundModule.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace kippamoo::test {
namespace {

using platform::Error;
using platform::SoundEffect;
using sound::DeferredSoundSystem;
using sound::openSoundModule;
using sound::SoundServices;
using namespace Qt::StringLiterals;

QString tuneFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(u"tune.mid"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(heldNoteTune(0.2)) < 0)
        return {};
    return path;
}

TEST(SoundModule, OpensTheSoundOutputAndPlaysATune)
{
    const ScopedEnvironment driver("SDL_AUDIODRIVER", QByteArray("dummy"));
    QTemporaryDir dir;
    // Found by its path from the program's folder, not by the caller's search path.
    EXPECT_TRUE(QFileInfo(sound::soundModule::path()).isAbsolute());
    std::unique_ptr<SoundServices> sound = openSoundModule();

    EXPECT_TRUE(sound->effectsVolume().hasVolumeControl());
    EXPECT_TRUE(sound->musicVolume().setVolume(0x40004000));
    EXPECT_EQ(sound->musicVolume().volume(), 0x40004000u);
    EXPECT_NO_THROW(sound->sequencer().open(tuneFile(dir)));
    sound->sequencer().close();
}

TEST(SoundModule, ThatCannotBeLoadedLeavesASilenceThatSaysWhyWhenTheMusicOpens)
{
    QTemporaryDir dir;
    std::unique_ptr<SoundServices> sound = openSoundModule(dir.filePath(u"libkippamoo-no-such-module.so"_s));

    sound->effects().play(SoundEffect::Pair);
    EXPECT_FALSE(sound->effectsVolume().hasVolumeControl());
    EXPECT_FALSE(sound->musicVolume().setVolume(0x40004000));
    try {
        sound->sequencer().open(tuneFile(dir));
        ADD_FAILURE() << "a tune opened with no sound module";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().startsWith(u"No sound can be played: "_s)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(u"libkippamoo-no-such-module.so"_s)) << error.message().toStdString();
    }
}

// ----- Opening on first use

// Sound that only counts what was asked of it.
class CountingSound final : public SoundServices, platform::EffectPlayer, platform::SequencerDevice,
                            platform::OutputVolume {
public:
    platform::EffectPlayer& effects() override { return *this; }
    platform::SequencerDevice& sequencer() override { return *this; }
    platform::OutputVolume& effectsVolume() override { return *this; }
    platform::OutputVolume& musicVolume() override { return *this; }

    void play(SoundEffect) override { ++calls; }
    void open(const QString&) override { ++calls; }
    void play(std::function<void()>) override { ++calls; }
    void stop() override { ++calls; }
    void close() override { ++calls; }
    bool hasVolumeControl() const override { return true; }
    std::optional<quint32> volume() const override { return 0u; }
    bool setVolume(quint32) override { return true; }

    int calls = 0;
};

struct FirstUse {
    const char* name;
    std::function<void(DeferredSoundSystem&)> use;
    bool opensTheSound;
};

class DeferredSound : public ::testing::TestWithParam<FirstUse> {};

TEST_P(DeferredSound, OpensOnlyForWhatMustSound)
{
    int opened = 0;
    DeferredSoundSystem sound([&opened] {
        ++opened;
        return std::make_unique<CountingSound>();
    });
    EXPECT_EQ(opened, 0) << "made";

    GetParam().use(sound);
    GetParam().use(sound);
    EXPECT_EQ(opened, GetParam().opensTheSound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, DeferredSound,
    ::testing::Values(
        FirstUse{"HandingOutItsParts",
                 [](DeferredSoundSystem& sound) {
                     sound.effects();
                     sound.musicDevice();
                     sound.effectsVolume();
                     sound.musicVolume();
                 },
                 false},
        FirstUse{"StoppingAndClosingTheMusic",
                 [](DeferredSoundSystem& sound) {
                     auto music = sound.musicDevice();
                     music->stop();
                     music->close();
                 },
                 false},
        FirstUse{"PlayingAnEffect", [](DeferredSoundSystem& sound) { sound.effects().play(SoundEffect::Miss); }, true},
        FirstUse{"OpeningATune", [](DeferredSoundSystem& sound) { sound.musicDevice()->open(u"tune.mid"_s); }, true},
        FirstUse{"ReadingAVolume", [](DeferredSoundSystem& sound) { sound.musicVolume().volume(); }, true}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

} // namespace
} // namespace kippamoo::test
