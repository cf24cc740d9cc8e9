#pragma once

// The whole program with its real windows, on Qt's offscreen screen, in
// virtual time, run from a temporary working directory (it writes its tune
// file there).
#include "Program.h"
#include "memoryMatchu.h"

#include "platform/EffectPlayer.h"
#include "platform/OutputVolume.h"
#include "platform/SequencerDevice.h"

#include "support/SeededRandom.h"
#include "support/VirtualTime.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kippamoo::test {

// Moves into a new temporary directory for as long as it lives.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_directory.path()); }
    ~TemporaryWorkingDirectory() { QDir::setCurrent(m_previous); }
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    QString path() const { return m_directory.path(); }

private:
    QTemporaryDir m_directory;
    QString m_previous;
};

struct RunningProgram {
    explicit RunningProgram(std::unique_ptr<platform::SequencerDevice> musicDevice =
                                std::make_unique<platform::SilentSequencer>(),
                            platform::OutputVolume* effectsDevice = nullptr,
                            platform::OutputVolume* musicVolumeDevice = nullptr)
        : program({time, random, effects, std::move(musicDevice),
                   effectsDevice ? *effectsDevice : noEffectsVolume,
                   musicVolumeDevice ? *musicVolumeDevice : noMusicVolume})
    {
    }

    void start()
    {
        program.start();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu()));
    }

    app::TMainForm& menu() { return program.mainForm(); }

    TemporaryWorkingDirectory workingDirectory;
    VirtualTime time;
    SeededRandom random;
    platform::SilentEffectPlayer effects;
    platform::NoVolumeControl noEffectsVolume, noMusicVolume;
    app::Program program;
};

} // namespace kippamoo::test
