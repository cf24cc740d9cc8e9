#pragma once

#include "platform/NoSound.h"
#include "platform/SequencerDevice.h"

namespace kippamoo::test {

using platform::NoVolumeControl;
using platform::SilentEffectPlayer;

// A music device that opens anything and plays in silence, never reaching an end.
class SilentSequencer final : public platform::SequencerDevice {
public:
    void open(const QString& fileName) override { m_openedFile = fileName; }
    void play(std::function<void()>) override {}
    void stop() override {}
    void close() override {}

    // The tune file it was last asked to open.
    const QString& openedFile() const { return m_openedFile; }

private:
    QString m_openedFile;
};

} // namespace kippamoo::test
