// The ten boards: their looks and settings, what they draw at 800 x 600 after
// a few presses, and the cards that overlap on the boards with larger cards.
#include "BoardForm.h"
#include "CardWidget.h"
#include "LoAlphaU.h"
#include "UpAlphaU.h"
#include "alphamatch3u.h"
#include "coloursu.h"
#include "facepairsu.h"
#include "musicpaiirsu.h"
#include "numpairsu.h"
#include "pairs2u.h"
#include "pairsu.h"
#include "shapepairs3u.h"

#include "platform/FlatButton.h"

#include "engine/EngineFixture.h"
#include "support/QtPrinting.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kippamoo;
using boards::BoardForm;
using boards::CardCount;

namespace {

struct Expected {
    const char* instance;
    const char* title;
    const char* windowText;
    QColor windowColour;
    QColor textColour;
    int cardSize;
    int faceCount;
    int partnerOffset;
    bool scoreLineInCountdown;
    int scoreLabelLeft;
    std::function<std::unique_ptr<BoardForm>(const boards::BoardContext&)> make;
};

template <typename Board>
std::unique_ptr<BoardForm> make(const boards::BoardContext& context)
{
    return std::make_unique<Board>(context);
}

const Expected boardsInMenuOrder[] = {
    {"AnimalForm", "Picture Pairs", "Pairs", {198, 255, 218}, {0, 128, 128}, 126, 10, 0, false, 0,
     make<boards::TAnimalForm>},
    {"AnimalWordForm", "Picture - Word Pairs", "Picture - Word Pairs", {255, 196, 196}, {0, 128, 128}, 126, 10,
     10, true, 0, make<boards::TAnimalWordForm>},
    {"ShapesForm", "Shape Pairs", "Shape Pairs", {255, 106, 181}, {0, 64, 0}, 126, 10, 0, true, 0,
     make<boards::TShapesForm>},
    {"NumMAtchForm", "Number Pairs", "NumMAtchForm", {255, 128, 255}, {255, 255, 202}, 126, 10, 0, true, 0,
     make<boards::TNumMAtchForm>},
    {"AlphaMatchForm", "Uppercase Pairs", "AlphaMatchForm", {128, 128, 255}, {255, 255, 202}, 126, 26, 0, false,
     0, make<boards::TAlphaMatchForm>},
    {"loAlphaForm", "Lower Case Pairs", "loAlphaForm", {0, 128, 128}, {255, 255, 202}, 126, 26, 0, true, 0,
     make<boards::TloAlphaForm>},
    {"UpLoForm", "Upper - Lower Pairs", "UpLoForm", {196, 255, 255}, {0, 128, 128}, 126, 26, 26, true, 4,
     make<boards::TUpLoForm>},
    {"ColourMatchForm", "Colours", "ColourMatchForm", {242, 230, 255}, {0, 64, 128}, 130, 12, 0, true, 0,
     make<boards::TColourMatchForm>},
    {"MusicMatchForm", "Music Match", "MusicMatchForm", {255, 251, 240}, {128, 0, 0}, 130, 12, 0, true, 0,
     make<boards::TMusicMatchForm>},
    {"FacesForm", "Funny Faces", "FacesForm", {255, 223, 223}, {128, 0, 0}, 130, 12, 0, true, 0,
     make<boards::TFacesForm>},
};

struct ShownBoard {
    explicit ShownBoard(const Expected& expected) : form(expected.make({host, time, random}))
    {
        form->resize(800, 600);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    const boards::BoardState& state() const { return form->engine().state(); }

    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    std::unique_ptr<BoardForm> form;
};

QRect cardRect(int index, int side)
{
    return QRect((index % 6) * 129 + 15, (index / 6) * 127 + 50, side, side);
}

bool holdsColour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST(BoardCatalogue, eachBoardHasItsLookAndSettings)
{
    for (const Expected& expected : boardsInMenuOrder) {
        SCOPED_TRACE(expected.instance);
        ShownBoard board(expected);
        BoardForm& form = *board.form;
        const boards::BoardDefinition& definition = form.definition();
        EXPECT_EQ(form.objectName(), expected.instance);
        EXPECT_EQ(form.windowTitle(), expected.windowText);
        EXPECT_EQ(form.titleBar()->text(), expected.title);
        EXPECT_EQ(definition.windowColour, expected.windowColour);
        EXPECT_EQ(definition.textColour, expected.textColour);
        EXPECT_EQ(form.card(0)->size(), QSize(expected.cardSize, expected.cardSize));
        EXPECT_EQ(form.ScoreLabel()->mapTo(&form, QPoint(0, 0)), QPoint(expected.scoreLabelLeft, 563));
        EXPECT_EQ(definition.rules.faceCount, expected.faceCount);
        EXPECT_EQ(definition.rules.partnerOffset, expected.partnerOffset);
        EXPECT_EQ(definition.rules.scoreLineInCountdown, expected.scoreLineInCountdown);

        // Every face value the deal can produce has a picture, at most as
        // large as a card unless it is one of the animal drawings.
        const int values = expected.faceCount + expected.partnerOffset;
        ASSERT_EQ(definition.faceNames.size(), values);
        for (int value = 0; value < values; ++value) {
            const QSize natural = form.facePicture(value).naturalSize();
            const bool animalDrawing = QString(expected.instance).startsWith("Animal") && value < 10;
            if (animalDrawing)
                EXPECT_GT(natural.width(), expected.cardSize) << definition.faceNames[value].toStdString();
            else
                EXPECT_EQ(natural, QSize(125, 125)) << definition.faceNames[value].toStdString();
        }
    }
}

// On the two boards that pair different faces, a pair is always one picture
// and its word, or one small letter and its capital, whatever the deal.
TEST(BoardCatalogue, relationBoardsNeverPairTwoCardsOfTheSameKind)
{
    for (const boards::BoardDefinition& definition :
         {boards::TAnimalWordForm::definition(), boards::TUpLoForm::definition()}) {
        const int offset = definition.rules.partnerOffset;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            test::Board board(definition.rules, seed);
            for (int first = 0; first < CardCount; ++first) {
                for (int second = first + 1; second < CardCount; ++second) {
                    const int a = board.state().CardValues[first], b = board.state().CardValues[second];
                    const bool sameKind = (a < offset) == (b < offset);
                    ASSERT_FALSE(sameKind && board.wouldPair(first, second))
                        << definition.title.toStdString() << " pairs " << a << " with " << b;
                    ASSERT_EQ(board.wouldPair(first, second), std::abs(a - b) == offset);
                }
            }
        }
    }
}

TEST(BoardCatalogue, facesThatLookAlikeAreNotPairs)
{
    const boards::BoardRules music = boards::TMusicMatchForm::definition().rules;
    EXPECT_FALSE(music.isPair("6", "1")); // middle C and the C above it
    EXPECT_FALSE(music.isPair("0", "7")); // the two Ds
    const boards::BoardRules colours = boards::TColourMatchForm::definition().rules;
    EXPECT_FALSE(colours.isPair("0", "4")); // GREEN and LIME
    EXPECT_FALSE(colours.isPair("3", "9")); // BLUE and NAVY
}

// Each board drawn at 800 x 600 after a few presses: its bars in its colours,
// its title and status line in its text colour, the card back unscaled at
// its place on every card still face down, and the turned card's face.
TEST(BoardCatalogue, eachBoardDrawsItsLayoutAndCards)
{
    for (const Expected& expected : boardsInMenuOrder) {
        SCOPED_TRACE(expected.instance);
        ShownBoard board(expected);
        BoardForm& form = *board.form;
        board.form->engine().CoverMouseDown(0);
        board.form->engine().CoverMouseDown(1); // a pair or a miss, played out
        board.form->engine().CoverMouseDown(2); // left face up as the first card of a try
        const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), QSize(800, 600));

