// Drives random events over all ten boards of the real program (its windows
// on Qt's offscreen screen) in virtual time, and checks the rules of the game
// after every one: presses and double clicks on cards, Play, clock ticks,
// showing and closing boards, changing the settings, and presses that arrive
// in the middle of a try's pause.
//   kippamoo_soak [EVENTS [SEED]]     (20000 events, seed 1 by default)
// Prints the resident memory after 10,000 events and at the end; exits
// non-zero at the first broken rule, naming the event, the board and the rule.
#include "app/Program.h"
#include "app/memoryMatchu.h"

#include "boards/BoardForm.h"
#include "boards/CardWidget.h"
#include "options/Settings.h"

#include "platform/Application.h"
#include "platform/EffectPlayer.h"
#include "platform/MessageBoxes.h"
#include "platform/OutputVolume.h"
#include "platform/SequencerDevice.h"
#include "widgets/FlatButton.h"

#include "tests/support/SeededRandom.h"
#include "tests/support/SilentSound.h"
#include "tests/support/VirtualTime.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace kippamoo::soak {
namespace {

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// Error boxes would wait for a click: the soak only counts them.
class CountingMessageBoxes final : public platform::MessageBoxes {
public:
    void showError(const QString&, const QString&) override { ++shown; }
    int shown = 0;
};

class Soak {
public:
    Soak(quint64 seed)
        : m_events(seed),
          m_program({m_time, m_random, m_effects, std::make_unique<test::SilentSequencer>(), m_volume, m_volume})
    {
        platform::setMessageBoxes(&m_boxes);
        m_program.start();
        m_program.finishStart(); // the rest of the windows, without waiting for the menu's paint
    }
    ~Soak() { platform::setMessageBoxes(nullptr); }

    // Runs the events; returns false at the first broken rule.
    bool run(long events)
    {
        for (m_event = 1; m_event <= events; ++m_event) {
            step();
            if (!checkAll())
                return false;
            if (m_event == 10000 || m_event == events)
                std::printf("after %ld events: resident memory %.1f MB\n", m_event, residentKilobytes() / 1024.0);
        }
        std::printf("%ld events, %d games completed, %d error boxes, no rule broken\n", events, m_completed,
                    m_boxes.shown);
        return true;
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_events); }

    boards::BoardForm& board(int button) { return m_program.board(button); }
    boards::BoardForm* shownBoard() { return m_shown < 0 ? nullptr : &board(m_shown); }

    void press(boards::BoardForm& target, int card) { target.card(card)->pressed(card); }

    void step()
    {
        boards::BoardForm* target = shownBoard();
        switch (pick(12)) {
        case 0: case 1: case 2: case 3: // press a card
            if (target)
                pressAndMaybeNest(*target);
            break;
        case 4: // double click: the second press finds the card face up
            if (target) {
                const int card = pick(boards::CardCount);
                press(*target, card);
                press(*target, card);
            }
            break;
        case 5: // Play, when it can be pressed
            if (target && target->PlayBtn()->isEnabled()) {
                target->PlayBtn()->click();
                m_lastTurns[size_t(m_shown)] = 0;
            }
            break;
        case 6: case 7: // time goes by: clock ticks and pauses end
            m_time.advanceBy(pick(3000));
            break;
        case 8: // show another board, or go back to the menu
            if (target)
                target->close();
            m_shown = pick(3) == 0 ? -1 : pick(app::TMainForm::gameButtonCount());
            if (m_shown >= 0)
                board(m_shown).show();
            break;
        case 9: // the options change
            changeSettings();
            break;
        case 10: // a game played to its end, quickly
            if (target)
                finishGame(*target);
            break;
        default:
            m_time.advanceBy(1);
            break;
        }
    }

    // Presses a card; when that starts a pause, more presses (and sometimes
    // Play or a close) arrive during it.
    void pressAndMaybeNest(boards::BoardForm& target)
    {
        const int inside = pick(4);
        const int button = m_shown;
        for (int nested = 0; nested < inside; ++nested) {
            m_time.at(m_time.now() + 1 + pick(499), [this, &target, nested, button] {
                if (nested == 2 && target.PlayBtn()->isEnabled()) {
                    target.PlayBtn()->click();
                    m_lastTurns[size_t(button)] = 0;
                } else {
                    press(target, pick(boards::CardCount));
                }
            });
        }
        press(target, pick(boards::CardCount));
    }

