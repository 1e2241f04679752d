#pragma once
#include <string_view>

namespace stratum::test {

// True when `text` has the shape of `pattern`: '9' stands for any decimal
// digit, 'x' for a lower-case hex digit, anything else for itself.
inline bool has_shape(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        if (pattern[i] == '9') {
            if (!digit) return false;
        } else if (pattern[i] == 'x') {
            if (!digit && !(c >= 'a' && c <= 'f')) return false;
        } else if (c != pattern[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace stratum::test
