// Playing a board from the keyboard, with real key events sent to the window:
// the highlight the arrows move, Space and Enter as a press on a card with
// every refusal a press has, F2 as Play, and the pointer taking over again.
// Also what a screen reader hears of the cards and the title bar's buttons.
#include "boards/BoardCatalogue.h"
#include "boards/BoardForm.h"
#include "boards/CardWidget.h"
#include "boards/pairsu.h"

#include "widgets/Assistive.h"
#include "widgets/FlatButton.h"

#include "tests/support/DealtCards.h"
#include "tests/support/FakeGameHost.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/SeededRandom.h"
#include "tests/support/VirtualTime.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <QKeySequence>
#include <QLabel>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

using namespace kippamoo;
using boards::CardCount;

namespace {

struct KeyedBoard {
    explicit KeyedBoard(const boards::BoardDefinition& definition = boards::boardDefinition(u"AnimalForm"))
        : form(definition, {host, time, random, pictures})
    {
        form.resize(800, 600);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    const boards::BoardState& state() const { return form.engine().state(); }
    void key(Qt::Key key) { QTest::keyClick(&form, key); }
    void keys(std::initializer_list<Qt::Key> sequence)
    {
        for (Qt::Key each : sequence)
            key(each);
    }
    // Brings the highlight to a card with the arrows, from wherever it is.
    void highlight(int index)
    {
        if (form.highlightedCard() < 0)
            key(Qt::Key_Left); // the first key only shows it
        while (form.highlightedCard() / 6 > index / 6)
            key(Qt::Key_Up);
        while (form.highlightedCard() / 6 < index / 6)
            key(Qt::Key_Down);
        while (form.highlightedCard() % 6 > index % 6)
            key(Qt::Key_Left);
        while (form.highlightedCard() % 6 < index % 6)
            key(Qt::Key_Right);
        ASSERT_EQ(form.highlightedCard(), index);
    }
    void turnWithKey(int index)
    {
        highlight(index);
        key(Qt::Key_Space);
    }
    std::pair<int, int> aPair() const { return test::aPairIn(state()); }
    // A face-down card that does not pair with `card`.
    int noPartnerOf(int card) const
    {
        for (int other = 0; other < CardCount; ++other)
            if (other != card && state().CardValues[other] != state().CardValues[card] &&
                state().Cards[other].isFaceDown())
                return other;
        return -1;
    }
    QString spokenName(const QWidget* widget) const
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
        return accessible ? accessible->text(QAccessible::Name) : QString("(no accessible interface)");
    }

    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    boards::CardPictures pictures;
    boards::BoardForm form;
};

} // namespace

// The highlight shows up at the first key without moving, steps one card per
// arrow across the 4 x 6 grid, and stays put at each of the four edges.
TEST(BoardKeyboard, theArrowsMoveTheHighlightAndStopAtTheEdges)
{
    KeyedBoard board;
    struct Step {
        Qt::Key key;
        int expected;
        const char* why;
    };
    const Step steps[] = {
        {Qt::Key_Right, 0, "the first key shows the highlight on the first card"},
        {Qt::Key_Right, 1, "one step right"},
        {Qt::Key_Left, 0, "one step left"},
        {Qt::Key_Left, 0, "the left edge"},
        {Qt::Key_Up, 0, "the top edge"},
        {Qt::Key_Down, 6, "one row down"},
        {Qt::Key_Down, 12, "another"},
        {Qt::Key_Down, 18, "the bottom row"},
        {Qt::Key_Down, 18, "the bottom edge"},
        {Qt::Key_Right, 19, "along the bottom row"},
        {Qt::Key_Right, 20, ""},
        {Qt::Key_Right, 21, ""},
        {Qt::Key_Right, 22, ""},
        {Qt::Key_Right, 23, "the last card"},
        {Qt::Key_Right, 23, "the right edge: no wrap to the next row"},
        {Qt::Key_Up, 17, "one row up from the last card"},
    };
    EXPECT_EQ(board.form.highlightedCard(), -1) << "no highlight before a key is used";
    for (const Step& step : steps) {
        board.key(step.key);
        EXPECT_EQ(board.form.highlightedCard(), step.expected) << step.why;
        for (int index = 0; index < CardCount; ++index)
            EXPECT_EQ(board.form.card(index)->isHighlighted(), index == step.expected) << step.why;
    }
}

