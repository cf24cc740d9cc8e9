#pragma once

#include "platform/RandomGenerator.h"

#include <cstdint>

namespace kippamoo::test {

// The program's generator, but reseeding from a counter instead of the clock,
// so that every run of a test deals the same games.
class SeededRandom final : public platform::RandomGenerator {
public:
    explicit SeededRandom(std::uint64_t firstSeed = 1) : m_nextSeed(firstSeed) {}

    void reseedFromClock() override { seed(m_nextSeed++); }

private:
    std::uint64_t m_nextSeed;
};

} // namespace kippamoo::test
