// The music's notification sequences, on a fake music device in virtual time:
// what the handler does after a tune ends, a board stops it, or the options
// dialog switches the sound off and on.
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/VirtualTime.h"

#include "platform/Error.h"
#include "platform/RandomGenerator.h"
#include "sound/music/BackgroundMusic.h"
#include "sound/music/MediaPlayer.h"
#include "sound/music/TuneFile.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace kippamoo::test {
namespace {

using sound::BackgroundMusic;

QByteArray tuneBytes(const QString& name)
{
    return "tune " + name.toLatin1();
}

// Records the commands it receives; its tune ends when the test says so.
// open() names the tune it finds in the file.
class FakeSequencer final : public platform::SequencerDevice {
public:
    explicit FakeSequencer(QStringList& log) : m_log(log) {}

    void open(const QString& fileName) override
    {
        if (!failure.isEmpty())
            throw platform::Error(failure);
        openedFile = fileName;
        QFile file(fileName);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("no file");
        m_log.append(QStringLiteral("open ") + QString::fromLatin1(bytes.mid(5)));
    }
    void play(std::function<void()> finished) override
    {
        m_log.append(QStringLiteral("play"));
        m_finished = std::move(finished);
    }
    void stop() override
    {
        m_log.append(QStringLiteral("stop"));
        m_finished = nullptr;
    }
    void close() override
    {
        m_log.append(QStringLiteral("close"));
        m_finished = nullptr;
    }

    void endTune()
    {
        if (auto finished = std::exchange(m_finished, nullptr))
            finished();
    }

    QString failure; // when set, open() fails with this text
    QString openedFile; // the tune file last opened

private:
    QStringList& m_log;
    std::function<void()> m_finished;
};

// Draws the numbers a case lists, so the tunes chosen are plain to read.
class ScriptedRandom final : public platform::RandomGenerator {
public:
    explicit ScriptedRandom(std::deque<int> draws) : m_draws(std::move(draws)) {}

    int next(int range) override
    {
        EXPECT_EQ(range, 8) << "a tune is drawn from all eight";
        if (m_draws.empty()) {
            ADD_FAILURE() << "more tunes drawn than expected";
            return 0;
        }
        const int draw = m_draws.front();
        m_draws.pop_front();
        return draw;
    }

private:
    std::deque<int> m_draws;
};

// The main window's side of the music, as the rest of the program drives it.
class MusicWorld {
public:
    explicit MusicWorld(std::deque<int> draws)
        : m_random(std::move(draws)),
          m_player([this] {
              auto device = std::make_unique<FakeSequencer>(log);
              m_device = device.get();
              return device;
          }()),
          m_music(
              m_player, m_random, BackgroundMusic::defaultTunes(), [this] { return soundOn; }, tuneBytes)
    {
        QObject::connect(&m_player, &sound::MediaPlayer::Notify, [this] {
            log.append(QStringLiteral("notified"));
            guarded([this] { m_music.MediaPlayer1Notify(); });
        });
    }

    // What the main window does when it is first shown.
    void start() { guarded([this] { m_music.PlayTune(QStringLiteral("SUZ")); }); }
    void tuneEnds() { device().endTune(); }
    // A game ends: the board stops the music, while sound is on.
    void boardStops() { m_player.stop(); }
    // The sound box is clicked while the options dialog is open.
    void soundBox(bool on) { soundOn = on; }
    // The options dialog closes.
    void optionsClose(bool on)
    {
        soundOn = on;
        guarded([&] {
            m_player.close();
            if (on) {
                m_player.open();
                m_player.play();
            }
        });
    }
    void deviceFails() { device().failure = QStringLiteral("The device is in use by another program."); }
    void deviceWorks() { device().failure.clear(); }

    bool removeTuneFile() { return m_music.removeTuneFile(); }

    sound::MediaPlayer& player() { return m_player; }
    QString openedFile() { return device().openedFile; }
    QStringList log;
    bool soundOn = true;

private:
    FakeSequencer& device() { return *m_device; }

    // As the application object does: an error ends the handler and is shown.
    void guarded(const std::function<void()>& handler)
    {
        try {
            handler();
        } catch (const platform::Error& error) {
            log.append(QStringLiteral("error: ") + error.message());
        }
    }

