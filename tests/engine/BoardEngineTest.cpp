#include "engine/BoardEngine.h"

#include "support/FakeGameHost.h"
#include "support/SeededRandom.h"
#include "support/VirtualTime.h"

#include <gtest/gtest.h>

using namespace kippamoo;

TEST(BoardEngine, placeholder)
{
    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    boards::BoardEngine engine({}, host, time, random);
    engine.FormCreate();
    EXPECT_EQ(engine.state().Turns, 0);
}
