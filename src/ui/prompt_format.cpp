/*
 * Pads text with trailing blanks to a fixed length; longer text comes back unchanged.
 */
#include "ui/prompt_format.hpp"

namespace skelmar {

std::string padded_to(std::string_view text, std::size_t length) {
    std::string out(text);
    if (out.size() < length) out.append(length - out.size(), ' ');
    return out;
}

}  // namespace skelmar
