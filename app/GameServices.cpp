#include "GameServices.h"

#include "platform/EffectPlayer.h"
#include "sound/music/BackgroundMusic.h"
#include "sound/music/MediaPlayer.h"

namespace kippamoo::app {

GameServices::GameServices(platform::EffectPlayer& effects, std::unique_ptr<platform::SequencerDevice> musicDevice,
                           platform::RandomGenerator& random)
    : m_effects(effects),
      m_player(std::make_unique<sound::MediaPlayer>(std::move(musicDevice))),
      m_music(std::make_unique<sound::BackgroundMusic>(*m_player, random, sound::BackgroundMusic::defaultTunes(),
                                                       [this] { return settings.SoundOn; }))
{
    m_player->setObjectName(QStringLiteral("MediaPlayer1"));
    // A tune's end, or the news a command asked for, goes to the music, which
    // starts the next tune while sound is on.
    QObject::connect(m_player.get(), &sound::MediaPlayer::Notify, m_player.get(),
                     [this] { musicErrors.runHandler([this] { m_music->MediaPlayer1Notify(); }); });
}

GameServices::~GameServices() = default;

void GameServices::PlayEffect(platform::SoundEffect effect)
{
    m_effects.play(effect);
}

void GameServices::stopMusic()
{
    m_player->stop();
}

} // namespace kippamoo::app
