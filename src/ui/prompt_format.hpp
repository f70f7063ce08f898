// Number layouts of the prompts and messages: the shared fixed-point and
// integer layouts, and blank padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scene/number_fields.hpp"

namespace skelmar {

// The text followed by blanks up to `length` characters (unchanged when it
// is already that long).
std::string padded_to(std::string_view text, std::size_t length);

}  // namespace skelmar
