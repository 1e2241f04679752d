#pragma once
// The closed set of the kinds of beings, and sets of them (which kinds an
// entity call applies to). Kind words stay at the edges: files, peers and
// Entity::entity_type.
#include <cstdint>
#include <optional>
#include <string_view>

namespace stratum {

enum class EntityKind : std::uint8_t { player, item, arrow, pig, cow, sheep, chicken, zombie, skeleton };

// The kind of a kind word, nullopt for any other text.
std::optional<EntityKind> entity_kind_of(std::string_view entity_type);

class EntityKindSet {
public:
    constexpr EntityKindSet() = default;
    constexpr EntityKindSet(std::initializer_list<EntityKind> kinds) {
        for (const EntityKind k : kinds) bits_ |= bit(k);
    }
    static constexpr EntityKindSet all() {
        EntityKindSet s;
        s.bits_ = 0x1FF;
        return s;
    }
    static constexpr EntityKindSet mobs() {
        return {EntityKind::pig, EntityKind::cow, EntityKind::sheep, EntityKind::chicken, EntityKind::zombie,
                EntityKind::skeleton};
    }
    // Every kind but the players.
    static constexpr EntityKindSet beings_but_players() {
        EntityKindSet s = all();
        s.bits_ &= static_cast<std::uint16_t>(~bit(EntityKind::player));
        return s;
    }
    constexpr bool contains(EntityKind k) const { return (bits_ & bit(k)) != 0; }

private:
    static constexpr std::uint16_t bit(EntityKind k) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(k)); }
    std::uint16_t bits_ = 0;
};

}  // namespace stratum
