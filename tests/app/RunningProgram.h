#pragma once

// The whole program with its real windows, on Qt's offscreen screen, in
// virtual time, run from a temporary working directory (it writes its tune
// file there).
#include "app/Program.h"
#include "app/memoryMatchu.h"
#include "options/Settings.h"

#include "platform/EffectPlayer.h"
#include "platform/OutputVolume.h"
#include "platform/SequencerDevice.h"

#include "tests/support/SeededRandom.h"
#include "tests/support/SilentSound.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/VirtualTime.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kippamoo::test {

struct RunningProgram {
    explicit RunningProgram(std::unique_ptr<platform::SequencerDevice> musicDevice =
                                std::make_unique<SilentSequencer>(),
                            platform::OutputVolume* effectsDevice = nullptr,
                            platform::OutputVolume* musicVolumeDevice = nullptr)
        : program({time, random, effects, std::move(musicDevice),
                   effectsDevice ? *effectsDevice : noEffectsVolume,
                   musicVolumeDevice ? *musicVolumeDevice : noMusicVolume})
    {
    }

    // Shows the menu and lets the start finish: the other windows are made
    // and the first tune starts once the menu has painted.
    void start()
    {
        program.start();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu()));
        EXPECT_TRUE(QTest::qWaitFor([this] { return program.windowsMade(); }));
    }

    app::TMainForm& menu() { return program.mainForm(); }

    TemporaryWorkingDirectory workingDirectory;
    VirtualTime time;
    SeededRandom random;
    SilentEffectPlayer effects;
    NoVolumeControl noEffectsVolume, noMusicVolume;
    app::Program program;
};

} // namespace kippamoo::test
