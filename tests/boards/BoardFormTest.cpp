// The board window: its layout at 800 x 600 and scaled, real clicks on its
// cards and its close button, in virtual time.
#include "boards/BoardForm.h"
#include "boards/CardWidget.h"
#include "boards/pairs2u.h"
#include "boards/pairsu.h"

#include "widgets/FlatButton.h"
#include "widgets/ScaledStage.h"

#include "tests/support/DealtCards.h"
#include "tests/support/FakeGameHost.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/SeededRandom.h"
#include "tests/support/VirtualTime.h"

#include <QLabel>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

using namespace kippamoo;
using boards::CardCount;

namespace {

template <typename Form>
struct ShownBoard {
    explicit ShownBoard(QSize screen = {800, 600}) : form({host, time, random, pictures})
    {
        form.resize(screen);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    const boards::BoardState& state() const { return form.engine().state(); }

    // Where a widget lies in the window's own pixels.
    QRect placeOf(const QWidget* widget) const
    {
        return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
    }

    void click(const QWidget* widget) { QTest::mouseClick(const_cast<QWidget*>(widget), Qt::LeftButton); }
    void clickCard(int index) { click(form.card(index)); }

    std::pair<int, int> aPair() const { return test::aPairIn(state()); }

    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    boards::CardPictures pictures;
    Form form;
};

using PictureBoard = ShownBoard<boards::TAnimalForm>;

} // namespace

// At 800 x 600 every part of the board is exactly where the layout puts it,
// found by its component name.
TEST(BoardLayout, atEightHundredBySixHundredEverythingIsWhereTheLayoutSays)
{
    const std::pair<const char*, QRect> controls[] = {
        {"Panel1", {0, 0, 800, 49}},   {"PlayBtn", {0, 0, 69, 49}},       {"SpeedButton2", {749, 0, 49, 49}},
        {"Panel2", {0, 559, 800, 41}}, {"ScoreLabel", {0, 563, 797, 33}},
    };
    const int columns[] = {15, 144, 273, 402, 531, 660};
    const int rows[] = {50, 177, 304, 431};
    PictureBoard board;
    for (const auto& [name, place] : controls) {
        const auto* widget = board.form.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(board.placeOf(widget), place) << name;
    }
    for (int index = 0; index < CardCount; ++index) {
        EXPECT_EQ(board.placeOf(board.form.card(index)), QRect(columns[index % 6], rows[index / 6], 126, 126))
            << "card " << index;
    }
    EXPECT_EQ(board.form.titleBar()->text(), "Picture Pairs");
    EXPECT_EQ(board.form.windowTitle(), "Pairs");
    EXPECT_EQ(board.form.titleBar()->font().pixelSize(), 27);
    EXPECT_EQ(board.form.ScoreLabel()->font().pixelSize(), 24);
    EXPECT_TRUE(board.form.ScoreLabel()->text().isEmpty());
    EXPECT_FALSE(board.form.PlayBtn()->isEnabled());
}

// On other screens the layout scales uniformly and sits centred.
TEST(BoardLayout, otherScreensScaleTheLayoutUniformlyAndCentreIt)
{
    struct Case {
        QSize screen;
        QRect firstCard, lastCard, statusBar;
    };
    const Case cases[] = {
        {{1600, 1200}, {30, 100, 252, 252}, {1320, 862, 252, 252}, {0, 1118, 1600, 82}},
        {{1024, 768}, {19, 64, 161, 161}, {845, 552, 161, 161}, {0, 716, 1024, 52}},
        {{1920, 1080}, {267, 90, 227, 227}, {1428, 776, 227, 227}, {240, 1006, 1440, 74}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        PictureBoard board(c.screen);
        EXPECT_EQ(board.placeOf(board.form.card(0)), c.firstCard);
        EXPECT_EQ(board.placeOf(board.form.card(CardCount - 1)), c.lastCard);
        EXPECT_EQ(board.placeOf(board.form.statusBar()), c.statusBar);
    }
}

TEST(BoardWindow, aClickTurnsACardAndShowsItsFace)
{
    PictureBoard board;
    const QImage back = board.form.card(3)->grab().toImage();
    board.clickCard(3);
    EXPECT_EQ(board.state().Cards[3].Hint, QString::number(board.state().CardValues[3]));
    EXPECT_NE(board.form.card(3)->grab().toImage(), back);
    EXPECT_EQ(board.form.ScoreLabel()->text(), "Score: 0 in 0 Tries");
}

TEST(BoardWindow, aDoubleClickTurnsACardOnce)
{
    PictureBoard board;
    QTest::mouseDClick(board.form.card(7), Qt::LeftButton);
    EXPECT_EQ(board.state().Turns, 1);
    EXPECT_FALSE(board.form.engine().pauseUnderWay());
}

// A real click that arrives during the pause of a try reaches the press handler
// from inside the pause; it must not turn a third card or disturb the try.
TEST(BoardWindow, aRealClickDuringThePauseIsRefused)
{
    PictureBoard board;
    const auto [first, second] = board.aPair();
    const int other = (first == 0 || second == 0) ? (first == 1 || second == 1 ? 2 : 1) : 0;
    board.clickCard(first);
    board.time.at(250, [&] { board.clickCard(other); });
    board.clickCard(second);

    EXPECT_TRUE(board.state().Cards[other].isFaceDown());
    EXPECT_EQ(board.state().Turns, 2);
    EXPECT_EQ(board.state().Matches, 1);
    EXPECT_EQ(board.host.sounds, QStringList{"XLO"});
}

// The close button pressed during a pause: the try is played out first, then
// the window closes.
TEST(BoardWindow, closingDuringAPauseCompletesTheTryFirst)
{
    PictureBoard board;
    board.host.CountdownOn = true;
    board.form.hide();
    board.form.show(); // the countdown runs for this showing
    const auto [first, second] = board.aPair();
    bool visibleAfterClose = false;
    board.clickCard(first);
    board.time.at(100, [&] {
        board.click(board.form.closeButton());
        visibleAfterClose = board.form.isVisible();
    });
    board.clickCard(second);

    EXPECT_TRUE(visibleAfterClose);
    EXPECT_FALSE(board.form.isVisible());
    EXPECT_EQ(board.state().Matches, 1);
    EXPECT_FALSE(board.form.engine().clockRunning());
    EXPECT_FALSE(board.form.engine().pauseUnderWay());
}

TEST(BoardWindow, theGameIsKeptBetweenShowings)
{
    PictureBoard board;
    board.clickCard(0);
    const QString status = board.form.ScoreLabel()->text();
    board.click(board.form.closeButton());
    ASSERT_FALSE(board.form.isVisible());
    board.form.show();
    EXPECT_FALSE(board.state().Cards[0].isFaceDown());
    EXPECT_EQ(board.state().Turns, 1);
    EXPECT_EQ(board.form.ScoreLabel()->text(), status);
}

// Escape and Ctrl+W leave the board as its cross does: at once between tries,
// after the try is played out during a pause, with the game kept; the same
// keys with other modifiers do nothing.
TEST(BoardWindow, escapeAndControlWLeaveTheBoardAsTheCrossDoes)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool duringPause;
        bool closes;
    };
    const Case cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false, true},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, false, true},
        {"Escape during a pause", Qt::Key_Escape, Qt::NoModifier, true, true},
        {"Ctrl+W during a pause", Qt::Key_W, Qt::ControlModifier, true, true},
        {"W alone", Qt::Key_W, Qt::NoModifier, false, false},
        {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureBoard board;
        const auto [first, second] = board.aPair();
        board.clickCard(first);
        bool visibleDuringPause = true;
        if (c.duringPause) {
            board.time.at(250, [&] {
                QTest::keyClick(&board.form, c.key, c.modifiers);
                visibleDuringPause = board.form.isVisible();
            });
            board.clickCard(second);
        } else {
            QTest::keyClick(&board.form, c.key, c.modifiers);
        }
        EXPECT_TRUE(visibleDuringPause);
        EXPECT_EQ(board.form.isVisible(), !c.closes);
        EXPECT_EQ(board.state().Turns, c.duringPause ? 2 : 1);
        EXPECT_EQ(board.state().Matches, c.duringPause ? 1 : 0);
    }
}

