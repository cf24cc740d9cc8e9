#pragma once

#include <stdexcept>
#include <string>

namespace kippamoo::tunegen {

// A mistake in a tune's notation, with its place: "SUZ.tune:12: ...".
class NotationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kippamoo::tunegen
