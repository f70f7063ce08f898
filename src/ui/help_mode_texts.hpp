// The introduction that help mode prints before it asks for keys.
#pragma once

#include <span>
#include <string_view>

namespace skelmar {

// 27 lines: empty entries are empty lines, the others are printed after one
// blank.
std::span<const std::string_view> help_mode_introduction();

}  // namespace skelmar
