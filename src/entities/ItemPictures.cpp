/*
 * Turns a pack and an item name into a PNG path and the decoded picture. Both parts of the path
 * are checked against packaged data first, and what fails the check is replaced by the default
 * pack or the missing texture. The images live in one cache keyed by path, shared by the held item
 * and the particles.
 */
#include "entities/ItemPictures.h"

#include <algorithm>
#include <map>

#include "platform/image/Png.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool is_known_pack(std::string_view pack) {
    const auto& packs = static_load().resource_pack_dictionary;
    return std::find(packs.begin(), packs.end(), pack) != packs.end();
}

std::string pack_dir(std::string_view pack) {
    return "ResourcePacks/" + std::string(is_known_pack(pack) ? pack : StaticLoad::default_resource_pack);
}

const char* folder_name(ItemPictures::Folder f) {
    return f == ItemPictures::Folder::items ? "Items/" : "ModelBlocks/";
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

const Image& cached(const std::string& path) {
    // Main loop only: the held item and the particles are made there.
    static std::map<std::string, Image, std::less<>> cache;
    // An image that came back empty is kept too, so a missing file is not read again on every
    // call. Nothing is erased and map entries do not move, so the returned references stay valid.
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, load_png_file(path, PngLimits::packaged())).first;
    return it->second;
}

}  // namespace

bool ItemPictures::is_packaged_name(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    // Checked before any table, as the name becomes part of a path: "/" and "." cannot pass, nor
    // can lower-case letters.
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    const GameData& data = static_load().game_data();
    const std::string key(name);
    // Id 0 does not settle it, since an item need not be a block; the item tables are asked next.
    if (data.get_block_id_by_name(key) != 0) return true;
    for (const Value* table : {&data.item_model_types, &data.item_max_amounts, &data.tools_type, &data.food_dict,
                               &data.spawn_egg_colors})
        if (table->is_object() && table->contains(key)) return true;
    return false;
}

std::string ItemPictures::path(std::string_view pack, Folder folder, std::string_view name) {
    const std::string file = is_packaged_name(name) ? lower(name) : std::string("missing_texture");
    return asset_path(pack_dir(pack) + "/" + folder_name(folder) + file + ".png");
}

const Image& ItemPictures::picture(std::string_view pack, Folder folder, std::string_view name) {
    const Image& wanted = cached(path(pack, folder, name));
    if (!wanted.empty()) return wanted;
    // "null" is in lower case, so is_packaged_name refuses it and path gives the folder's
    // missing_texture.png.
    return cached(path(pack, folder, "null"));
}

const Image& ItemPictures::pack_item_file(std::string_view pack, std::string_view file) {
    return cached(asset_path(pack_dir(pack) + "/Items/" + std::string(file)));
}

}  // namespace stratum
