#pragma once

#include "boards/engine/GameHost.h"
#include "options/Settings.h"
#include "platform/MessageBoxes.h"

#include <memory>

namespace kippamoo::platform {
class EffectPlayer;
class RandomGenerator;
class SequencerDevice;
} // namespace kippamoo::platform

namespace kippamoo::sound {
class BackgroundMusic;
class MediaPlayer;
} // namespace kippamoo::sound

namespace kippamoo::app {

// What the windows share besides themselves: the settings the options dialog
// edits, the effects, and the background music with its player. The boards
// reach all of it as their GameHost.
class GameServices final : public boards::GameHost {
public:
    GameServices(platform::EffectPlayer& effects, std::unique_ptr<platform::SequencerDevice> musicDevice,
                 platform::RandomGenerator& random);
    ~GameServices() override;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    options::Settings settings;
    // The music's faults, each said once a run.
    platform::ReportedErrors musicErrors;

    sound::MediaPlayer& player() { return *m_player; }
    sound::BackgroundMusic& music() { return *m_music; }

    // GameHost
    bool soundOn() const override { return settings.SoundOn; }
    bool countdownOn() const override { return settings.CountdownOn; }
    int countdownSeconds() const override { return settings.CountdownSeconds; }
    void PlayEffect(platform::SoundEffect effect) override;
    void stopMusic() override;

private:
    platform::EffectPlayer& m_effects;
    std::unique_ptr<sound::MediaPlayer> m_player; // MediaPlayer1
    std::unique_ptr<sound::BackgroundMusic> m_music;
};

} // namespace kippamoo::app