    TemporaryWorkingDirectory m_directory;
    ScriptedRandom m_random;
    FakeSequencer* m_device = nullptr; // the player's
    sound::MediaPlayer m_player;
    BackgroundMusic m_music;
};

struct Step {
    qint64 time;
    std::function<void(MusicWorld&)> action;
};

struct MusicCase {
    const char* name;
    std::deque<int> draws;
    std::vector<Step> steps;
    QStringList expectedLog; // after the first tune's "open SUZ", "play"
    bool playingAtTheEnd;
};

void PrintTo(const MusicCase& music, std::ostream* out)
{
    *out << music.name;
}

class NotificationSequence : public ::testing::TestWithParam<MusicCase> {};

TEST_P(NotificationSequence, RunsAsTheMainWindowHandlesIt)
{
    const MusicCase& music = GetParam();
    VirtualTime time;
    MusicWorld world(music.draws);
    world.start();
    for (const Step& step : music.steps)
        time.at(step.time, [&world, &step] { step.action(world); });
    time.advanceBy(10000);

    QStringList expected{QStringLiteral("open SUZ"), QStringLiteral("play")};
    expected += music.expectedLog;
    EXPECT_EQ(world.log, expected);
    EXPECT_EQ(world.player().isOpen() && !world.player().isStopped(), music.playingAtTheEnd);
}

QStringList lines(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char('|'));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, NotificationSequence,
    ::testing::Values(
        MusicCase{"TuneEndsAndARandomOneFollows",
                  {3, 3},
                  {{1000, [](MusicWorld& w) { w.tuneEnds(); }}, {2000, [](MusicWorld& w) { w.tuneEnds(); }}},
                  // A tune may follow itself. The handler's second close answers
                  // its notify request: a notification that finds a tune playing.
                  lines("notified|close|open WEASEL|play|notified|close|open WEASEL|play|notified"),
                  true},
        MusicCase{"BoardStopsTheTuneAndAnotherStarts",
                  {6, 0},
                  {{1000, [](MusicWorld& w) { w.boardStops(); }}, {3000, [](MusicWorld& w) { w.boardStops(); }}},
                  // The second stop also answers the handler's notify request:
                  // that extra notification finds a tune playing and does nothing.
                  lines("stop|notified|close|open MOUNTAIN|play|"
                        "stop|notified|close|open SUZ|play|notified"),
                  true},
        MusicCase{"SoundSwitchedOffStopsTheMusicForGood",
                  {},
                  {{1000, [](MusicWorld& w) { w.optionsClose(false); }}, {3000, [](MusicWorld& w) { w.tuneEnds(); }}},
                  lines("close|notified"),
                  false},
        MusicCase{"SoundSwitchedOnAgainRestartsTheSameTune",
                  {},
                  {{1000, [](MusicWorld& w) { w.optionsClose(false); }},
                   {2000, [](MusicWorld& w) { w.optionsClose(true); }}},
                  // The open answers the notify request; the play is running by then.
                  lines("close|notified|open SUZ|play|notified"),
                  true},
        MusicCase{"OptionsClosedWithSoundOnRestartsTheTunePlaying",
                  {},
                  {{1000, [](MusicWorld& w) { w.optionsClose(true); }}},
                  lines("close|open SUZ|play|notified"),
                  true},
        MusicCase{"TuneEndsWhileTheSoundBoxIsUnchecked",
                  {},
                  {{500, [](MusicWorld& w) { w.soundBox(false); }}, {1000, [](MusicWorld& w) { w.tuneEnds(); }}},
                  lines("notified|close"),
                  false},
        MusicCase{"AFailingDeviceEndsTheHandlerBeforeItsNotifyRequest",
                  {5},
                  {{500, [](MusicWorld& w) { w.deviceFails(); }},
                   {1000, [](MusicWorld& w) { w.tuneEnds(); }},
                   {1500, [](MusicWorld& w) { w.deviceWorks(); }},
                   {2000, [](MusicWorld& w) { w.optionsClose(true); }}},
                  // No notify request was left, so the restart brings only its own.
                  lines("notified|close|error: The device is in use by another program.|"
                        "open TWINKLE|play"),
                  true}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

TEST(BackgroundMusic, ThePlayerStaysClosedWhenTheDeviceCannotOpen)
{
    VirtualTime time;
    MusicWorld world({});
    world.deviceFails();
    world.start();
    time.advanceBy(1000);
    EXPECT_EQ(world.log, lines("error: The device is in use by another program."));
    EXPECT_FALSE(world.player().isOpen());
    world.deviceWorks();
    world.optionsClose(true);
    EXPECT_EQ(world.log.mid(1), lines("open SUZ|play")) << "the options can try the same tune file again";
}

TEST(BackgroundMusic, TheTuneFileHoldsTheLastTuneAndGoesAtTheEnd)
{
    VirtualTime time;
    MusicWorld world({7});

    world.start();
    EXPECT_EQ(QFile(sound::TuneFile::FileName).size(), tuneBytes(QStringLiteral("SUZ")).size());
    world.optionsClose(false);
    time.advanceBy(1000);
    EXPECT_TRUE(QFile::exists(sound::TuneFile::FileName)) << "it stays while the music is off";
    world.optionsClose(true);
    world.tuneEnds();
    time.advanceBy(1000);

    QFile tune(sound::TuneFile::FileName);
    ASSERT_TRUE(tune.open(QIODevice::ReadOnly));
    EXPECT_EQ(tune.readAll(), tuneBytes(QStringLiteral("OLDMAN")));
    tune.close();

    world.player().close();
    EXPECT_TRUE(world.removeTuneFile());
    EXPECT_FALSE(QFile::exists(sound::TuneFile::FileName));
}

// A file of that name that was there before the program started is someone
// else's: the music plays from a private folder, and the file stays as it was.
TEST(BackgroundMusic, AFileThatWasThereBeforeIsLeftAlone)
{
    VirtualTime time;
    MusicWorld world({7});
    const QByteArray before("a file that was there before the program started");
    QFile planted(sound::TuneFile::FileName);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write(before);
    planted.close();

    world.start();
    const QString playing = world.openedFile();
    EXPECT_NE(playing, sound::TuneFile::FileName);
    EXPECT_EQ(QFile(playing).size(), tuneBytes(QStringLiteral("SUZ")).size());
    world.player().close();
    EXPECT_TRUE(world.removeTuneFile());
    EXPECT_FALSE(QFile::exists(playing));

    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), before);
}

} // namespace
} // namespace kippamoo::test
