// How boards get their pictures: each drawn once at the size its cards show
// it, one drawing for every board that shows the same picture at that size,
// drawn again when the board's size on the screen changes, and kept within
// the store's budget, the pictures asked for longest ago going first.
#include "boards/BoardCatalogue.h"
#include "boards/BoardForm.h"
#include "boards/LoAlphaU.h"
#include "boards/alphamatch3u.h"

#include "tests/support/FakeGameHost.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/SeededRandom.h"
#include "tests/support/VirtualTime.h"

#include <QCoreApplication>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

using namespace kippamoo;

namespace {

// A picture store that counts the pictures it decodes.
struct CountingStore {
    explicit CountingStore(qint64 budget = boards::CardPictures::DefaultBudget)
        : pictures(budget, [this](const boards::PictureName& picture, double devicePixelsPerPixel) {
              ++decodes[picture];
              return platform::Picture::fromResource(picture.set, picture.name, devicePixelsPerPixel);
          })
    {
    }

    QMap<boards::PictureName, int> decodes;
    boards::CardPictures pictures;
};

// A board shown at a size, with its pictures from `store`.
template <typename Form> struct ShownBoard {
    ShownBoard(CountingStore& store, QSize screen) : store(store), form({host, time, random, store.pictures})
    {
        resize(screen);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void resize(QSize screen)
    {
        form.resize(screen);
        QCoreApplication::processEvents();
    }

    int decodesOf(int faceValue) const { return store.decodes.value(form.definition().faces.at(faceValue)); }

    CountingStore& store;
    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    Form form;
};

// A photo's face kept at a side: three bytes a pixel, each row padded to four.
qint64 rgbBytes(int side)
{
    return qint64(side) * ((side * 3 + 3) / 4 * 4);
}

} // namespace

// The small letters are shown by two boards and the card back by all of
// them: two boards drawing them at the same size get one drawing; a board
// drawing them at another size gets its own.
TEST(BoardPictures, boardsDrawingAPictureAtTheSameSizeShareIt)
{
    const struct {
        QSize secondScreen;
        bool shared;
    } cases[] = {{{800, 600}, true}, {{1600, 1200}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondScreen.width());
        CountingStore store;
        ShownBoard<boards::TloAlphaForm> smallLetters(store, {800, 600});
        ShownBoard<boards::TUpLoForm> bothCases(store, c.secondScreen);
        ASSERT_EQ(smallLetters.form.definition().faces.at(0), bothCases.form.definition().faces.at(0));

        const platform::Picture first = smallLetters.form.facePicture(0);
        const platform::Picture second = bothCases.form.facePicture(0);
        EXPECT_EQ(second.sharesDataWith(first), c.shared);
        EXPECT_EQ(bothCases.decodesOf(0), c.shared ? 1 : 2);
        EXPECT_EQ(bothCases.form.Cover().sharesDataWith(smallLetters.form.Cover()), c.shared);
        EXPECT_EQ(store.decodes.value(boards::cardBack()), c.shared ? 1 : 2);
    }
}

// A board's faces are drawn at the screen's pixels: when the board is drawn at
// another scale the face is taken again, from the stored resolution that
// suits it, and decoded once only at each scale.
TEST(BoardPictures, aBoardTakesItsFacesAgainAtANewScale)
{
    const struct {
        QSize screen;
        int faceSide;
        int decodes;
    } scales[] = {{{800, 600}, 125, 1}, {{1600, 1200}, 250, 2}, {{1200, 900}, 188, 3}, {{800, 600}, 125, 3}};
    CountingStore store;
    ShownBoard<boards::TloAlphaForm> board(store, scales[0].screen);
    for (const auto& scale : scales) {
        SCOPED_TRACE(scale.screen.width());
        board.resize(scale.screen);
        EXPECT_EQ(board.form.facePicture(0).pixelBytes(), rgbBytes(scale.faceSide));
        EXPECT_EQ(board.form.facePicture(0).naturalSize(), QSize(125, 125)) << "drawn larger, the same picture";
        EXPECT_EQ(board.decodesOf(0), scale.decodes);
    }
}

// The store keeps what it holds within its budget: once a new drawing takes it
// over, the drawing asked for longest ago goes, and is decoded again when next
// asked for. A drawing larger than the whole budget is still drawn.
TEST(CardPicturesBudget, theDrawingAskedForLongestAgoGoesFirst)
{
    const boards::DrawingSize layoutSize{1.0, 1.0, QSize(126, 126)};
    const auto letter = [](const char* name) { return boards::PictureName{QStringLiteral("letters"), name}; };
    const qint64 face = rgbBytes(125);

    CountingStore store(3 * face);
    for (const char* name : {"UPA", "UPB", "UPC", "UPA", "UPD"})
        (void)store.pictures.drawn(letter(name), layoutSize);
    EXPECT_EQ(store.pictures.heldBytes(), 3 * face);
    const struct {
        const char* name;
        int decodes;
    } asked[] = {{"UPA", 1}, {"UPC", 1}, {"UPD", 1}, {"UPB", 2}};
    for (const auto& next : asked) {
        SCOPED_TRACE(next.name);
        (void)store.pictures.drawn(letter(next.name), layoutSize);
        EXPECT_EQ(store.decodes.value(letter(next.name)), next.decodes);
        EXPECT_LE(store.pictures.heldBytes(), store.pictures.budget());
    }

    CountingStore tiny(face / 2);
    EXPECT_EQ(tiny.pictures.drawn(letter("UPA"), layoutSize).pixelBytes(), face);
    (void)tiny.pictures.drawn(letter("UPB"), layoutSize);
    EXPECT_EQ(tiny.pictures.heldBytes(), face) << "only the newest is kept";
}
