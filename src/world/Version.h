#pragma once
// Version: a game version text ("0.2.1") read once into its first three
// parts, the way worlds and the game compare versions: "unknown" is 0.1.0, a
// missing or non-numeric part counts as 0, further parts are ignored, and the
// parts compare as whole numbers (digits past the integer range hold at its
// top).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stratum {

// How one version stands to another.
enum class VersionOrder { lower, equal, higher };

class Version {
public:
    static Version parse(std::string_view text);

    // Part k (0..2) as a whole number; 0 past the third part.
    std::int64_t part(std::size_t k) const { return k < parts_.size() ? parts_[k] : 0; }
    // Whether part k is written in the text as digits. "unknown" writes none:
    // its 0.1.0 is only how it compares.
    bool is_written_number(std::size_t k) const { return k < written_.size() && written_[k]; }

    // How this version stands to `other`: the first part that differs decides.
    VersionOrder compare(const Version& other) const;

private:
    std::array<std::int64_t, 3> parts_{0, 0, 0};
    std::array<bool, 3> written_{false, false, false};
};

}  // namespace stratum