    // Turns the cards pair by pair, as a child who remembers everything would.
    void finishGame(boards::BoardForm& target)
    {
        const auto& state = target.engine().state();
        for (int first = 0; first < boards::CardCount; ++first) {
            for (int second = first + 1; second < boards::CardCount; ++second) {
                if (state.Cards[first].isFaceDown() && state.Cards[second].isFaceDown() &&
                    target.engine().rules().isPair(QString::number(state.CardValues[first]),
                                                   QString::number(state.CardValues[second]))) {
                    if (!state.AwaitingFirst)
                        return;
                    press(target, first);
                    press(target, second);
                }
            }
        }
        if (state.Matches == boards::PairCount)
            ++m_completed;
    }

    void changeSettings()
    {
        options::Settings& settings = m_program.mainForm().settings();
        switch (pick(3)) {
        case 0: settings.SoundOn = !settings.SoundOn; break;
        case 1: settings.CountdownOn = !settings.CountdownOn; break;
        default: settings.CountdownSeconds = 10 * (1 + pick(12)); break;
        }
    }

    bool broken(int button, const char* rule)
    {
        std::fprintf(stderr, "event %ld, board %d: %s (status line \"%s\")\n", m_event, button, rule,
                     qPrintable(board(button).ScoreLabel()->text()));
        return false;
    }

    bool checkAll()
    {
        static const QRegularExpression statusForms(QStringLiteral(
            "^$|^Score: \\d+ in \\d+ Tries$|^Countdown: \\d+$|^Time's Up - You Scored: \\d+$|"
            "^You completed the game in \\d+ tries!$"));
        for (int button = 0; button < app::TMainForm::gameButtonCount(); ++button) {
            boards::BoardForm& target = board(button);
            const auto& engine = target.engine();
            const auto& state = engine.state();
            if (target.findChildren<boards::CardWidget*>().size() != boards::CardCount)
                return broken(button, "the board does not have 24 cards");
            if (state.Matches < 0 || state.Matches > boards::PairCount)
                return broken(button, "more than 12 pairs matched");
            if (state.Turns < m_lastTurns[size_t(button)])
                return broken(button, "the tries went down within a game");
            m_lastTurns[size_t(button)] = state.Turns;
            if (!statusForms.match(target.ScoreLabel()->text()).hasMatch())
                return broken(button, "the status line is none of its forms");
            int faceUp = 0;
            for (int card = 0; card < boards::CardCount; ++card) {
                const bool up = !state.Cards[card].isFaceDown();
                faceUp += up;
                if (up != (target.card(card)->picture().sharesDataWith(target.Cover()) == false))
                    return broken(button, "a card shows a picture that does not match its state");
            }
            if (faceUp != 2 * state.Matches + (state.AwaitingFirst ? 0 : 1))
                return broken(button, "a card is face up that is neither matched nor part of the try under way");
        }
        return true;
    }

    std::mt19937_64 m_events;
    test::VirtualTime m_time;
    test::SeededRandom m_random;
    test::SilentEffectPlayer m_effects;
    test::NoVolumeControl m_volume;
    CountingMessageBoxes m_boxes;
    app::Program m_program;
    std::vector<int> m_lastTurns = std::vector<int>(size_t(app::TMainForm::gameButtonCount()));
    int m_shown = -1;
    long m_event = 0;
    int m_completed = 0;
};

} // namespace
} // namespace kippamoo::soak

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch; // the working directory for the tune file, and the runtime directory
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.path()));
    QDir::setCurrent(scratch.path());
    kippamoo::platform::Application application(argc, argv, QStringLiteral("Kippamoo"));
    const long events = argc > 1 ? std::atol(argv[1]) : 20000;
    const quint64 seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    kippamoo::soak::Soak soak(seed);
    return soak.run(events) ? 0 : 1;
}
