#pragma once

#include <cstdint>
#include <random>

namespace kippamoo::platform {

// The program's one pseudo-random generator: the deals and the choice of tune
// draw from it, and it is reseeded from the clock at start and before each deal.
class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;

    // A uniform integer from 0 to range - 1; range must be positive.
    virtual int next(int range);

    // Reseeds from the high-resolution clock.
    virtual void reseedFromClock();

    void seed(std::uint64_t value) { m_engine.seed(value); }

private:
    std::mt19937_64 m_engine{0};
};

} // namespace kippamoo::platform
