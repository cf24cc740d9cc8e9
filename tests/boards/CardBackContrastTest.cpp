// The card back stands out from every board: its outer edge reaches a WCAG
// contrast ratio of 3:1 or better against each board's window colour, so that
// a child sees where each face-down card ends on all ten boards.
#include "boards/BoardCatalogue.h"

#include "platform/Picture.h"
#include "tests/support/ContrastRatio.h"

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

INSTANTIATE_TEST_SUITE_P(TenBoards, CardBackOnBoard, ::testing::ValuesIn(boards::boardCatalogue()),
                         [](const auto& tested) { return tested.param.instanceName.toStdString(); });

} // namespace