namespace {

// Turns every pair of the deal, the two cards of each in turn.
void playWholeGame(boards::BoardForm& form)
{
    const boards::BoardState& state = form.engine().state();
    for (int first = 0; first < CardCount; ++first) {
        for (int second = first + 1; second < CardCount && state.Cards[first].isFaceDown(); ++second) {
            if (state.Cards[second].isFaceDown() &&
                form.engine().rules().isPair(QString::number(state.CardValues[first]),
                                             QString::number(state.CardValues[second]))) {
                QTest::mouseClick(form.card(first), Qt::LeftButton);
                QTest::mouseClick(form.card(second), Qt::LeftButton);
            }
        }
    }
}

} // namespace

// Faces are decoded when a card first shows them, then kept: a board that is
// made and shown decodes its back and no face, and games played again, after the board was
// closed and opened anew, decode no face a second time.
TEST(BoardFaces, eachFaceIsDecodedWhenFirstShownAndNeverAgain)
{
    QMap<QString, int> decodes;
    const auto countingDecoder = [&decodes](const boards::PictureName& picture, double devicePixelsPerPixel) {
        ++decodes[picture.name];
        return platform::Picture::fromResource(picture.set, picture.name, devicePixelsPerPixel);
    };
    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    boards::CardPictures pictures(boards::CardPictures::DefaultBudget, countingDecoder);
    boards::TAnimalWordForm form({host, time, random, pictures});
    form.resize(800, 600);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(decodes.keys(), QStringList{"Cover"}) << "no face is decoded before a card shows it, only the back";

    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        if (game > 0) {
            form.close();
            form.show();
            QTest::mouseClick(form.PlayBtn(), Qt::LeftButton);
        }
        playWholeGame(form);
        ASSERT_TRUE(form.engine().gameComplete());
        for (int card = 0; card < CardCount; ++card)
            EXPECT_EQ(decodes.value(form.definition().faces.at(form.engine().state().CardValues[card]).name), 1)
                << "card " << card;
    }
    for (auto decoded = decodes.cbegin(); decoded != decodes.cend(); ++decoded)
        EXPECT_EQ(decoded.value(), 1) << qPrintable(decoded.key());
}