        EXPECT_EQ(shot.pixelColor(100, 25), expected.windowColour) << "title bar";
        EXPECT_EQ(shot.pixelColor(20, 590), expected.windowColour) << "status bar";
        EXPECT_TRUE(holdsColour(shot, QRect(200, 0, 400, 49), expected.textColour)) << "title";
        EXPECT_TRUE(holdsColour(shot, QRect(100, 563, 600, 33), expected.textColour)) << "status line";

        const QImage cover = form.Cover().toImage();
        const int inset = (expected.cardSize - 125) / 2;
        for (int index = 0; index < CardCount; ++index) {
            const QRect card = cardRect(index, expected.cardSize);
            const QRect picture(card.topLeft() + QPoint(inset, inset), QSize(125, 125));
            const bool faceDown = board.state().Cards[index].isFaceDown();
            const QImage drawn = shot.copy(picture.intersected(QRect(0, 0, 800, 559)));
            const QImage expectedPicture =
                (faceDown ? cover : form.facePicture(board.state().CardValues[index]).toImage())
                    .convertToFormat(QImage::Format_RGB32)
                    .copy(QRect(QPoint(0, 0), drawn.size()));
            const bool vectorFace = !faceDown && form.facePicture(board.state().CardValues[index]).format() ==
                                                     platform::Picture::Format::Svg;
            if (!vectorFace)
                EXPECT_EQ(drawn, expectedPicture) << "card " << index;
            else
                EXPECT_NE(drawn, cover.copy(QRect(QPoint(0, 0), drawn.size()))) << "card " << index;
        }
        // Left of each first-column card back lies the window's own colour.
        EXPECT_EQ(shot.pixelColor(14, 100), expected.windowColour);
    }
}

// With 130-pixel cards at 129 and 127 pixel steps, neighbours overlap by a
// strip; a press there turns exactly one card.
TEST(BoardCatalogue, aPressOnTheStripTwoCardsShareTurnsOneCard)
{
    for (const Expected& expected : boardsInMenuOrder) {
        if (expected.cardSize != 130)
            continue;
        SCOPED_TRACE(expected.instance);
        const QPoint strips[] = {{144, 100} /* between columns 0 and 1 */, {80, 178} /* between rows 0 and 1 */};
        for (const QPoint& strip : strips) {
            ShownBoard board(expected);
            // Through the window, so that the toolkit itself picks the card under the pointer.
            QTest::mouseClick(board.form->windowHandle(), Qt::LeftButton, {}, strip);
            EXPECT_EQ(board.state().Turns, 1);
        }
    }
}
