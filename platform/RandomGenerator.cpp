#include "RandomGenerator.h"

#include <chrono>

namespace kippamoo::platform {

int RandomGenerator::next(int range)
{
    return std::uniform_int_distribution<int>(0, range - 1)(m_engine);
}

void RandomGenerator::reseedFromClock()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint64_t>(ticks));
}

} // namespace kippamoo::platform
