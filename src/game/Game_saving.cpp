// The world files as the scene reads and writes them.
#include "game/Game.h"

#include "calc/CraftingRecipes.h"
#include "game/GameSaveSource.h"
#include "game/PlayerEntity.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace stratum {

std::string Game::level_dat_path() const { return static_load().run().world_path + "/level.dat"; }

std::string Game::chunk_file_path(GridPos pos) const {
    return static_load().run().region_path + "/" + WorldFiles::chunk_file_name(pos.x, pos.y);
}

bool Game::lock_world() {
    StaticLoad& sl = static_load();
    const std::string& folder = sl.run().world_path;
    switch (world_lock.acquire(folder + "/" + WORLD_LOCK_FILE)) {
        case FileLock::Result::locked:
            return true;
        case FileLock::Result::held_elsewhere:
            sl.print_console("ERROR: the world \"" + sl.run().select_world.value_or("") + "\" (" + folder +
                             ") is open in another program");
            start_failure = "WORLD_IN_USE";
            return false;
        case FileLock::Result::unavailable:
            // A read-only world: nothing can be saved into it by anyone.
            sl.print_console("The world " + folder + " cannot be locked; it is opened without a lock");
            return true;
    }
    return true;
}

std::optional<KstValue> Game::get_kst_value(GridPos pos) {
    StaticLoad& sl = static_load();
    KstValue kst = sl.world_store().get_kst_value({pos.x, pos.y});
    if (!kst.ok) {
        sl.print_console("Chunk file " + chunk_file_path(pos) + " could not be read", ConsoleLevel::warn);
        return std::nullopt;
    }
    // The grids are checked before anything is indexed by them: each layer
    // must be 16 rows of 16 ids of the table (a missing layer in front or
    // behind reads as air).
    const Value solid = kst.record.get_value("chunk", "blocks");
    bool shaped = is_grid_value(solid);
    for (const char* layer : {"no_reach_blocks", "back_blocks"}) {
        const Value v = kst.record.get_value("chunk", layer);
        if (!v.is_null() && !is_grid_value(v)) shaped = false;
    }
    if (!shaped || !blocks_in_id_range(kst.layers)) {
        sl.print_console("Chunk file " + chunk_file_path(pos) + " holds a malformed block grid", ConsoleLevel::warn);
        return std::nullopt;
    }
    LoadedChunk& chunk = chunks_.add(pos);
    kst.apply_to(chunk.record);
    chunk.expiry = StaticLoad::CHUNK_FREE_TIME;
    if (kst.unwritten) {
        // Its last write failed: the chunk in memory holds those bytes now and
        // stays marked until a save puts them on disk.
        chunk.record.is_to_save = true;
        sl.world_store().writer().forget(chunk_file_path(pos));
    }
    return kst;
}

Game::ChunkSource Game::load_or_generate_chunk(GridPos pos) {
    ChunkSource out;
    if (!database_chunks.contains(pos)) {
        out.layers = generate_and_store_chunk(pos);
        return out;
    }
    if (std::optional<KstValue> kst = get_kst_value(pos)) {
        out.layers = kst->layers;
        out.file = std::move(kst->record);
        return out;
    }
    out.layers = rebuild_damaged_chunk(pos);
    return out;
}

ChunkBlocks Game::rebuild_damaged_chunk(GridPos pos) {
    StaticLoad& sl = static_load();
    const std::string path = chunk_file_path(pos);
    database_chunks.erase(pos);
    // The damaged file is kept for a person to look at; only once it is out
    // of the way may the generated chunk take its name.
    const std::optional<std::string> kept = set_aside_damaged_file(path);
    if (kept) {
        sl.print_console("Chunk file " + path + " was kept as " + *kept + "; the chunk is generated again");
    } else {
        sl.print_console("Chunk file " + path + " could not be set aside; the chunk is generated again in memory only");
    }
    if (rebuilt_chunks.empty()) notices().notification(this, "WARNING", "WORLD_CHUNK_REBUILT", true);
    rebuilt_chunks.insert(pos);
    // A file that cannot be renamed cannot be written over either (both need
    // the folder), so the chunk left in memory never replaces it.
    return generate_and_store_chunk(pos, kept.has_value());
}

