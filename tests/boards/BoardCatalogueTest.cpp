// The ten boards: their looks and settings, what they draw at 800 x 600 after
// a few presses, and the cards that overlap on the boards with larger cards.
#include "boards/BoardCatalogue.h"
#include "boards/BoardForm.h"
#include "boards/CardWidget.h"

#include "platform/Resources.h"
#include "widgets/FlatButton.h"

#include "tests/engine/EngineFixture.h"
#include "tests/support/QtPrinting.h"

#include <QHash>
#include <QLabel>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace kippamoo;
using boards::BoardForm;
using boards::CardCount;

namespace {

struct ShownBoard {
    // The board's own window class, as the catalogue makes it.
    explicit ShownBoard(const boards::BoardDefinition& entry)
        : form(entry.makeWindow({host, time, random, pictures}, nullptr))
    {
        form->resize(800, 600);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    const boards::BoardState& state() const { return form->engine().state(); }

    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    boards::CardPictures pictures;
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

// Each board class shows the catalogue's entry for it: its name, texts, card
// size, status line and rules.
TEST(BoardCatalogue, eachBoardWindowShowsItsEntry)
{
    for (const boards::BoardDefinition& entry : boards::boardCatalogue()) {
        SCOPED_TRACE(entry.instanceName.toStdString());
        ShownBoard board(entry);
        BoardForm& form = *board.form;
        EXPECT_EQ(form.objectName(), entry.instanceName);
        EXPECT_EQ(form.windowTitle(), entry.windowText);
        EXPECT_EQ(form.titleBar()->text(), entry.title);
        EXPECT_EQ(form.card(0)->size(), QSize(entry.cardSize, entry.cardSize));
        EXPECT_EQ(form.ScoreLabel()->mapTo(&form, QPoint(0, 0)), QPoint(entry.scoreLabelLeft, 563));
        const boards::BoardRules& rules = form.engine().rules();
        EXPECT_EQ(std::tie(rules.faceCount, rules.partnerOffset, rules.scoreLineInCountdown),
                  std::tie(entry.rules.faceCount, entry.rules.partnerOffset, entry.rules.scoreLineInCountdown));
    }
}

// A board is added by its entry alone: the menu gives every entry a button
// of its own, the start makes each once, and no two share a name a screen
// reader or the resources tell them apart by.
TEST(BoardCatalogue, everyEntryHasAButtonAPlaceInTheStartAndNamesOfItsOwn)
{
    const QList<boards::BoardDefinition>& catalogue = boards::boardCatalogue();
    QSet<int> creationOrders;
    QSet<QString> instances, captions, buttons, previews;
    for (const boards::BoardDefinition& entry : catalogue) {
        SCOPED_TRACE(entry.instanceName.toStdString());
        EXPECT_NE(entry.makeWindow, nullptr);
        EXPECT_FALSE(entry.menuButton.caption.isEmpty());
        EXPECT_TRUE(entry.menuButton.colour.isValid());
        creationOrders.insert(entry.creationOrder);
        instances.insert(entry.instanceName);
        captions.insert(entry.menuButton.caption);
        buttons.insert(entry.menuButton.objectName);
        previews.insert(entry.previewName);
    }
    for (const QSet<QString>& names : {instances, captions, buttons, previews})
        EXPECT_EQ(names.size(), catalogue.size());
    for (int order = 1; order <= catalogue.size(); ++order)
        EXPECT_TRUE(creationOrders.contains(order)) << "no board is made " << order << "th";

    QList<int> made;
    for (int slot : boards::menuSlotsInCreationOrder())
        made.append(catalogue.at(slot).creationOrder);
    EXPECT_TRUE(std::ranges::is_sorted(made));
    EXPECT_EQ(made.size(), catalogue.size());
}

// The deal draws a pair's face from every face of the board but the partners,
// which only the second card of a pair shows: the ten boards' counts, and the
// rule for every board.
TEST(BoardCatalogue, theDealDrawsFromEveryFaceButThePartners)
{
    const std::map<QString, int> tenBoards{
        {"AnimalForm", 10},     {"AnimalWordForm", 10}, {"ShapesForm", 10}, {"NumMAtchForm", 10},
        {"AlphaMatchForm", 26}, {"loAlphaForm", 26},    {"UpLoForm", 26},   {"ColourMatchForm", 12},
        {"MusicMatchForm", 12}, {"FacesForm", 12},
    };
    for (const boards::BoardDefinition& entry : boards::boardCatalogue()) {
        SCOPED_TRACE(entry.instanceName.toStdString());
        if (const auto known = tenBoards.find(entry.instanceName); known != tenBoards.end())
            EXPECT_EQ(entry.rules.faceCount, known->second);
        EXPECT_GT(entry.rules.faceCount, 0);
        EXPECT_EQ(entry.faces.size(), entry.rules.faceCount + entry.rules.partnerOffset);
    }
}

// Every face value the deal can produce names a picture that the program
// carries: one of 125 x 125, which every card holds whole, or a drawing
// larger than the card, which the card shrinks to fit.
TEST(BoardCatalogue, everyPictureABoardNamesExistsAtTheSizeItsCardNeeds)
{
    for (const boards::BoardDefinition& entry : boards::boardCatalogue()) {
        SCOPED_TRACE(entry.instanceName.toStdString());
        EXPECT_TRUE(platform::resources::exists(boards::cardBack().set, boards::cardBack().name));
        ASSERT_EQ(entry.faces.size(), entry.rules.faceCount + entry.rules.partnerOffset);
        for (const boards::PictureName& face : entry.faces) {
            SCOPED_TRACE((face.set + u'/' + face.name).toStdString());
            ASSERT_TRUE(platform::resources::exists(face.set, face.name));
            const platform::Picture picture = platform::Picture::fromResource(face.set, face.name);
            const QSize natural = picture.naturalSize();
            const bool shrunkDrawing = picture.format() == platform::Picture::Format::Svg &&
                                       (natural.width() > entry.cardSize || natural.height() > entry.cardSize);
            EXPECT_TRUE(natural == QSize(125, 125) || shrunkDrawing) << natural.width() << " x " << natural.height();
        }
    }
}

// Boards that show the same faces show the very same pictures, not copies
// that could drift apart: the upper-lower board the two letter boards', the
// picture-word board the picture board's animals.
TEST(BoardCatalogue, boardsShowingTheSameFacesNameTheSamePictures)
{
    const auto facesOf = [](const char16_t* board) { return boards::boardDefinition(board).faces; };
    const struct {
        const char* boards;
        QList<boards::PictureName> faces;
        QList<boards::PictureName> sameAs;
    } cases[] = {
        {"upper-lower and the letter boards", facesOf(u"UpLoForm"),
         facesOf(u"loAlphaForm") + facesOf(u"AlphaMatchForm")},
        {"picture-word and picture boards", facesOf(u"AnimalWordForm").mid(0, 10), facesOf(u"AnimalForm")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.faces == c.sameAs) << c.boards;
}

// A child tells faces apart by their pictures, so no two face values of a
// board may show the same one: a board where they did would pair cards that
// look different, or refuse cards that look the same.
TEST(BoardCatalogue, noTwoFaceValuesOfABoardShowTheSamePicture)
{
    for (const boards::BoardDefinition& entry : boards::boardCatalogue()) {
        SCOPED_TRACE(entry.instanceName.toStdString());
        QHash<QByteArray, QString> valueOfPicture;
        for (const boards::PictureName& face : entry.faces) {
            const QString& name = face.name;
            const QByteArray bytes = platform::resources::load(face.set, face.name);
            const QImage image = platform::Picture::fromData(bytes).toImage();
            const QByteArray drawn(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
            EXPECT_FALSE(valueOfPicture.contains(drawn))
                << name.toStdString() << " shows the same as " << valueOfPicture.value(drawn).toStdString();
            valueOfPicture.insert(drawn, name);
        }
    }
}

// On the boards that pair different faces, a pair is always one picture and
// its word, or one small letter and its capital, whatever the deal.
TEST(BoardCatalogue, relationBoardsNeverPairTwoCardsOfTheSameKind)
{
    for (const boards::BoardDefinition& definition : boards::boardCatalogue()) {
        const int offset = definition.rules.partnerOffset;
        if (offset == 0)
            continue;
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

// Each board drawn at 800 x 600 after a few presses: its bars in its colours,
// its title and status line in its text colour, the card back unscaled at
// its place on every card still face down, and the turned card's face.
TEST(BoardCatalogue, eachBoardDrawsItsLayoutAndCards)
{
    for (const boards::BoardDefinition& expected : boards::boardCatalogue()) {
        ShownBoard board(expected);
        BoardForm& form = *board.form;
        SCOPED_TRACE(expected.instanceName.toStdString());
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
    for (const boards::BoardDefinition& expected : boards::boardCatalogue()) {
        if (expected.cardSize != 130)
            continue;
        SCOPED_TRACE(expected.instanceName.toStdString());
        const QPoint strips[] = {{144, 100} /* between columns 0 and 1 */, {80, 178} /* between rows 0 and 1 */};
        for (const QPoint& strip : strips) {
            ShownBoard board(expected);
            // Through the window, so that the toolkit itself picks the card under the pointer.
            QTest::mouseClick(board.form->windowHandle(), Qt::LeftButton, {}, strip);
            EXPECT_EQ(board.state().Turns, 1);
        }
    }
}

// A child who hears the cards tells faces apart by their words: every face
// value has its words, and no two values of a board sound the same, or a
// screen reader would make two notes an octave apart, or a picture and its
// word, sound like a pair.
TEST(BoardCatalogue, everyFaceHasWordsOfItsOwnForScreenReaders)
{
    for (const boards::BoardDefinition& entry : boards::boardCatalogue()) {
        SCOPED_TRACE(entry.instanceName.toStdString());
        ASSERT_EQ(entry.spokenFaces.size(), entry.faces.size());
        QSet<QString> heard;
        for (const QString& words : entry.spokenFaces) {
            EXPECT_FALSE(words.trimmed().isEmpty());
            EXPECT_FALSE(heard.contains(words)) << words.toStdString();
            heard.insert(words);
        }
    }
}
