#pragma once

#include "TuneFile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

namespace kippamoo::platform {
class RandomGenerator;
}

namespace kippamoo::sound {

class MediaPlayer;

// The main window's music, free of widgets: while sound is on, random tunes
// play one after another, each copied from its "RCDATA" resource into the
// tune file and played from there by the music player.
class BackgroundMusic {
public:
    using TuneTable = std::array<QString, 8>;
    // Where a tune's bytes come from: the "RCDATA" resources, unless a test says otherwise.
    using TuneSource = std::function<QByteArray(const QString& name)>;

    // The eight tunes, in the order the random choice indexes them.
    static const TuneTable& defaultTunes();

    // `tunes` and `soundOn` are read each time a tune is chosen, so they may
    // refer to the main window's own settings.
    BackgroundMusic(MediaPlayer& player, platform::RandomGenerator& random, const TuneTable& tunes,
                    std::function<bool()> soundOn, TuneSource source = {});
    ~BackgroundMusic(); // removes the tune file
    BackgroundMusic(const BackgroundMusic&) = delete;
    BackgroundMusic& operator=(const BackgroundMusic&) = delete;

    // Writes the tune into the tune file and plays it. Errors (the file cannot
    // be written, the device cannot be opened) escape as platform::Error.
    void PlayTune(const QString& name);

    // The music player's notification: a play has ended, or a command asked
    // for news. A stopped player is closed and, while sound is on, followed by
    // a new random tune; then the next command is asked to report as well.
    void MediaPlayer1Notify();

    // The options' restart: the last tune written plays again from its start.
    // Its file is written again first, in case it went away with its folder.
    void restartTune();

    // One of the eight tunes at random; the one just played may come again.
    QString chooseTune();

    // Removes the tune file at exit; false when it had to be left behind.
    bool removeTuneFile();

private:
    MediaPlayer& m_player;
    platform::RandomGenerator& m_random;
    const TuneTable& m_tunes;
    std::function<bool()> m_soundOn;
    TuneSource m_source;
    TuneFile m_tuneFile;
    QString m_lastTune;
};

} // namespace kippamoo::sound
