#pragma once

#include "Recipe.h"

#include <cstdint>
#include <vector>

namespace kippamoo::soundgen {

// Renders a recipe into exactly recipe.sampleCount 16-bit samples, scaled so
// that the loudest one sits at the recipe's peak level.
std::vector<std::int16_t> synthesize(const Recipe& recipe);

} // namespace kippamoo::soundgen
