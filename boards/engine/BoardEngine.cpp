#include "BoardEngine.h"

namespace kippamoo::boards {
namespace {

// Counts how deeply card presses nest (a press can only nest inside another's
// pause, and is then refused) and announces when the outermost one is over.
class PressScope {
public:
    PressScope(int& depth, BoardEngine& engine, void (BoardEngine::*finished)())
        : m_depth(depth), m_engine(engine), m_finished(finished)
    {
        ++m_depth;
    }
    ~PressScope()
    {
        if (--m_depth == 0)
            (m_engine.*m_finished)();
    }
    PressScope(const PressScope&) = delete;
    PressScope& operator=(const PressScope&) = delete;

private:
    int& m_depth;
    BoardEngine& m_engine;
    void (BoardEngine::*m_finished)();
};

} // namespace

BoardEngine::BoardEngine(const BoardRules& rules, GameHost& host, platform::MessageLoop& loop,
                         platform::RandomGenerator& random, QObject* parent)
    : QObject(parent),
      m_rules(rules),
      m_host(host),
      m_loop(loop),
      m_random(random),
      m_pauseTimer(loop.createTimer()),
      m_clock(loop.createTimer())
{
    m_pauseTimer->setHandler([this] { Timer1Timer(); });
    m_clock->setInterval(ClockTickMilliseconds);
    m_clock->setHandler([this] { ClockTimeTimer(); });
    m_state.FirstCard = &m_state.SpareCard;
    m_state.CardValues.fill(-1);
}

BoardEngine::~BoardEngine() = default;

void BoardEngine::FormCreate()
{
    for (int index = 0; index < CardCount; ++index)
        m_state.Cards[index].Tag = index;
    m_state.FirstCard = &m_state.SpareCard;
    PlayBtnClick();
    m_state.Turns = 0;
    m_state.AwaitingFirst = true;
}

void BoardEngine::FormShow()
{
    if (m_host.countdownOn()) {
        m_state.Timed = true;
        m_state.SecondsAllowed = m_host.countdownSeconds();
        m_state.SecondsLeft = m_state.SecondsAllowed;
        // A won game is not played against the clock again: it keeps its
        // completion line, and the clock waits for Play to deal a new game.
        if (gameComplete())
            return;
        setStatus(countdownLine());
        emit outcome(m_statusText);
        m_clock->start();
    } else {
        m_clock->stop();
        m_state.Timed = false;
    }
}

void BoardEngine::FormClose()
{
    m_clock->stop();
}

void BoardEngine::ResetCards()
{
    for (int index = 0; index < CardCount; ++index) {
        m_state.CardValues[index] = -1;
        turnFaceDown(index);
    }
    m_state.Turns = 0;
    m_state.Matches = 0;
}

void BoardEngine::PlayBtnClick()
{
    ResetCards();
    setPlayEnabled(false);
    deal();
    // A try whose pause is under way belongs to the old game: it is abandoned.
    ++m_dealNumber;
    if (m_state.Timed) {
        m_state.SecondsLeft = m_state.SecondsAllowed;
        m_clock->start();
    }
    // Every deal starts with the first card of a try, so that a card left face
    // up by a game that ran out of time never pairs with one of the new game.
    m_state.AwaitingFirst = true;
}

void BoardEngine::deal()
{
    m_random.reseedFromClock();
    auto& values = m_state.CardValues;
    for (int pair = 0; pair < PairCount; ++pair) {
        const int value = m_random.next(m_rules.faceCount);
        int first = m_random.next(CardCount);
        while (values[first] != -1)
            first = m_random.next(CardCount);
        values[first] = value;
        int second = m_random.next(CardCount);
        while (values[second] != -1)
            second = m_random.next(CardCount);
        values[second] = m_rules.partnerValue(value);
    }
}

void BoardEngine::CoverMouseDown(int cardIndex)
{
    if (cardIndex < 0 || cardIndex >= CardCount)
        return;
    Card& card = m_state.Cards[cardIndex];
    if (pauseUnderWay() || !card.isFaceDown() || (m_state.Timed && m_state.SecondsLeft < 1))
        return;

    const PressScope scope(m_pressDepth, *this, &BoardEngine::pressFinished);
    ++m_state.Turns;
    card.Hint = QString::number(m_state.CardValues[cardIndex]);
    emit cardChanged(cardIndex);

    if (m_state.AwaitingFirst) {
        m_state.FirstCard = &card;
        m_state.FirstIndex = cardIndex;
        m_state.AwaitingFirst = false;
    } else {
        const quint64 dealOfThisTry = m_dealNumber;
        Delay(1);
        if (dealOfThisTry != m_dealNumber)
            return; // Play dealt a new game during the pause: leave it untouched.
        if (m_loop.endRequested())
            return; // the program is ending: the try is left as it is
        if (m_rules.isPair(m_state.FirstCard->Hint, card.Hint)) {
            playEffect(platform::SoundEffect::Pair);
            ++m_state.Matches;
        } else {
            turnFaceDown(m_state.FirstIndex);
            turnFaceDown(cardIndex);
            playEffect(platform::SoundEffect::Miss);
        }
        m_state.AwaitingFirst = true;
    }

    if (!m_state.Timed || m_rules.scoreLineInCountdown)
        setStatus(scoreLine());
    const bool tryEnded = m_state.AwaitingFirst;
    if (tryEnded && !gameComplete())
        emit outcome(scoreLine());

    if (gameComplete()) {
        endGame(QStringLiteral("You completed the game in %1 tries!").arg(m_state.Turns / 2));
        Delay(1);
    }
}

void BoardEngine::Delay(int halfSeconds)
{
    m_pauseTimer->setInterval(halfSeconds * PauseMilliseconds);
    m_pauseTimer->start();
    while (m_pauseTimer->isActive() && !m_loop.endRequested())
        m_loop.processMessages();
    m_pauseTimer->stop();
}

void BoardEngine::Timer1Timer()
{
    m_pauseTimer->stop();
}

void BoardEngine::ClockTimeTimer()
{
    --m_state.SecondsLeft;
    setStatus(countdownLine());
    if (m_state.SecondsLeft == SecondsLeftToWarnOf)
        emit outcome(m_statusText);
    if (m_state.SecondsLeft < 1)
        endGame(QStringLiteral("Time's Up - You Scored: %1").arg(m_state.Matches));
}

// A game ends when its last pair is found or its time runs out: the end sound,
// the clock stopped, Play offered again and `result` on the status line.
void BoardEngine::endGame(const QString& result)
{
    if (m_host.soundOn()) {
        m_host.stopMusic();
        m_host.PlayEffect(platform::SoundEffect::GameOver);
    }
    m_clock->stop();
    setPlayEnabled(true);
    setStatus(result);
    emit outcome(m_statusText);
}

void BoardEngine::turnFaceDown(int cardIndex)
{
    m_state.Cards[cardIndex].Hint = QStringLiteral("-1");
    emit cardChanged(cardIndex);
}

void BoardEngine::playEffect(platform::SoundEffect effect)
{
    if (m_host.soundOn())
        m_host.PlayEffect(effect);
}

void BoardEngine::setStatus(const QString& text)
{
    m_statusText = text;
    emit statusChanged(text);
}

void BoardEngine::setPlayEnabled(bool enabled)
{
    if (m_playEnabled == enabled)
        return;
    m_playEnabled = enabled;
    emit playEnabledChanged(enabled);
}

bool BoardEngine::gameComplete() const
{
    return m_state.Matches > PairCount - 1;
}

QString BoardEngine::scoreLine() const
{
    return QStringLiteral("Score: %1 in %2 Tries").arg(m_state.Matches).arg(m_state.Turns / 2);
}

QString BoardEngine::countdownLine() const
{
    return QStringLiteral("Countdown: %1").arg(m_state.SecondsLeft);
}

} // namespace kippamoo::boards
