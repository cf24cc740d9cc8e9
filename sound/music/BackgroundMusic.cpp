#include "BackgroundMusic.h"

#include "TuneFile.h"

#include "MediaPlayer.h"

#include "platform/RandomGenerator.h"
#include "platform/Resources.h"
#include "sound/Tunes.h"

#include <algorithm>

namespace kippamoo::sound {

const BackgroundMusic::TuneTable& BackgroundMusic::defaultTunes()
{
    static const TuneTable tunes = [] {
        TuneTable names;
        std::transform(tuneNames.begin(), tuneNames.end(), names.begin(),
                       [](const char* name) { return QString::fromLatin1(name); });
        return names;
    }();
    return tunes;
}

BackgroundMusic::BackgroundMusic(MediaPlayer& player, platform::RandomGenerator& random,
                                 const TuneTable& tunes, std::function<bool()> soundOn, TuneSource source)
    : m_player(player), m_random(random), m_tunes(tunes), m_soundOn(std::move(soundOn)), m_source(std::move(source))
{
    if (!m_source) {
        m_source = [](const QString& name) { return platform::resources::load(QStringLiteral("RCDATA"), name); };
    }
}

BackgroundMusic::~BackgroundMusic() = default;

void BackgroundMusic::PlayTune(const QString& name)
{
    m_tuneFile.write(m_source(name));
    m_lastTune = name;
    m_player.setFileName(m_tuneFile.path());
    m_player.open();
    m_player.play();
}

void BackgroundMusic::restartTune()
{
    m_player.close();
    if (!m_lastTune.isEmpty()) {
        m_tuneFile.write(m_source(m_lastTune));
        m_player.setFileName(m_tuneFile.path());
    }
    m_player.open();
    m_player.play();
}

void BackgroundMusic::MediaPlayer1Notify()
{
    if (m_player.isStopped()) {
        m_player.close();
        if (m_soundOn())
            PlayTune(chooseTune());
    }
    m_player.requestNotify();
}

QString BackgroundMusic::chooseTune()
{
    return m_tunes[size_t(m_random.next(int(m_tunes.size())))];
}

bool BackgroundMusic::removeTuneFile()
{
    return m_tuneFile.remove();
}

} // namespace kippamoo::sound
