#pragma once
// The pictures of items and blocks in a resource pack, as the held item and
// the particles draw them: Items/<name>.png and ModelBlocks/<name>.png of
// Assets/ResourcePacks/<pack>. A path is made only from a name of the
// packaged tables and a pack the game ships, so a name from a peer (the held
// item is synchronised) never reaches the file system: it shows the pack's
// missing_texture.png like a picture that does not load. Pictures are read
// once and kept.
#include <string>
#include <string_view>

#include "platform/image/Image.h"

namespace stratum {

class ItemPictures {
public:
    enum class Folder { items, model_blocks };

    // Whether the name is a block or an item of the packaged tables (and is
    // written as they write names: capitals, digits and "_").
    static bool is_packaged_name(std::string_view name);
    // The picture's path, or the missing-texture path of the folder for a
    // name or a pack the game does not ship.
    static std::string path(std::string_view pack, Folder folder, std::string_view name);
    // The picture of the name; the folder's missing_texture.png when it is
    // absent or does not decode; an empty image when neither loads.
    static const Image& picture(std::string_view pack, Folder folder, std::string_view name);
    // A picture of the pack by its file name in Items/ ("spawn_egg.png");
    // empty when it does not load.
    static const Image& pack_item_file(std::string_view pack, std::string_view file);
};

}  // namespace stratum
