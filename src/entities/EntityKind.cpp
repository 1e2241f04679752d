/*
 * Turns a kind word into its enum value by searching a fixed list of pairs. The match is exact, so
 * "Pig" or an empty text gives nullopt, and a new kind needs its pair here.
 */
#include "entities/EntityKind.h"

#include <array>
#include <utility>

namespace stratum {

std::optional<EntityKind> entity_kind_of(std::string_view entity_type) {
    static constexpr std::array<std::pair<std::string_view, EntityKind>, 9> words{{
        {"player", EntityKind::player},
        {"item", EntityKind::item},
        {"arrow", EntityKind::arrow},
        {"pig", EntityKind::pig},
        {"cow", EntityKind::cow},
        {"sheep", EntityKind::sheep},
        {"chicken", EntityKind::chicken},
        {"zombie", EntityKind::zombie},
        {"skeleton", EntityKind::skeleton},
    }};
    for (const auto& [word, kind] : words)
        if (word == entity_type) return kind;
    return std::nullopt;
}

}  // namespace stratum