// The highlight is seen on the card, and a mouse user sees the card exactly
// as it was: the pointer moving over the board or pressing takes it away, and
// the next key brings it back where it was, without moving it.
TEST(BoardKeyboard, thePointerTakesTheHighlightAwayAndTheCardLooksAsBefore)
{
    struct Case {
        const char* pointer;
        std::function<void(KeyedBoard&)> use;
    };
    const Case cases[] = {
        {"moves over another card", [](KeyedBoard& b) { QTest::mouseMove(b.form.card(14)); }},
        {"moves over the title bar", [](KeyedBoard& b) { QTest::mouseMove(b.form.titleBar()); }},
        {"moves over Play", [](KeyedBoard& b) { QTest::mouseMove(b.form.PlayBtn()); }},
        {"presses on the status bar", [](KeyedBoard& b) { QTest::mouseClick(b.form.statusBar(), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        KeyedBoard board;
        QTest::mouseMove(board.form.card(20)); // the pointer rests on another card first
        const QImage plain = board.form.card(7)->grab().toImage();
        board.highlight(7);
        EXPECT_NE(board.form.card(7)->grab().toImage(), plain) << "the highlight must be visible";

        c.use(board);
        EXPECT_EQ(board.form.highlightedCard(), -1);
        EXPECT_EQ(board.form.card(7)->grab().toImage(), plain);

        board.key(Qt::Key_Down);
        EXPECT_EQ(board.form.highlightedCard(), 7);
        EXPECT_EQ(board.state().Turns, 0);
    }
}

// Space, Return and the keypad's Enter turn the highlighted card as a press on
// it would: face, score line and all. A first key with no highlight shown
// only shows it, so no card turns unseen.
TEST(BoardKeyboard, spaceOrEnterTurnsTheHighlightedCard)
{
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        KeyedBoard board;
        board.key(key);
        EXPECT_EQ(board.form.highlightedCard(), 0);
        EXPECT_EQ(board.state().Turns, 0);

        board.key(Qt::Key_Right);
        const QImage back = board.form.card(1)->grab().toImage();
        board.key(key);
        EXPECT_EQ(board.state().Turns, 1);
        EXPECT_EQ(board.state().Cards[1].Hint, QString::number(board.state().CardValues[1]));
        EXPECT_NE(board.form.card(1)->grab().toImage(), back);
        EXPECT_EQ(board.form.ScoreLabel()->text(), "Score: 0 in 0 Tries");
    }
}

// A whole try from the keyboard: a pair stays up with its sound, a miss turns
// back after the pause.
TEST(BoardKeyboard, aTryPlayedFromTheKeyboardScoresAsWithTheMouse)
{
    KeyedBoard board;
    const auto [first, second] = board.aPair();
    board.turnWithKey(first);
    board.turnWithKey(second);
    EXPECT_EQ(board.state().Matches, 1);
    EXPECT_FALSE(board.state().Cards[second].isFaceDown());

    int missFirst = 0;
    while (!board.state().Cards[missFirst].isFaceDown())
        ++missFirst;
    const int missSecond = board.noPartnerOf(missFirst);
    board.turnWithKey(missFirst);
    board.turnWithKey(missSecond);
    EXPECT_TRUE(board.state().Cards[missFirst].isFaceDown());
    EXPECT_TRUE(board.state().Cards[missSecond].isFaceDown());
    EXPECT_EQ(board.host.sounds, (QStringList{"XLO", "BWOP"}));
    EXPECT_EQ(board.state().Turns, 4);
}

// Every refusal of a press holds for the key as well.
TEST(BoardKeyboard, theKeyIsRefusedWhereAPressIsRefused)
{
    // A face-up card pressed again.
    {
        SCOPED_TRACE("a face-up card");
        KeyedBoard board;
        board.turnWithKey(4);
        board.key(Qt::Key_Space);
        EXPECT_EQ(board.state().Turns, 1);
        EXPECT_EQ(board.form.ScoreLabel()->text(), "Score: 0 in 0 Tries");
    }
    // A key that arrives in the middle of the half-second pause.
    {
        SCOPED_TRACE("during the pause");
        KeyedBoard board;
        const auto [first, second] = board.aPair();
        const int other = board.noPartnerOf(first);
        board.turnWithKey(first);
        board.highlight(second);
        board.time.at(250, [&] {
            board.highlight(other);
            board.key(Qt::Key_Return);
        });
        board.key(Qt::Key_Space);
        EXPECT_TRUE(board.state().Cards[other].isFaceDown());
        EXPECT_EQ(board.state().Turns, 2);
        EXPECT_EQ(board.state().Matches, 1);
        EXPECT_EQ(board.host.sounds, QStringList{"XLO"});
    }
    // After the countdown ran out.
    {
        SCOPED_TRACE("after the time is up");
        KeyedBoard board;
        board.host.CountdownOn = true;
        board.host.CountdownSeconds = 10;
        board.form.hide();
        board.form.show();
        board.time.advanceBy(10'000);
        ASSERT_EQ(board.form.ScoreLabel()->text(), "Time's Up - You Scored: 0");
        board.turnWithKey(3);
        EXPECT_TRUE(board.state().Cards[3].isFaceDown());
        EXPECT_EQ(board.state().Turns, 0);
    }
}

// F2 is the Play button: it deals a new game only while Play is enabled.
TEST(BoardKeyboard, fTwoDealsANewGameOnlyWhilePlayIsEnabled)
{
    KeyedBoard board;
    board.host.CountdownOn = true;
    board.host.CountdownSeconds = 10;
    board.form.hide();
    board.form.show();
    board.turnWithKey(0);

    board.key(boards::BoardForm::NewGameKey);
    EXPECT_FALSE(board.form.PlayBtn()->isEnabled());
    EXPECT_FALSE(board.state().Cards[0].isFaceDown()) << "Play is disabled during a game: F2 must not deal";
    EXPECT_EQ(board.state().Turns, 1);

    board.time.advanceBy(10'000); // the time runs out, which enables Play
    ASSERT_TRUE(board.form.PlayBtn()->isEnabled());
    board.key(boards::BoardForm::NewGameKey);
    EXPECT_FALSE(board.form.PlayBtn()->isEnabled());
    EXPECT_TRUE(board.state().Cards[0].isFaceDown());
    EXPECT_EQ(board.state().Turns, 0);
    EXPECT_TRUE(board.form.engine().clockRunning());
}

// Escape leaves the board with the highlight shown, and the highlight is
// still there when the board shows again.
TEST(BoardKeyboard, escapeLeavesTheBoardAndTheHighlightWaitsWhereItWas)
{
    KeyedBoard board;
    board.highlight(9);
    board.key(Qt::Key_Escape);
    EXPECT_FALSE(board.form.isVisible());
    board.form.show();
    EXPECT_EQ(board.form.highlightedCard(), 9);
}

// What a screen reader is given to say on its own, in the words of the status
// line: the score when a try ends (not at its first card), the end of a game
// instead of its last score, the countdown at its start and at ten seconds
// left, and the time running out; nothing at the other ticks.
TEST(SpokenOutcomes, triesTheEndAndTheCountdownAreSaidAndNothingEachSecond)
{
    struct Case {
        const char* name;
        bool countdown;
        std::function<void(KeyedBoard&)> play;
        QStringList said;
    };
    const auto aMissThenAPair = [](KeyedBoard& b) {
        const auto [first, second] = b.aPair();
        b.turnWithKey(first);
        b.turnWithKey(b.noPartnerOf(first));
        b.turnWithKey(first);
        b.turnWithKey(second);
    };
    const auto wholeGame = [](KeyedBoard& b) {
        const boards::BoardState& state = b.state();
        for (int first = 0; first < CardCount; ++first)
            for (int second = first + 1; second < CardCount && state.Cards[first].isFaceDown(); ++second)
                if (state.Cards[second].isFaceDown() && state.CardValues[first] == state.CardValues[second]) {
                    b.form.engine().CoverMouseDown(first);
                    b.form.engine().CoverMouseDown(second);
                }
    };
    const Case cases[] = {
        {"a miss and a pair", false, aMissThenAPair, {"Score: 0 in 1 Tries", "Score: 1 in 2 Tries"}},
        {"a whole game",
         false,
         wholeGame,
         {"Score: 1 in 1 Tries", "Score: 2 in 2 Tries", "Score: 3 in 3 Tries", "Score: 4 in 4 Tries",
          "Score: 5 in 5 Tries", "Score: 6 in 6 Tries", "Score: 7 in 7 Tries", "Score: 8 in 8 Tries",
          "Score: 9 in 9 Tries", "Score: 10 in 10 Tries", "Score: 11 in 11 Tries",
          "You completed the game in 12 tries!"}},
        {"the time runs out",
         true,
         [](KeyedBoard& b) { b.time.advanceBy(30'000); },
         {"Countdown: 30", "Countdown: 10", "Time's Up - You Scored: 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyedBoard board;
        QStringList said;
        QObject::connect(&board.form.engine(), &boards::BoardEngine::outcome,
                         [&said](const QString& line) { said.append(line); });
        board.host.CountdownOn = c.countdown;
        board.host.CountdownSeconds = 30;
        board.form.hide();
        board.form.show();
        c.play(board);
        EXPECT_EQ(said, c.said);

        // Said through a notification that shows itself anew with each line.
        widgets::Announcer* announcer = board.form.announcer();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(announcer);
        EXPECT_EQ(accessible->role(), QAccessible::Notification);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.said.back());
        EXPECT_TRUE(announcer->isVisible());
        EXPECT_EQ(announcer->width() * announcer->height(), 1) << "it takes no room";
    }
}

// Each card tells a screen reader its place and whether it is face down or,
// once turned, what it shows, in the words of the board catalogue; it turns
// back to "face down" after a miss. On every board.
TEST(CardNames, eachCardSaysItsPlaceAndWhatItShows)
{
    for (const boards::BoardDefinition& definition : boards::boardCatalogue()) {
        SCOPED_TRACE(definition.instanceName.toStdString());
        KeyedBoard board(definition);
        for (int index = 0; index < CardCount; ++index)
            EXPECT_EQ(board.spokenName(board.form.card(index)), QString("card %1 of 24, face down").arg(index + 1));
        QAccessibleInterface* seventh = QAccessible::queryAccessibleInterface(board.form.card(6));
        ASSERT_NE(seventh, nullptr);
        EXPECT_EQ(seventh->role(), QAccessible::Button);
        EXPECT_EQ(seventh->childCount(), 0);

        const int missSecond = board.noPartnerOf(6);
        board.turnWithKey(6);
        const QString shows = definition.spokenFaces.value(board.state().CardValues[6]);
        EXPECT_FALSE(shows.isEmpty());
        EXPECT_EQ(board.spokenName(board.form.card(6)), "card 7 of 24, " + shows);
        board.turnWithKey(missSecond);
        if (definition.rules.partnerOffset == 0) { // where pairs differ by an offset, other values may pair
            EXPECT_EQ(board.spokenName(board.form.card(6)), "card 7 of 24, face down");
        }
    }
}

// The words the catalogue gives some faces of each kind, as a child would name them.
TEST(CardNames, facesAreNamedAsAChildWould)
{
    struct Case {
        const char* board;
        int value;
        const char* spoken;
    };
    const Case cases[] = {
        {"AnimalForm", 7, "Lion"},
        {"AnimalWordForm", 7, "Lion"},
        {"AnimalWordForm", 17, "the word Lion"},
        {"ShapesForm", 4, "parallelogram"},
        {"NumMAtchForm", 7, "the number 0"},
        {"AlphaMatchForm", 0, "capital A"},
        {"loAlphaForm", 6, "small g"},
        {"UpLoForm", 26, "capital A"},
        {"UpLoForm", 25, "small z"},
        {"ColourMatchForm", 9, "navy blue"},
        {"MusicMatchForm", 5, "the note G"},
        {"MusicMatchForm", 11, "the high note G"},
        {"MusicMatchForm", 6, "the note C"},
        {"MusicMatchForm", 1, "the high note C"},
        {"FacesForm", 4, "a pale green ghost"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boards::boardDefinition(QString::fromLatin1(c.board)).spokenFaces.value(c.value), c.spoken)
            << c.board << " " << c.value;
}

// The press action a screen reader offers turns the card through the same
// press handler, refusals included.
TEST(CardNames, thePressActionTurnsTheCardLikeAPress)
{
    KeyedBoard board;
    QAccessibleActionInterface* actions =
        QAccessible::queryAccessibleInterface(board.form.card(2))->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(board.state().Cards[2].isFaceDown());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(board.state().Turns, 1);
}

// Each board is named by its title, whatever the window's own text.
TEST(CardNames, eachBoardIsNamedByItsTitle)
{
    for (const boards::BoardDefinition& definition : boards::boardCatalogue()) {
        KeyedBoard board(definition);
        EXPECT_EQ(board.spokenName(&board.form), definition.title);
        EXPECT_EQ(board.form.windowTitle(), definition.windowText);
    }
}

TEST(CardNames, thePlayAndCloseButtonsAreNamed)
{
    KeyedBoard board;
    EXPECT_EQ(board.spokenName(board.form.PlayBtn()), "Play");
    EXPECT_EQ(board.spokenName(board.form.closeButton()), "Back to the menu");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(board.form.closeButton())->role(), QAccessible::Button);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(board.form.PlayBtn())->text(QAccessible::Description).isEmpty());
}
