#pragma once
// The item a character holds, on the hand of its model: nothing, a thin item
// picture, a spawn egg in two tinted layers, a tool, a bow, or a small block,
// as the item's model type asks, with the pictures of the active pack.
#include <optional>
#include <string>
#include <string_view>

#include "platform/model/BoxModel.h"
#include "platform/model/Transform.h"

namespace stratum {

class ItemInHand {
public:
    // The five parts; at most one shape shows (the egg shows Item and ItemTop).
    enum class Part { none, item, spawn_egg, tool, bow, block };

    // Shows the named item from the pack's pictures. Any model type but 0 to
    // 3 changes nothing. The inventory screen's copy is the interface's.
    void set_item_in_hand(std::string_view got_item_name, std::string_view pack);

    Part shown() const { return part_; }
    const std::string& item_name() const { return name_; }
    // The models to draw (the second only for a spawn egg) and where each
    // sits relative to the hand bone.
    const BoxModel* model() const { return model_ ? &*model_ : nullptr; }
    const BoxModel* top_model() const { return top_ ? &*top_ : nullptr; }
    Transform grip() const;
    // The tint of the egg's layers (white without an entry).
    Rgba item_tint() const;
    Rgba top_tint() const;

    // A colour text of the web form "#rrggbb"; nullopt for anything else.
    static std::optional<Rgba> parse_color(std::string_view text);

private:
    Part part_ = Part::none;
    std::string name_ = "AIR";
    std::optional<BoxModel> model_, top_;
};

}  // namespace stratum
