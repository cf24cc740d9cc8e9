#include "WindowShots.h"

#include "PictureSet.h"

#include "app/GameServices.h"
#include "app/memoryMatchu.h"
#include "boards/BoardDefinition.h"
#include "boards/BoardForm.h"
#include "platform/RandomGenerator.h"
#include "platform/Timers.h"
#include "sound/DeferredSoundSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QResource>

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>
#include <vector>

namespace picturegen {
namespace {

using namespace kippamoo;

// Timers that wait for nothing: a board's pause is over as soon as it is asked
// to wait, so a game can be played through at once.
class InstantTimer final : public platform::Timer {
public:
    void setInterval(int) override {}
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void fireIfActive()
    {
        if (m_active)
            fire();
    }

private:
    bool m_active = false;
};

class InstantLoop final : public platform::MessageLoop {
public:
    std::unique_ptr<platform::Timer> createTimer() override
    {
        auto timer = std::make_unique<InstantTimer>();
        m_timers.push_back(timer.get());
        return timer;
    }
    void processMessages() override
    {
        for (InstantTimer* timer : m_timers)
            timer->fireIfActive();
    }

private:
    std::vector<InstantTimer*> m_timers; // owned by the board being played
};

// Draws the numbers it is given: a deal laid out card by card.
class ScriptedDeal final : public platform::RandomGenerator {
public:
    void add(int value, int firstCard, int secondCard) { m_draws.insert(m_draws.end(), {value, firstCard, secondCard}); }
    int next(int) override
    {
        if (m_draws.empty())
            throw std::runtime_error("The deal drew more numbers than it was given");
        const int draw = m_draws.front();
        m_draws.pop_front();
        return draw;
    }
    void reseedFromClock() override {}

private:
    std::deque<int> m_draws;
};

// Sound off and no countdown: a board played for a picture is silent.
class QuietHost final : public boards::GameHost {
public:
    bool soundOn() const override { return false; }
    bool countdownOn() const override { return false; }
    int countdownSeconds() const override { return 0; }
    void PlayEffect(platform::SoundEffect) override {}
    void stopMusic() override {}
};

// Where the game's cards lie: the four pairs found, two by two, and the card turned.
constexpr std::array<int, 8> pairCards{1, 16, 3, 8, 6, 22, 11, 19};
constexpr int turnedCard = 14;
constexpr int TriesMissed = 3;

} // namespace

ResourceOverlay::ResourceOverlay(const QList<OutputFile>& files)
{
    if (!m_folder.isValid())
        throw std::runtime_error("Cannot make a temporary folder");
    const QDir folder(m_folder.path());
    for (const OutputFile& file : files) {
        const QString path = folder.filePath(file.path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile output(path);
        if (!output.open(QIODevice::WriteOnly) || output.write(file.bytes) != file.bytes.size())
            throw std::runtime_error("Cannot write " + path.toStdString());
    }
    m_pack = folder.filePath(QStringLiteral("pictures.rcc"));
    QStringList arguments{QStringLiteral("--binary"), QStringLiteral("-o"), m_pack};
    for (const OutputFile& file : files) {
        if (file.path.endsWith(QLatin1String(".qrc")))
            arguments << folder.filePath(file.path);
    }
    const int status = QProcess::execute(QStringLiteral(KIPPAMOO_RCC), arguments);
    if (status != 0 || !QResource::registerResource(m_pack))
        throw std::runtime_error("Cannot pack the pictures with " KIPPAMOO_RCC);
}

ResourceOverlay::~ResourceOverlay()
{
    QResource::unregisterResource(m_pack);
}

QImage boardInPlay(const boards::BoardDefinition& board, int scale)
{
    const boards::PreviewGame& game = board.preview;
    const int offset = board.rules.partnerOffset;
    ScriptedDeal deal;
    QList<int> freeCards;
    for (int card = 0; card < boards::CardCount; ++card) {
        if (card != turnedCard && !std::count(pairCards.begin(), pairCards.end(), card))
            freeCards.append(card);
    }
    for (qsizetype pair = 0; pair < game.pairs.size(); ++pair)
        deal.add(game.pairs[pair], pairCards[size_t(pair) * 2], pairCards[size_t(pair) * 2 + 1]);
    // The card turned is the first card of its pair, or on a board of
    // partners the second, when it shows a partner's face.
    if (offset > 0 && game.turned >= offset)
        deal.add(game.turned - offset, freeCards.takeFirst(), turnedCard);
    else
        deal.add(game.turned, turnedCard, freeCards.takeFirst());
    // The other pairs, face down, each of its own face, so that two of their
    // first cards make a try that misses.
    QList<int> missCards;
    for (int value = 0; !freeCards.isEmpty(); ++value) {
        const int first = freeCards.takeFirst();
        const int second = freeCards.takeFirst();
        missCards.append(first);
        deal.add(value % board.rules.faceCount, first, second);
    }

    QuietHost host;
    InstantLoop loop;
    boards::CardPictures pictures;
    boards::BoardForm form(board, {host, loop, deal, pictures});
    form.resize(boards::BoardForm::LayoutSize * scale);
    form.show();
    QCoreApplication::processEvents();
    boards::BoardEngine& engine = form.engine();
    for (int miss = 0; miss < TriesMissed; ++miss) {
        engine.CoverMouseDown(missCards[miss * 2]);
        engine.CoverMouseDown(missCards[miss * 2 + 1]);
    }
    for (int card : pairCards)
        engine.CoverMouseDown(card);
    engine.CoverMouseDown(turnedCard);
    QCoreApplication::processEvents();
    const QImage shot = form.grab().toImage();
    form.hide();
    return shot;
}

QList<QImage> mainMenuShots()
{
    // The menu removes its tune file when it goes: it is made in a folder of its own.
    const QTemporaryDir workingFolder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(workingFolder.path());
    QList<QImage> shots;
    {
        platform::RandomGenerator random;
        sound::DeferredSoundSystem sound;
        app::GameServices services(sound.effects(), sound.musicDevice(), random);
        app::TMainForm menu(services, random);
        shots.append(menu.grab().toImage());
        for (int gameButton = 0; gameButton < app::TMainForm::gameButtonCount(); ++gameButton) {
            menu.GameButtonMouseMove(gameButton);
            shots.append(menu.grab().toImage());
        }
    }
    QDir::setCurrent(before);
    return shots;
}

} // namespace picturegen
