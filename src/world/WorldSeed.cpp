/*
 * Brings a typed seed into decimal text: whole_number decides whether the text is a number, and
 * from_text otherwise hashes it or, without text, draws one. The source is kept beside the text so
 * that a caller can tell the three cases apart.
 */
#include "world/WorldSeed.h"

#include <charconv>

#include "platform/util/Hash.h"
#include "platform/util/Random.h"

namespace stratum {
namespace {

// The range the world list draws its random seeds from.
constexpr std::int64_t kMaxDrawn = 4294967295LL;

// from_chars takes a minus but no plus, so one plus is removed here; without the second test +-5
// would read as -5. Spaces or an overflow give nothing.
std::optional<std::int64_t> whole_number(const std::string& text) {
    std::string_view digits(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

WorldSeed WorldSeed::from_text(const std::optional<std::string>& given) {
    WorldSeed out;
    if (given && !given->empty()) {
        if (const auto number = whole_number(*given)) {
            // Written back from the number, so +007 is stored as 7.
            out.text_ = std::to_string(*number);
            out.source_ = Source::number;
            return out;
        }
        // FNV-1a over the bytes, then mixed: a fixed function of the text.
        std::uint64_t h = 0xcbf29ce484222325ULL;
        // The cast keeps bytes above 127 from being sign-extended where char is signed.
        for (const char c : *given) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        const std::uint64_t mixed = splitmix64(h);
        out.text_ = std::to_string(static_cast<std::int64_t>(mixed % (static_cast<std::uint64_t>(kMaxDrawn) + 1)));
        out.source_ = Source::derived;
        return out;
    }
    out.text_ = std::to_string(Random::from_entropy().randi_range(0, kMaxDrawn));
    out.source_ = Source::random;
    return out;
}

}  // namespace stratum