ChunkBlocks Game::generate_and_store_chunk(GridPos pos, bool store) {
    StaticLoad& sl = static_load();
    const std::string seed = value_text(value_at(world_info_dictionary, "seed"), StaticLoad::DEFAULT_WORLD_SEED);
    const std::string type = value_text(value_at(world_info_dictionary, "world_type"), "default");
    ChunkBlocks blocks = sl.world_store().generate_chunk({pos.x, pos.y}, std::string_view(seed), type);
    LoadedChunk& chunk = chunks_.add(pos);
    Chunk& record = chunk.record;
    record.is_to_save = false;
    chunk.expiry = StaticLoad::CHUNK_FREE_TIME;
    if (store && is_world_loaded && !sl.run().region_path.empty()) {
        ConfigFile file;
        sl.world_store().set_kst_value(file, WorldFiles::chunk_values(blocks, Chunk{}));
        make_dirs(sl.run().region_path);
        // Written by the writer thread; a failure comes back through collect_write_failures.
        if (sl.world_store().queue_encrypted(file, chunk_file_path(pos))) {
            database_chunks.insert(pos);
        } else {
            // Not on disk: the next save must write it.
            record.is_to_save = true;
            sl.print_console("Chunk file " + chunk_file_path(pos) + " could not be written", ConsoleLevel::error);
        }
    }
    return blocks;
}

void Game::fold_back_held_items() {
    PlayerEntity* local = get_local_player();
    if (!local) return;
    std::vector<std::pair<std::string, std::int64_t>> stacks;
    for (SlotBoard::CraftGrid* grid : {&interface_state_.inventory_craft_grid, &interface_state_.table_craft_grid}) {
        for (int c : CraftingRecipes::grid_cells(grid->size)) {
            const auto i = static_cast<std::size_t>(c);
            if (grid->names[i] != "AIR" && grid->amounts[i] > 0) stacks.emplace_back(grid->names[i], grid->amounts[i]);
            grid->names[i] = "AIR";
            grid->amounts[i] = 0;
        }
        grid->result_name = "AIR";
        grid->result_amount = 0;
    }
    local->fold_back_held_items(stacks);
    append_process_refresh(InterfaceRefresh::inventory);
    append_process_refresh(InterfaceRefresh::crafting_inventory);
}

bool Game::save_world() {
    WorldStore& store = static_load().world_store();
    // Writes that failed before (of chunks freed since) are tried again with these.
    store.writer().retry_failed();
    bool ok = store.save_world(*save_source_);
    // A save of the world is done when its files are on disk.
    store.wait_for_writes();
    if (collect_write_failures() > 0) ok = false;
    return ok;
}

int Game::collect_write_failures() {
    WorldStore& store = static_load().world_store();
    const std::vector<std::string> failed = store.take_write_failures();
    for (const std::string& path : failed) {
        static_load().print_console("ERROR: " + path + " could not be written");
        if (!store.writer().failed(path)) continue;  // a newer write of it is on its way
        for (auto& [pos, chunk] : chunks_) {
            if (chunk_file_path(pos) != path) continue;
            // Still loaded: the chunk holds what failed, and the next save writes it.
            chunk.record.is_to_save = true;
            store.writer().forget(path);
            break;
        }
    }
    return static_cast<int>(failed.size());
}

bool Game::save_chunk(GridPos pos) { return static_load().world_store().save_chunk(*save_source_, {pos.x, pos.y}); }

bool Game::save_player(std::int64_t peer_id) {
    return static_load().world_store().save_player(*save_source_, peer_id);
}

}  // namespace stratum
