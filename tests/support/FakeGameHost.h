#pragma once

#include "engine/GameHost.h"

#include <QStringList>

namespace kippamoo::test {

// The shared settings as plain values, and a log of the sounds asked for.
class FakeGameHost final : public boards::GameHost {
public:
    bool SoundOn = true;
    bool CountdownOn = false;
    int CountdownSeconds = 30;
    QStringList sounds; // "XLO", "BWOP", "DONE" and "stop music", in order

    bool soundOn() const override { return SoundOn; }
    bool countdownOn() const override { return CountdownOn; }
    int countdownSeconds() const override { return CountdownSeconds; }
    void PlayEffect(const QString& name) override { sounds.append(name); }
    void stopMusic() override { sounds.append(QStringLiteral("stop music")); }
};

} // namespace kippamoo::test
