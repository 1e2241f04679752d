#pragma once
// WorldSeed: the seed a new world gets from the text a player typed. A whole
// number (digits with an optional sign, within the 64-bit range) is the seed;
// any other text gives a seed derived from it, the same one every time; no
// text (or an empty one) gives a random seed. The seed is stored as decimal text.
#include <cstdint>
#include <optional>
#include <string>

namespace stratum {

class WorldSeed {
public:
    enum class Source { number, derived, random };

    static WorldSeed from_text(const std::optional<std::string>& given);

    const std::string& text() const { return text_; }
    Source source() const { return source_; }

private:
    std::string text_;
    Source source_ = Source::random;
};

}  // namespace stratum
