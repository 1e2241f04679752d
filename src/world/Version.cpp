#include "world/Version.h"

#include <limits>

namespace stratum {

namespace {

// A version part: its decimal digits as a whole number (held at the top of
// the range); nothing for an empty part or one with any other character.
bool read_part(std::string_view part, std::int64_t& value) {
    value = 0;
    if (part.empty()) return false;
    std::int64_t number = 0;
    for (const char c : part) {
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        if (number > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            number = std::numeric_limits<std::int64_t>::max();
        } else {
            number = number * 10 + digit;
        }
    }
    value = number;
    return true;
}

}  // namespace

Version Version::parse(std::string_view text) {
    Version v;
    if (text == "unknown") {
        v.parts_ = {0, 1, 0};
        return v;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t dot = text.find('.');
        v.written_[k] = read_part(text.substr(0, dot), v.parts_[k]);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return v;
}

VersionOrder Version::compare(const Version& other) const {
    for (std::size_t k = 0; k < parts_.size(); ++k) {
        if (parts_[k] > other.parts_[k]) return VersionOrder::higher;
        if (parts_[k] < other.parts_[k]) return VersionOrder::lower;
    }
    return VersionOrder::equal;
}

}  // namespace stratum
