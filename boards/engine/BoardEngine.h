#pragma once

#include "BoardRules.h"
#include "GameHost.h"

#include "platform/RandomGenerator.h"
#include "platform/Timers.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

namespace kippamoo::boards {

constexpr int CardRows = 4;
constexpr int CardColumns = 6;
constexpr int CardCount = CardRows * CardColumns;
constexpr int PairCount = CardCount / 2;
constexpr int PauseMilliseconds = 500;
constexpr int ClockTickMilliseconds = 1000;
// The countdown is said aloud when it starts and once more with this many seconds left.
constexpr int SecondsLeftToWarnOf = 10;

// A card keeps its index (row * 6 + column) in Tag and its state in Hint:
// "-1" while it lies face down, the decimal face value while it is face up.
struct Card {
    int Tag = 0;
    QString Hint = QStringLiteral("-1");

    bool isFaceDown() const { return Hint == QLatin1String("-1"); }
    // The face value shown; only meaningful while face up.
    int faceValue() const { return Hint.toInt(); }
};

// One board's game.
struct BoardState {
    BoardState() = default;
    BoardState(const BoardState&) = delete;
    BoardState& operator=(const BoardState&) = delete;

    std::array<Card, CardCount> Cards;
    std::array<int, CardCount> CardValues{}; // the face value dealt to each card; -1 = not dealt
    Card SpareCard;                          // never on the board, so FirstCard is never empty
    const Card* FirstCard = nullptr;         // the first card of the try under way
    int FirstIndex = 0;
    int Matches = 0;                         // pairs found in this game
    int Turns = 0;                           // cards turned face up; tries are Turns / 2
    bool Timed = false;                      // the countdown runs for this showing
    bool AwaitingFirst = false;              // the next accepted press starts a try
    int SecondsLeft = 0;
    int SecondsAllowed = 0;
};

// The rules of a pairs board, the same on every board: the deal, turning cards
// two at a time with a half-second look at a miss, the pair test, the score,
// and the "Beat the Clock" countdown. It knows nothing of widgets: the board
// window shows what it announces and passes it the child's presses.
class BoardEngine : public QObject {
    Q_OBJECT

public:
    BoardEngine(const BoardRules& rules, GameHost& host, platform::MessageLoop& loop,
                platform::RandomGenerator& random, QObject* parent = nullptr);
    ~BoardEngine() override;

    const BoardRules& rules() const { return m_rules; }
    const BoardState& state() const { return m_state; }
    const QString& statusText() const { return m_statusText; }
    bool playEnabled() const { return m_playEnabled; }
    bool pauseUnderWay() const { return m_pauseTimer->isActive(); }
    bool clockRunning() const { return m_clock->isActive(); }
    // True while a card press is being played, its pauses included.
    bool pressUnderWay() const { return m_pressDepth > 0; }
    // All twelve pairs have been found.
    bool gameComplete() const;

    // The board is made: lay out the cards and deal the first game.
    void FormCreate();
    // The board is shown: take over the countdown setting and start or stop the clock.
    void FormShow();
    // The board is closed: stop the clock.
    void FormClose();
    // Deal a new game.
    void PlayBtnClick();
    // A mouse button went down on a card.
    void CoverMouseDown(int cardIndex);
    // Turn every card face down, forget the deal and the counts.
    void ResetCards();
    // Pause for halfSeconds * 500 ms while every other event is still handled.
    void Delay(int halfSeconds);
    void Timer1Timer();
    void ClockTimeTimer();

signals:
    void cardChanged(int cardIndex);
    void statusChanged(const QString& text);
    // A line worth saying aloud to a child who cannot see the status line:
    // the score when a try ends, the end of a game, the countdown when it
    // starts and when ten seconds are left, and the time running out.
    void outcome(const QString& line);
    void playEnabledChanged(bool enabled);
    // The outermost card press has been played to its end.
    void pressFinished();

private:
    void deal();
    void turnFaceDown(int cardIndex);
    void playEffect(platform::SoundEffect effect);
    void setStatus(const QString& text);
    void setPlayEnabled(bool enabled);
    void endGame(const QString& result);
    QString scoreLine() const;
    QString countdownLine() const;

    BoardRules m_rules;
    GameHost& m_host;
    platform::MessageLoop& m_loop;
    platform::RandomGenerator& m_random;
    std::unique_ptr<platform::Timer> m_pauseTimer; // Timer1: a running pause timer marks a pause
    std::unique_ptr<platform::Timer> m_clock;      // ClockTime
    BoardState m_state;
    QString m_statusText;
    bool m_playEnabled = true;
    int m_pressDepth = 0;
    quint64 m_dealNumber = 0;
};

} // namespace kippamoo::boards
