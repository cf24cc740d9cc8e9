// The card back stands out from every board: its outer edge reaches a WCAG
// contrast ratio of 3:1 or better against each board's window colour, so that
// a child sees where each face-down card ends on all ten boards. So do the
// keyboard's ring on a card, the close cross and the disabled "Play".
#include "boards/BoardCatalogue.h"
#include "boards/BoardForm.h"
#include "boards/CardPictures.h"
#include "boards/CardWidget.h"

#include "platform/Picture.h"
#include "widgets/FlatButton.h"

#include "tests/support/ContrastRatio.h"
#include "tests/support/FakeGameHost.h"
#include "tests/support/SeededRandom.h"
#include "tests/support/VirtualTime.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace kippamoo;

namespace {

using test::contrastRatio;

TEST(ContrastRatio, matchesTheWcagFigures)
{
    EXPECT_NEAR(contrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(qRgb(0, 128, 128), qRgb(0, 128, 128)), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(qRgb(255, 255, 255), qRgb(0, 128, 128)), 4.77, 0.01);
}

class CardBackOnBoard : public ::testing::TestWithParam<boards::BoardDefinition> {};

// The outer edge ring: the outermost two pixels on every side of the back.
TEST_P(CardBackOnBoard, edgeReachesThreeToOneAgainstTheWindowColour)
{
    const boards::BoardDefinition& board = GetParam();
    const QImage back = platform::Picture::fromResource(boards::cardBack().set, boards::cardBack().name).toImage();
    ASSERT_EQ(back.size(), QSize(125, 125));
    constexpr int ring = 2;
    double least = 21;
    QPoint where;
    for (int y = 0; y < back.height(); ++y) {
        for (int x = 0; x < back.width(); ++x) {
            if (x >= ring && y >= ring && x < back.width() - ring && y < back.height() - ring)
                continue;
            const double contrast = contrastRatio(back.pixel(x, y), board.windowColour.rgb());
            if (contrast < least) {
                least = contrast;
                where = QPoint(x, y);
            }
        }
    }
    EXPECT_GE(least, 3.0) << board.title.toStdString() << ": " << least << ":1 at (" << where.x() << ", "
                          << where.y() << ")";
}

} // namespace

namespace {

struct ShownBoard {
    ShownBoard(const boards::BoardDefinition& definition, QSize size) : form(definition, {host, time, random, pictures})
    {
        form.resize(size);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    boards::CardPictures pictures;
    boards::BoardForm form;
};

double contrastAt(const QImage& image, QPoint at, QRgb against)
{
    return contrastRatio(image.pixel(at), against);
}

} // namespace

// The keyboard's ring on a face-down card, at the board's size and at twice
// it: its outer band stands at 3:1 against the board's colour, its inner band
// against the outer one and against the back where the ring ends, each band
// at least 2 pixels of the board's layout thick.
TEST_P(CardBackOnBoard, theKeyboardRingStandsOutOnTheBoardAndTheBack)
{
    const boards::BoardDefinition& board = GetParam();
    for (const QSize size : {QSize(800, 600), QSize(1600, 1200)}) {
        SCOPED_TRACE(size.width());
        ShownBoard shown(board, size);
        boards::CardWidget* card = shown.form.card(14);
        card->setHighlighted(true);
        const QImage image = card->grab().toImage();
        const qreal scale = card->scale() * image.devicePixelRatio();
        const widgets::HighlightRing& ring = boards::CardWidget::highlightRing;
        EXPECT_GE(ring.outerBand, 2);
        EXPECT_GE(ring.innerBand, 2);
        const int outer = int(ring.outerBand * scale), inner = int(ring.innerBand * scale);
        const QRgb boardColour = board.windowColour.rgb();
        // Across each side, half-way along it.
        const int middle = image.height() / 2;
        const QPoint inwards[] = {QPoint(1, 0), QPoint(-1, 0)};
        for (const QPoint step : inwards) {
            const QPoint edge = step.x() > 0 ? QPoint(0, middle) : QPoint(image.width() - 1, middle);
            const QPoint outerBand = edge + step * (outer / 2);
            const QPoint innerBand = edge + step * (outer + inner / 2);
            const QPoint beyond = edge + step * (outer + inner + 1);
            EXPECT_GE(contrastAt(image, outerBand, boardColour), 3.0);
            EXPECT_GE(contrastRatio(image.pixel(outerBand), image.pixel(innerBand)), 3.0);
            EXPECT_GE(contrastRatio(image.pixel(innerBand), image.pixel(beyond)), 3.0);
        }
    }
}

// The close cross stays red, and a dark halo keeps the red off every board's
// colour: no red pixel touches the board, and the halo stands at 3:1 against
// it; the disabled "Play" is outlined so that it reads on the board.
TEST_P(CardBackOnBoard, theCrossAndTheDisabledPlayReadOnTheBoard)
{
    const boards::BoardDefinition& board = GetParam();
    ShownBoard shown(board, QSize(800, 600));
    const QRgb boardColour = board.windowColour.rgb();
    const QImage cross = shown.form.closeButton()->grab().toImage();
    const auto isRed = [&cross](int x, int y) {
        const QColor pixel = cross.pixelColor(x, y);
        return pixel.red() >= 200 && pixel.green() <= 60 && pixel.blue() <= 60;
    };
    // The red and its blend into the dark halo.
    const auto isReddish = [&cross](int x, int y) {
        const QColor pixel = cross.pixelColor(x, y);
        return pixel.red() - std::max(pixel.green(), pixel.blue()) > 100;
    };
    int red = 0;
    for (int y = 1; y < cross.height() - 1; ++y) {
        for (int x = 1; x < cross.width() - 1; ++x) {
            if (!isRed(x, y))
                continue;
            ++red;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (!isReddish(x + dx, y + dy))
                        EXPECT_GT(contrastRatio(cross.pixel(x + dx, y + dy), boardColour), 1.5)
                            << "red touches the board at " << x << ", " << y;
        }
    }
    EXPECT_GT(red, 20) << "the cross is red";
    EXPECT_GE(contrastRatio(widgets::CloseCrossButton::crossHalo.rgb(), boardColour), 3.0);
    EXPECT_GE(contrastRatio(widgets::CloseCrossButton::crossHalo.rgb(), widgets::CloseCrossButton::crossRed.rgb()),
              3.0);

    ASSERT_FALSE(shown.form.PlayBtn()->isEnabled());
    const QRgb outline = widgets::FlatButton::disabledOutline(board.windowColour).rgb();
    EXPECT_GE(contrastRatio(outline, boardColour), 3.0);
    EXPECT_GE(contrastRatio(outline, qRgb(128, 128, 128)), 3.0);
    const QImage play = shown.form.PlayBtn()->grab().toImage();
    bool outlined = false;
    for (int y = 0; y < play.height() && !outlined; ++y)
        for (int x = 0; x < play.width() && !outlined; ++x)
            outlined = play.pixel(x, y) == outline;
    EXPECT_TRUE(outlined) << "the disabled caption carries its outline";
}

namespace {

INSTANTIATE_TEST_SUITE_P(TenBoards, CardBackOnBoard, ::testing::ValuesIn(boards::boardCatalogue()),
                         [](const auto& tested) { return tested.param.instanceName.toStdString(); });

} // namespace
