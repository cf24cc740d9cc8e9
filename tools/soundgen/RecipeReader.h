#pragma once

#include "Recipe.h"

#include <stdexcept>
#include <string>

namespace kippamoo::soundgen {

// A mistake in a recipe, with the place it was found ("BWOP.sound:7: ...").
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the readable parameter file of one effect:
//
//   format  pcm16 | msadpcm
//   rate    <Hz>
//   samples <count>
//   peak    <dB>
//   voice   at <s> for <s> pitch <Hz> [-> <Hz> over <s>] [attack <s>] [release <s>]
//           [vibrato <Hz> <cents> [after <s>]]
//   partial <ratio> level <0..1> [decay <s>] [attack <s>]
//
// "%" starts a comment. A voice may continue on indented lines; its partials
// follow it. Throws RecipeError for anything it does not understand.
Recipe readRecipe(const std::string& text, const std::string& sourceName);

} // namespace kippamoo::soundgen
