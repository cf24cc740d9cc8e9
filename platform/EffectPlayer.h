#pragma once

#include <QString>

namespace kippamoo::platform {

// Plays the program's short "WAVE" effects by resource name, in the background:
// play() returns at once, and a new effect cuts off the one still sounding.
class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;
    virtual void play(const QString& name) = 0;
};

// For machines with no sound output: plays nothing.
class SilentEffectPlayer final : public EffectPlayer {
public:
    void play(const QString&) override {}
};

} // namespace kippamoo::platform
