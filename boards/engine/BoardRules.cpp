#include "BoardRules.h"

#include <cstdlib>

namespace kippamoo::boards {

bool BoardRules::isPair(const QString& firstHint, const QString& secondHint) const
{
    if (partnerOffset == 0)
        return firstHint == secondHint;
    return std::abs(firstHint.toInt() - secondHint.toInt()) == partnerOffset;
}

} // namespace kippamoo::boards
