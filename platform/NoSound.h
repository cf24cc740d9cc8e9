#pragma once

#include "EffectPlayer.h"
#include "OutputVolume.h"

namespace kippamoo::platform {

// Effects that make no sound.
class SilentEffectPlayer final : public EffectPlayer {
public:
    void play(SoundEffect) override {}
};

// An output with no volume to read or set.
class NoVolumeControl final : public OutputVolume {
public:
    bool hasVolumeControl() const override { return false; }
    std::optional<quint32> volume() const override { return std::nullopt; }
    bool setVolume(quint32) override { return false; }
};

} // namespace kippamoo::platform
