#pragma once

#include "boards/engine/BoardEngine.h"

#include <utility>

namespace kippamoo::test {

// Two cards dealt the same face, or {-1, -1} when the deal has none.
inline std::pair<int, int> aPairIn(const boards::BoardState& state)
{
    for (int first = 0; first < boards::CardCount; ++first)
        for (int second = first + 1; second < boards::CardCount; ++second)
            if (state.CardValues[first] == state.CardValues[second])
                return {first, second};
    return {-1, -1};
}

} // namespace kippamoo::test
