// A board whose face pictures cannot be decoded: the game goes on with blank
// faces, and the damage is told once, in the standard error box.
#include "boards/BoardForm.h"
#include "boards/CardWidget.h"

#include "tests/support/FakeGameHost.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/RecordingMessageBoxes.h"
#include "tests/support/SeededRandom.h"
#include "tests/support/VirtualTime.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace kippamoo;

namespace {

boards::BoardDefinition damagedBoard()
{
    boards::BoardDefinition definition;
    definition.instanceName = QStringLiteral("DamagedForm");
    definition.title = QStringLiteral("Damaged");
    definition.windowText = QStringLiteral("Damaged");
    definition.faces = QList<boards::PictureName>(10, {QStringLiteral("DAMAGED"), QStringLiteral("Broken")});
    definition.rules = {.faceCount = 10, .partnerOffset = 0, .scoreLineInCountdown = false};
    return definition;
}

TEST(DamagedPicture, theGameGoesOnWithBlankFacesAndTheDamageIsToldOnce)
{
    test::RecordingMessageBoxes boxes;
    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    boards::CardPictures pictures;
    boards::BoardForm form(damagedBoard(), {host, time, random, pictures});
    form.resize(800, 600);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto& state = form.engine().state();

    QTest::mouseClick(form.card(0), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(state.Turns, 1);
    EXPECT_FALSE(state.AwaitingFirst) << "the press was played to its end";
    EXPECT_EQ(state.FirstIndex, 0);
    EXPECT_TRUE(form.card(0)->picture().isEmpty());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown.front().startsWith(QStringLiteral("Kippamoo: "))) << boxes.shown.front().toStdString();
    EXPECT_TRUE(boxes.shown.front().contains(QStringLiteral("Broken"))) << boxes.shown.front().toStdString();

    int second = 1;
    while (state.CardValues[second] != state.CardValues[0])
        ++second;
    QTest::mouseClick(form.card(second), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(state.Matches, 1);
    EXPECT_EQ(form.ScoreLabel()->text(), QStringLiteral("Score: 1 in 1 Tries"));
    EXPECT_EQ(boxes.shown.size(), 1) << "the same damaged face is not reported again";
}

} // namespace
