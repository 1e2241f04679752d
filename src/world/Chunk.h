#pragma once
// The record of one loaded chunk: whether its blocks are on the layers, whether
// it must be saved, its entities and the cell lists that nature growth walks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Value.h"
#include "world/ChunkEntityList.h"

namespace stratum {

// A chunk-relative cell (x to the right, y downward). Leaves marked from a
// neighbouring chunk may lie up to two cells outside 0..15.
struct ChunkCell {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const ChunkCell&, const ChunkCell&) = default;
};

class Chunk {
public:
    using CellList = std::vector<ChunkCell>;
    // Sign key (the negated chunk-relative cell) -> text, in the order written.
    using SignDict = std::vector<std::pair<ChunkCell, std::string>>;

    // The persistent fields, in the order they are saved.
    static const std::vector<std::string>& para_list();

    bool is_loaded = false;
    bool is_to_save = false;
    ChunkEntityList entity_list;
    CellList dirt_list;
    CellList grass_block_list;
    CellList seed_list;
    CellList sapling_list;
    CellList leaves_list;
    CellList farm_land_list;
    CellList sugar_cane_list;
    SignDict sign_dict;

    // The cell list of that name ("dirt_list" ... "sugar_cane_list"), nullptr
    // for any other name.
    CellList* cell_list(const std::string& name);
    const CellList* cell_list(const std::string& name) const;

    // Each cell at most once: add returns false when it was there already,
    // remove returns false when it was not.
    static bool add_cell(CellList& list, ChunkCell cell);
    static bool remove_cell(CellList& list, ChunkCell cell);
    static bool has_cell(const CellList& list, ChunkCell cell);

    // Sign texts by sign key; get gives nullptr when the key has no sign.
    const std::string* get_sign(ChunkCell key) const;
    void set_sign(ChunkCell key, const std::string& text);
    bool erase_sign(ChunkCell key);

    // One persistent field as a dynamic value: cells as [x, y], entity_list as
    // texts, sign_dict as a list of [[x, y], text]. A name outside para_list
    // gives null.
    Value para_value(const std::string& name) const;
    // Restores one field from such a value; anything malformed leaves the field
    // empty (or skips the bad entry), never throws. False for an unknown name.
    bool set_para_value(const std::string& name, const Value& value);
};

}  // namespace stratum
