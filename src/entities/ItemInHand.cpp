/*
 * Turns an item name into the one or two models drawn on a character's hand, and into their
 * placement there. set_item_in_hand looks up the name's model type, then sets the part, the models
 * and, last, the name; the tint getters and grip only read that state. The pictures come from
 * ItemPictures, which keeps them, while the models are made again on each call that is accepted.
 */
#include "entities/ItemInHand.h"

#include "entities/ItemPictures.h"
#include "platform/model/ItemModel.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Gives -1 for a character that is no hex digit, so that the caller can tell it from the digit 0;
// 'b' gives 'b' - 'a' + 10 = 11.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Rgba egg_color(std::string_view name, std::size_t index) {
    const Value& colors = static_load().game_data().spawn_egg_colors;
    const std::string key(name);
    // A missing entry, a short pair or a colour that is not text ends in white, the tint that
    // leaves a picture's own colours as they are.
    if (!colors.is_object() || !colors.contains(key)) return {255, 255, 255, 255};
    const Value& pair = colors[key];
    if (!pair.is_array() || pair.size() <= index || !pair[index].is_string()) return {255, 255, 255, 255};
    return ItemInHand::parse_color(pair[index].get_ref<const std::string&>()).value_or(Rgba{255, 255, 255, 255});
}

}  // namespace

std::optional<Rgba> ItemInHand::parse_color(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint8_t rgb[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = hex_digit(text[1 + 2 * i]), lo = hex_digit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits reach at most 15 * 16 + 15 = 255, so the cast loses nothing: "#ff8000" gives
        // 255, 128, 0.
        rgb[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Rgba{rgb[0], rgb[1], rgb[2], 255};
}

void ItemInHand::set_item_in_hand(std::string_view got_item_name, std::string_view pack) {
    const std::string name(got_item_name);
    const std::int64_t type = static_load().game_data().get_item_model_type_by_name(name);
    using Folder = ItemPictures::Folder;
    switch (type) {
        case 0:
            part_ = Part::none;
            model_.reset();
            top_.reset();
            break;
        case 1:
            if (name.find("SPAWN_EGG") != std::string::npos) {
                part_ = Part::spawn_egg;
                model_ = make_item_model(ItemPictures::pack_item_file(pack, "spawn_egg.png"), ItemShape::flat);
                top_ = make_item_model(ItemPictures::pack_item_file(pack, "spawn_egg_overlay.png"), ItemShape::flat);
                // The pair's first colour tints the egg's base and its second the overlay. The
                // tints go on the models made just above, since a new model does not keep the old
                // one's.
                model_->set_texture_modulate(0, egg_color(name, 0));
                top_->set_texture_modulate(0, egg_color(name, 1));
            } else {
                part_ = Part::item;
                model_ = make_item_model(ItemPictures::picture(pack, Folder::items, name), ItemShape::flat);
                // Without this the overlay of an egg held before would still be drawn over the new
                // item.
                top_.reset();
            }
            break;
        case 2:
            part_ = name.find("BOW") != std::string::npos ? Part::bow : Part::tool;
            model_ = make_item_model(ItemPictures::picture(pack, Folder::items, name), ItemShape::flat);
            top_.reset();
            break;
        case 3:
            part_ = Part::block;
            // Blocks are drawn without shading, as their pictures carry it.
            model_ = make_item_model(ItemPictures::picture(pack, Folder::model_blocks, name), ItemShape::cube, false);
            top_.reset();
            break;
        default:
            // Leaves before name_ is set, so the name, the part and the models all stay those of
            // the item held before.
            return;
    }
    name_ = name;
}

Rgba ItemInHand::item_tint() const {
    // Read back from the model's first texture, not from a stored colour; an empty hand gives
    // white.
    return model_ && !model_->textures().empty() ? model_->textures()[0].modulate : Rgba{255, 255, 255, 255};
}

Rgba ItemInHand::top_tint() const {
    return top_ && !top_->textures().empty() ? top_->textures()[0].modulate : Rgba{255, 255, 255, 255};
}

Transform ItemInHand::grip() const {
    // Relative to the hand: the arm hangs down its -y, the front is +z. A flat
    // picture is turned edge-on to the front so that a player seen from the
    // side shows its face; tools and bows are held larger and tipped forward.
    switch (part_) {
        case Part::item:
        case Part::spawn_egg:
            return {Quat::from_euler_degrees({0, 90, 0}), {0, -1, 3}, 0.45};
        case Part::tool:
            return {Quat::from_euler_degrees({-45, 90, 0}), {0, 1, 5}, 0.75};
        case Part::bow:
            return {Quat::from_euler_degrees({0, 90, 0}), {0, -1, 4}, 0.7};
        case Part::block:
            return {Quat::from_euler_degrees({0, 45, 0}), {0, -2, 3}, 0.3};
        case Part::none:
            // An empty hand has nothing to place and gets the default transform below.
            break;
    }
    return {};
}

}  // namespace stratum
