#pragma once
// The three block layers of the world. Inside the program a layer is this
// enum; the words ("solid", "no_reach", "back") appear only where files,
// peers and data name a layer.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace stratum {

enum class BlockLayer { solid, no_reach, back };

inline constexpr std::array<BlockLayer, 3> ALL_BLOCK_LAYERS = {BlockLayer::solid, BlockLayer::no_reach,
                                                               BlockLayer::back};

// The word of a layer as files and peers write it.
inline const char* block_layer_word(BlockLayer layer) {
    switch (layer) {
        case BlockLayer::no_reach: return "no_reach";
        case BlockLayer::back: return "back";
        case BlockLayer::solid: break;
    }
    return "solid";
}

// The layer a word names; nullopt for any other word.
inline std::optional<BlockLayer> parse_block_layer(std::string_view word) {
    if (word == "solid") return BlockLayer::solid;
    if (word == "no_reach") return BlockLayer::no_reach;
    if (word == "back") return BlockLayer::back;
    return std::nullopt;
}

// The rule of the peers' set-block calls: "back" and "no_reach" name their
// layers, every other word the solid layer.
inline BlockLayer block_layer_or_solid(std::string_view word) {
    return parse_block_layer(word).value_or(BlockLayer::solid);
}

}  // namespace stratum
