// How boards hold their pictures: each drawn once at the size its cards show
// it, one drawing for every board that carries the same picture at that size,
// drawn again when the board's size on the screen changes, and let go with
// the last board that holds it.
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

#include <memory>

using namespace kippamoo;

namespace {

// A board shown at a size, which counts the faces it decodes.
template <typename Form>
struct CountingBoard {
    explicit CountingBoard(QSize screen)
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

    int decodesOf(int faceValue) const { return decodes.value(form.definition().faceNames.at(faceValue)); }

    QMap<QString, int> decodes;
    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    Form form{{host, time, random, [this](const QString& type, const QString& name, double devicePixelsPerPixel) {
                   ++decodes[name];
                   return platform::Picture::fromResource(type, name, devicePixelsPerPixel);
               }}};
};

// A photo's face kept at a side: three bytes a pixel, each row padded to four.
qint64 rgbBytes(int side)
{
    return qint64(side) * ((side * 3 + 3) / 4 * 4);
}

} // namespace

// The small letters are carried by two boards and the card back by all of
// them: two boards drawing them at the same size hold one drawing; a board
// drawing them at another size holds its own.
TEST(BoardPictures, boardsDrawingAPictureAtTheSameSizeHoldItOnce)
{
    const struct {
        QSize secondScreen;
        bool shared;
    } cases[] = {{{800, 600}, true}, {{1600, 1200}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondScreen.width());
        CountingBoard<boards::TloAlphaForm> smallLetters({800, 600});
        CountingBoard<boards::TUpLoForm> bothCases(c.secondScreen);
        ASSERT_EQ(smallLetters.form.definition().faceNames.at(0), bothCases.form.definition().faceNames.at(0));

        const platform::Picture& first = smallLetters.form.facePicture(0);
        const platform::Picture& second = bothCases.form.facePicture(0);
        EXPECT_EQ(second.sharesDataWith(first), c.shared);
        EXPECT_EQ(bothCases.decodesOf(0), c.shared ? 0 : 1);
        EXPECT_EQ(bothCases.form.Cover().sharesDataWith(smallLetters.form.Cover()), c.shared);
    }
}

// A board keeps each face as the drawing its cards show, at the screen's
// pixels: when the board is drawn at another scale the face is taken again,
// from the stored resolution that suits it, and once only at each scale.
TEST(BoardPictures, aBoardTakesItsFacesAgainAtANewScale)
{
    const struct {
        QSize screen;
        int faceSide;
    } scales[] = {{{800, 600}, 125}, {{1600, 1200}, 250}, {{1200, 900}, 188}, {{800, 600}, 125}};
    CountingBoard<boards::TloAlphaForm> board(scales[0].screen);
    int decodes = 0;
    for (const auto& scale : scales) {
        SCOPED_TRACE(scale.screen.width());
        board.resize(scale.screen);
        EXPECT_EQ(board.form.facePicture(0).pixelBytes(), rgbBytes(scale.faceSide));
        EXPECT_EQ(board.form.facePicture(0).naturalSize(), QSize(125, 125)) << "drawn larger, the same picture";
        EXPECT_EQ(board.decodesOf(0), ++decodes);
        EXPECT_EQ(board.form.facePixelBytes(), rgbBytes(scale.faceSide)) << "the face at the old scale is let go";
    }
}

// The drawings last as long as a board holds them, not as long as the program.
TEST(BoardPictures, aPictureNoBoardHoldsIsLetGo)
{
    auto first = std::make_unique<CountingBoard<boards::TloAlphaForm>>(QSize(800, 600));
    (void)first->form.facePicture(0);
    first.reset();
    CountingBoard<boards::TloAlphaForm> second({800, 600});
    (void)second.form.facePicture(0);
    EXPECT_EQ(second.decodesOf(0), 1);
}
