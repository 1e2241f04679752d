/*
 * Looks up and edits a chunk's cell lists, sign texts and entity uuids, and converts each
 * persistent field to and from a dynamic value by its name. para_value and set_para_value mirror
 * each other: what the first writes, the second reads back. Both reach the seven cell lists
 * through cell_list, so a new cell list needs its name there as well as in para_list. The lists
 * and the sign dictionary are plain vectors searched from the front, which keeps their entries in
 * the order they were added.
 */
#include "world/Chunk.h"

#include <algorithm>

namespace stratum {

namespace {

Value cell_value(ChunkCell c) { return vec2i(c.x, c.y); }

// `out` is written only after a successful read, so a malformed value leaves the caller's cell as
// it was.
bool read_cell(const Value& v, ChunkCell& out) {
    std::int64_t x = 0, y = 0;
    if (!read_vec2i(v, x, y)) return false;
    out = {x, y};
    return true;
}

}  // namespace

const std::vector<std::string>& Chunk::para_list() {
    static const std::vector<std::string> list = {
        "entity_list", "dirt_list",  "grass_block_list", "seed_list", "sapling_list",
        "leaves_list", "farm_land_list", "sugar_cane_list", "sign_dict"};
    return list;
}

Chunk::CellList* Chunk::cell_list(const std::string& name) {
    // The const overload holds the one name table. Casting const away is allowed because this
    // overload is reached only through a non-const Chunk.
    return const_cast<CellList*>(static_cast<const Chunk*>(this)->cell_list(name));
}

const Chunk::CellList* Chunk::cell_list(const std::string& name) const {
    if (name == "dirt_list") return &dirt_list;
    if (name == "grass_block_list") return &grass_block_list;
    if (name == "seed_list") return &seed_list;
    if (name == "sapling_list") return &sapling_list;
    if (name == "leaves_list") return &leaves_list;
    if (name == "farm_land_list") return &farm_land_list;
    if (name == "sugar_cane_list") return &sugar_cane_list;
    return nullptr;
}

bool Chunk::has_cell(const CellList& list, ChunkCell cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

bool Chunk::add_cell(CellList& list, ChunkCell cell) {
    if (has_cell(list, cell)) return false;
    list.push_back(cell);
    return true;
}

bool Chunk::remove_cell(CellList& list, ChunkCell cell) {
    auto it = std::find(list.begin(), list.end(), cell);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The pointer leads into sign_dict itself, so adding or erasing a sign can invalidate it.
const std::string* Chunk::get_sign(ChunkCell key) const {
    for (const auto& [k, text] : sign_dict)
        if (k == key) return &text;
    return nullptr;
}

void Chunk::set_sign(ChunkCell key, const std::string& text) {
    for (auto& [k, t] : sign_dict) {
        if (k == key) {
            // Replacing the text in place keeps the sign's position in the saved order.
            t = text;
            return;
        }
    }
    sign_dict.emplace_back(key, text);
}

bool Chunk::erase_sign(ChunkCell key) {
    auto it = std::find_if(sign_dict.begin(), sign_dict.end(), [&](const auto& e) { return e.first == key; });
    if (it == sign_dict.end()) return false;
    sign_dict.erase(it);
    return true;
}

Value Chunk::para_value(const std::string& name) const {
    if (name == "entity_list") {
        Value out = Value::array();
        for (const auto& uuid : entity_list) out.push_back(uuid);
        return out;
    }
    if (name == "sign_dict") {
        Value out = Value::array();
        for (const auto& [key, text] : sign_dict) out.push_back(Value::array({cell_value(key), text}));
        return out;
    }
    if (const CellList* list = cell_list(name)) {
        Value out = Value::array();
        for (ChunkCell c : *list) out.push_back(cell_value(c));
        return out;
    }
    return Value();
}

bool Chunk::set_para_value(const std::string& name, const Value& value) {
    if (name == "entity_list") {
        // Clearing comes first in each branch, so a value that is no array empties the field and
        // still returns true. A uuid listed twice is kept once, since push_back refuses the
        // second.
        entity_list.clear();
        if (value.is_array())
            for (const auto& e : value)
                if (e.is_string()) entity_list.push_back(e.get<std::string>());
        return true;
    }
    if (name == "sign_dict") {
        sign_dict.clear();
        if (value.is_array()) {
            for (const auto& e : value) {
                ChunkCell key;
                // set_sign merges repeated keys: the sign keeps its first place and takes the last
                // text.
                if (e.is_array() && e.size() == 2 && read_cell(e[0], key) && e[1].is_string())
                    set_sign(key, e[1].get<std::string>());
            }
        }
        return true;
    }
    if (CellList* list = cell_list(name)) {
        // Cells stay within the chunk (leaves also within the two cells beside it
        // that a neighbour's log reaches): nature adds them to the chunk's origin,
        // so a cell far outside from a file or a peer would act elsewhere or overflow.
        const std::int64_t lo = name == "leaves_list" ? -2 : 0;
        const std::int64_t hi = name == "leaves_list" ? 17 : 15;
        list->clear();
        if (value.is_array()) {
            for (const auto& e : value) {
                ChunkCell c;
                // For leaves_list [-2, 17] is kept and [-3, 0] dropped; for the other lists [16,
                // 0] is already outside. add_cell drops duplicates.
                if (read_cell(e, c) && c.x >= lo && c.x <= hi && c.y >= lo && c.y <= hi) add_cell(*list, c);
            }
        }
        return true;
    }
    return false;
}

}  // namespace stratum
