// Fixed-length text padded with blanks, as the control file's values are
// held: "st" and "st  " are the same value, "ST" is a different one.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace skelmar {

template <std::size_t N>
class FixedText {
public:
    FixedText() { chars_.fill(' '); }
    FixedText(std::string_view s) { assign(s); }  // NOLINT: implicit from text on purpose

    // Keeps the first N characters of s and pads the rest with blanks.
    void assign(std::string_view s) {
        chars_.fill(' ');
        for (std::size_t i = 0; i < N && i < s.size(); ++i) chars_[i] = s[i];
    }

    // The text without its trailing blanks (a file name, say).
    std::string trimmed() const {
        std::size_t n = N;
        while (n > 0 && chars_[n - 1] == ' ') --n;
        return std::string(chars_.data(), n);
    }

    std::string_view padded() const { return std::string_view(chars_.data(), N); }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.chars_ == b.chars_; }
    friend bool operator==(const FixedText& a, std::string_view s) { return a == FixedText(s); }

private:
    std::array<char, N> chars_{};
};

}  // namespace skelmar
