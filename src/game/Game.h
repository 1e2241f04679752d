#pragma once
// Game: the scene in which a world is played, as single player (or the host of
// an opened world), as client, or as the dedicated server. One Game exists
// while a world runs; it is reached as StaticLoad::game.
//
// The scene keeps the names of the game's rules (set_block, save_world,
// update_new_chunk, queue_chunk_light, ...) and owns typed parts, each with
// its own invariants; nothing outside a part writes its fields:
//   ChunkStore      one LoadedChunk per loaded chunk (record, expiry, block
//                   bytes, light), keyed by GridPos
//   BlockWorld      the three block layers and their mini-map copies
//   LightSystem     the chunk lights, the light jobs, the interface refreshes
//   WorldClock      the tick, the day count and the sky light
//   SetBlockQueue   the requests of the next batch and the host's results
//   EntityRegistry  the beings by uuid, those waiting at a border, map icons
//   InterfaceState  the flags, timers and drag state of the interface
//   GameServices    the services it calls up to, fixed when it is made
//
// The class is split by topic:
//   Game_state.cpp    construction, services, roles, entities
//   Game_frame.cpp    the frame sequence, freezing, the close and back requests
//   Game_tasks.cpp    the worker tasks and their start per role
//   Game_dispatch.cpp the host's dispatch of the beings' change sets
//   Game_roles.cpp    the start of the scene and of each role, players
//   Game_chunks.cpp   loading, writing, freeing and expiry of chunks
//   Game_saving.cpp   the world files: reading chunks, saving world and players
//   Game_draw.cpp     camera, tile atlas and drawing
//   Game_tick.cpp     the world clock, day and night, sky light and moon
//   Game_nature.cpp   nature growth
//   Game_light.cpp    the light queue and the interface refresh queue
//   Game_set_block.cpp        block placement: one cell of a layer
//   Game_set_block_queue.cpp  the set-block queue and its arbitration
//   Game_neighbours.cpp       what the cells around a player's change do
//   Game_destroy_ui.cpp       the break overlay of each player
//   Game_particles.cpp        the break and death particles
//
// Everything runs on the one main loop: the frame sequence is process(), the
// worker tasks are coroutines owned by the scene, so nothing here locks.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/BlockWorld.h"
#include "game/ChunkLightQueue.h"
#include "game/ChunkStore.h"
#include "game/Entity.h"
#include "game/EntityRegistry.h"
#include "game/GameServices.h"
#include "game/GridPos.h"
#include "game/InterfaceState.h"
#include "game/ItemMergeList.h"
#include "game/LightSystem.h"
#include "game/PlayerEntity.h"
#include "game/SetBlockQueue.h"
#include "game/SetBlockRequest.h"
#include "game/WorldClock.h"
#include "platform/core/Node2D.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/Task.h"
#include "platform/core/TaskGroup.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TileLayer.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/FileLock.h"
#include "platform/io/Value.h"
#include "world/BlockLayer.h"
#include "world/Chunk.h"
#include "world/ChunkBlocks.h"
#include "world/WorldFiles.h"

namespace stratum {

class ChunkLight;
class DestroyLight;
class DrawContext;
class LightOverlay;
class Sky;
class TileLayerNode;
class BreakOverlays;
class ChunkPictures;
class WorldLightPass;
class GameSaveSource;

class Game : public Node2D {
public:
    static constexpr int CHUNK_SIDE = 16;
    static constexpr int CHUNK_CELLS = CHUNK_SIDE * CHUNK_SIDE;
    // The loading pass and the chunk expiry let this many frames pass after
    // each chunk, so loading and freeing are spread over time.
    static constexpr int CHUNK_STEP_FRAMES = 30;
    static constexpr int MINI_MAP_SIZE = 270;
    // Seconds of play between two saves of the world and the players.
    static constexpr double AUTOSAVE_INTERVAL = 300.0;

    // The role a scene is made in: which start it runs and which worker
    // tasks. A single player who opens the world to others stays a single
    // scene; is_host() and is_client() follow the network as it stands.
    enum class Role { single, client, dedicated_server };

    // A scene in `role` with these services (each empty slot gets its
    // headless default).
    Game(Role role, GameServices services);
    // The role as StaticLoad's flags and the network's own peer id give it.
    explicit Game(GameServices services = {});
    ~Game() override;

    // What role_for gives: a client in multiplayer when this peer is not the
    // host, else the dedicated server when StaticLoad says so, else single.
    static Role role_for(const MultiplayerService& network);
    Role role() const { return role_; }

    // ---- services ----
    GameInterface& interface() { return *services_.interface; }
    MobService& mob_service() { return *services_.mobs; }
    MultiplayerService& network() { return *services_.network; }
    const MultiplayerService& network() const { return *services_.network; }
    SoundService& sound_audio_manager() { return *services_.sound; }
    MusicService& music() { return *services_.music; }
    MenuService& menus() { return *services_.menus; }
    EntityFactory& entity_factory() { return *services_.entity_factory; }
    // Where the drops of broken blocks go (see DropSink).
    DropSink& drop_sink() { return *services_.drops; }
    NoticeSink& notices() { return *services_.notices; }

    // ---- roles ----
    bool is_dedicated_server() const;
    // Multiplayer and this peer is not the host.
    bool is_client() const;
    // Multiplayer and this peer is the host (an opened world or the dedicated server).
    bool is_host() const;
    // The single player or the host: nature, mobs, items, arbitration and saving.
    bool is_authority() const { return !is_client(); }
    std::int64_t own_peer_id() const;

    // ---- the parts ----
    ChunkStore& chunks() { return chunks_; }
    const ChunkStore& chunks() const { return chunks_; }
    // The rules change the layers through set_block and set_chunk; writing
    // them directly skips the block bytes and the light.
    BlockWorld& blocks() { return blocks_; }
    const BlockWorld& blocks() const { return blocks_; }
    LightSystem& light() { return light_; }
    const LightSystem& light() const { return light_; }
    WorldClock& clock() { return clock_; }
    const WorldClock& clock() const { return clock_; }
    SetBlockQueue& set_block_queue() { return set_block_queue_; }
    const SetBlockQueue& set_block_queue() const { return set_block_queue_; }
    EntityRegistry& entities() { return entities_; }
    const EntityRegistry& entities() const { return entities_; }
    InterfaceState& interface_state() { return interface_state_; }
    const InterfaceState& interface_state() const { return interface_state_; }

    // ---- parts of the scene (children, found by these names) ----
    Node2D* world = nullptr;  // "World": moves with the camera
    Node2D* players = nullptr;
    Node2D* items = nullptr;
    Node2D* arrows = nullptr;
    Node2D* mobs = nullptr;
    Node2D* undead_mobs = nullptr;
    Node2D* lights = nullptr;
    // The blocks and their light drawn as one picture per chunk (when the
    // pack's atlas and the drawing context allow; else the tile layers and
    // the lights draw them directly).
    ChunkPictures* chunk_pictures = nullptr;
    // The cracks of the blocks being broken, drawn after the blocks.
    BreakOverlays* break_overlays = nullptr;
    Node2D* back_particles = nullptr;
    Node2D* front_particles = nullptr;
    Node* interface_root = nullptr;  // "Interface": a fresh, still coordinate space

    // ---- world and time ----
    Value world_info_dictionary = Value::object();
    std::string resource_pack = "official_new";
    GridPos spawn_protection_size;
    std::vector<std::string> op_list;
    NodeHandle<PlayerEntity> player;  // the local player; none on a dedicated server

    // ---- chunks ----
    // The chunks that have a file in the world's regions folder.
    std::set<GridPos> database_chunks;
    GridPos player_last_chunk;
    std::int64_t total_chunk_num = 0;
    std::int64_t loaded_chunk_num = 0;
    double update_chunk_timer = 0.0;
    // The break overlay of each player, by peer id.
    std::map<std::int64_t, NodeHandle<Node>> destroy_light_names;
    // Items about to merge into another (the claimer -> the one it takes in).
    ItemMergeList item_to_combine;

    // ---- options in effect ----
    std::string block_selection_box = "show_when_changing";
    std::string mini_map_on = "on";
    std::string smooth_lighting_on = "off";
    double mini_map_zoom = 50;  // percent
    // The render distance and player name the start read from the options.
    std::int64_t option_render_chunk = 2;
    std::string option_player_name = "Player";
    bool is_particle_effect_on = true;

    // The client's start waits for the host's player information.
    bool is_player_info_updated = false;

    // Entity calls from peers that were dropped (unknown method, wrong kind,
    // a sender the method does not allow, a malformed argument), by method
    // name; a later log line reports them.
    std::map<std::string, std::int64_t> refused_entity_calls;

    // ---- worker tasks, one group each ----
    TaskGroup item_thread, tick_cycle_thread, dispatch_thread, set_block_thread, light_thread, refresh_thread,
        entity_spawn_thread, remove_chunks_thread;
    // The names of the worker tasks in the order they were started.
    std::vector<std::string> started_tasks;

    // ---- the run of this scene ----
    // The frame sequence is stopped (a loading screen stands over the scene).
    bool is_game_frozen = false;
    // level.dat was read: only then may the world files be written.
    bool is_world_loaded = false;
    // Where the start area is centred (pixels): the player's saved place.
    Vector2 start_position{0.0, 1.0};
    // The world's lock file: one program at a time has a world open.
    static constexpr const char* WORLD_LOCK_FILE = "session.lock";
    // Held from the start of a single-player or server game until the scene
    // goes; a second program on the same world is refused.
    FileLock world_lock;
    // Seconds of play since the last periodic save.
    double autosave_timer = 0.0;
    // The latest save_all could not write every file.
    bool last_save_failed = false;
    // Why the start did not enter the world; empty while all is well.
    std::string start_failure;
    // The chunks whose unreadable file was set aside and generated again in
    // this run; the player is told about the first in a notice.
    std::set<GridPos> rebuilt_chunks;

    // ---- start (Game_roles.cpp) ----
    // The scene's start in the role StaticLoad and the network give it; runs
    // when the scene enters the tree.
    void start_scene();
    // False when the world could not be entered (start_failure says why).
    bool init_game_as_single();
    bool init_game_as_dedicated_server();
    // Suspends itself until the host's player information has arrived.
    Task init_game_as_client();
    void create_chunk_entities(GridPos chunk, const ConfigFile& chunk_config);
    // Makes the player node of a peer and starts it: the local player with
    // init_local; then enters it in the registry under its uuid and peer.
    PlayerEntity* create_player(std::int64_t peer_id = 1);
    // Options of the start; false when the options file does not open.
    bool read_game_options(bool is_client);

    // ---- frame (Game_frame.cpp) ----
    void process(double dt) override;
    void freeze_game();
    void unfreeze_game();
    void update_ui_freeze_timer(double dt);
    void update_die_no_press_timer(double dt);
    void update_hotbar_attack_indicator();
    void update_local_player_nearby_chunk(double dt);
    // Every AUTOSAVE_INTERVAL of play (frames not frozen) the world and the
    // players are saved through save_all.
    void update_autosave(double dt);
    // Hotbar and HUD routines the frame runs in interactive roles.
    void update_mini_map();
    void process_drop_action();
    void update_destroy_ui();
    // The window is being closed: save (not on a client), then end the run.
    // A save that fails keeps an interactive game open with a notice, so the
    // player can free space and close again; the server ends either way and
    // reads last_save_failed.
    void close_request();
    // The world and every player, through the savers; true when all was
    // written or there was nothing to write (a client, a refused start).
    bool save_all();
    // The phone's back action (is_click: play the click sound first; the
    // keyboard's pause action runs the same cases without it).
    void back_request(bool is_click = true);
    // What the back request does in the state it finds: nothing while the
    // local player is dead, else close the innermost open screen, else go
    // back from a screen of the pause menu, else show or hide the pause menu.
    enum class BackAction {
        none,
        close_chat,
        close_map,
        close_crafting,
        close_inventory,
        close_sign_edit,
        back_to_pause,
        toggle_pause,
    };
    BackAction back_action() const;
    // The options file records the mini-map zoom, when it can be read.
    void save_mini_map_zoom();

    // ---- worker tasks (Game_tasks.cpp) ----
    void start_worker_tasks(Role role);
    Task process_item();
    Task process_tick_cycle();
    Task process_dispatch();
    Task process_set_block();
    Task process_light();
    Task process_refresh();
    Task process_entity_spawn();
    Task process_remove_outdated_chunks();
    // Passes of the tasks whose rules live with the clock, the entities and the
    // set-block queue.
    void tick_once();
    void merge_items();
    // One pass of the host's dispatch: every player's change sets, then
    // every other being's (nothing unless this peer is the host).
    void dispatch_all_entity_state_dict();
    void dispatch_set_block_state_dict();
    void process_set_block_pass();

    // ---- chunks (Game_chunks.cpp) ----
    // One loading pass for the local player; no caller waits for it.
    Task update_new_chunk(bool is_pre_load);
    // Writes a chunk's three layers (silently, unconditionally) and marks it
    // loaded; a chunk whose solid layer came empty gets only its block bytes.
    void set_chunk(GridPos pos, const ChunkBlocks& blocks_list, bool has_solid_layer = true);
    // Frees a loaded chunk: its beings, cells and light go, and its record
    // with every part of it.
    void free_chunk(GridPos pos);
    // Moves entities between chunk lists, freezes those entering a chunk not ready.
    void process_entity_save();
    // The chunk of a cell.
    static GridPos get_chunk_position(GridPos block_pos) { return chunk_of_cell(block_pos); }
    // Whether a chunk lies in a kept range: the local player's on a client,
    // every player's on the authority.
    bool is_chunk_in_kept_range(GridPos chunk) const;
    // Checks a [solid, no_reach, back] grid from a peer: each layer 16 rows of
    // 16 known block ids (the solid one may be an empty list: has_solid_layer
    // false); nullopt for anything else.
    static std::optional<ChunkBlocks> read_chunk_layers(const Value& blocks_list, bool& has_solid_layer);
    // Every id of the three layers is 0 or a block of the id table.
    static bool blocks_in_id_range(const ChunkBlocks& blocks);
    // The sky-light row and the light job of a chunk that just came in.
    void prepare_chunk_light(GridPos pos);

    // ---- world files (Game_saving.cpp) ----
    // Reads level.dat of the selected world; false when it does not open.
    bool load_level_dat();
    // Takes the selected world's lock; false (start_failure set, the reason
    // on the console) when another program has the world open.
    bool lock_world();
    // The chunk file of a chunk: fills its record (lists, signs, not to save,
    // expiry timer) and gives the layers and the opened file; nullopt when it
    // does not open or its grid is malformed.
    std::optional<KstValue> get_kst_value(GridPos pos);
    // Generates a chunk that has no file yet and writes its file at once
    // (with store false it stays in memory only).
    ChunkBlocks generate_and_store_chunk(GridPos pos, bool store = true);
    // The blocks of a chunk and, when it came from its file, the opened file:
    // the file when it reads; else a damaged file is set aside under a new
    // name and the chunk generated again from the world's seed (the player is
    // told); a chunk without a file is generated and written. The record is
    // made either way, so every chunk asked for can be entered.
    struct ChunkSource {
        ChunkBlocks layers;
        std::optional<ConfigFile> file;
    };
    ChunkSource load_or_generate_chunk(GridPos pos);
    // A chunk file that does not read: kept aside, then generated again.
    ChunkBlocks rebuild_damaged_chunk(GridPos pos);
    // Every chunk marked to save, then level.dat. Nothing on a client or for a
    // world whose level.dat was not read. Each gives false when a file could
    // not be written (the old file then stays whole) or the game may not save.
    bool save_world();
    // The local player's pointer stack and the crafting grids go back into
    // its slots (or in front of it) before anything is written.
    void fold_back_held_items();
    // The writes the writer thread reported failed since the last call: each
    // is logged, and a loaded chunk among them is marked to save again (an
    // unloaded one keeps its bytes in the writer, which a reload reads).
    // Gives how many failed.
    int collect_write_failures();
    // One loaded chunk, then level.dat.
    bool save_chunk(GridPos pos);
    // The player of that peer, or every player for 0.
    bool save_player(std::int64_t peer_id = 0);
    // The files of the selected world.
    std::string level_dat_path() const;
    std::string chunk_file_path(GridPos pos) const;

    // ---- entities (Game_state.cpp) ----
    PlayerEntity* get_local_player() const { return player.get(); }
    // The player node of a peer, nullptr when there is none.
    PlayerEntity* get_player_by_peer(std::int64_t peer_id) const;
    std::vector<PlayerEntity*> get_all_players() const;
    Entity* get_entity(const std::string& uuid) const;
    // Makes an item, arrow or mob from its creation list when the chunk of its
    // position has a record, and enters it in the entity registry.
    Entity* create_entity(const Value& args);
    // Lists an entity in the record of its chunk_pos (the kinds call this from
    // their init) and marks the chunk to save on the authority.
    void register_entity_in_chunk(Entity& entity);
    void unregister_entity_from_chunk(Entity& entity);

    // --- blocks: placement, neighbours, set-block queue, break overlay ---
    // (Game_set_block.cpp, Game_neighbours.cpp, Game_set_block_queue.cpp,
    // Game_destroy_ui.cpp)
    // Writes (block_id >= 1) or clears (0) one cell of a layer. True when the
    // cell changed.
    // Without is_pre_load the dig sound plays and a new block must have its
    // support and an empty cell (FARM_LAND may replace GRASS_BLOCK or DIRT);
    // with it the write is silent and unconditional. Ids outside the id table
    // are refused either way.
    bool set_block(GridPos block_pos, std::int64_t block_id, BlockLayer layer, bool is_pre_load = false);
    // Whether set_block without pre-load would change the cell.
    bool can_set_block(GridPos block_pos, std::int64_t block_id, BlockLayer layer) const;
    // Whether a player may place the block there: always for an untouchable
    // block and on the back layer; else not into any player's feet cell or
    // the cell above it, nor a mob's cell (a tall mob's upper cell too).
    bool check_place_block_state(GridPos block_pos, std::int64_t block_id, BlockLayer layer) const;
    // Whether the block would have its support at the cell (its clinging rule).
    bool check_has_nearby_solid_block(GridPos block_pos, std::int64_t to_set_block_id) const;
    // The block standing on a layer of a cell, 0 for an empty cell.
    std::int64_t get_block_id(GridPos cell, BlockLayer layer) const { return blocks_.get(cell, layer); }
    // The same, but empty ("AIR"'s name) where the chunk is not loaded.
    const std::string& loaded_block_name(GridPos cell, BlockLayer layer) const;
    bool is_chunk_loaded_at(GridPos cell) const;
    static Vector2 get_cell_centre(GridPos cell);
    // 0, or an id of the block table.
    static bool is_known_block_id(std::int64_t block_id);
    // The light's byte of a cell, from both layers as they stand.
    void update_packed_block_byte(GridPos cell);

    // The record of a cell's chunk, nullptr when it is not loaded; a cell's
    // place in its chunk; its sign key (the negated place).
    Chunk* chunk_record_at(GridPos cell);
    static ChunkCell chunk_relative_cell(GridPos cell);
    static ChunkCell sign_key(GridPos cell);
    // The consequences of a player's change around its cell: before it is
    // applied (a reed column falls) and after (nature lists, sign texts,
    // crops without farm land, clinging blocks without support).
    enum class NearbyUpdate { before, after };
    void update_nearby_block_state(GridPos block_pos, NearbyUpdate update_state);
    // A LEAVES block on the no_reach layer in columns x-2..x+2, rows y-2..y.
    bool check_has_nearby_leaves(GridPos block_pos) const;
    // Marks the leaves around start_pos as loose or anchored by a trunk.
    void mark_nearby_leaves(GridPos start_pos);
    // Queues the fall of a reed and of the reeds standing on it.
    void fell_reed_column(GridPos cell);

    // Queues a request; the next batch takes it.
    void append_set_block_request(const SetBlockRequest& request);
    // Queues the world's own removal of a cell's block, which spills its drops.
    void queue_destroy_block(GridPos cell, BlockLayer layer = BlockLayer::solid);
    // The light job of a chunk whose blocks changed, and on the host the
    // same call to the other peers.
    void changed_chunk_light(GridPos chunk);
    // A player entity whose lower-case name is in op_list.
    bool is_operator(const std::string& requester_uuid) const;
    enum class SetBlockOutcome { applied, refused, skipped };
    // One winner of a batch with all its consequences; refused when the cell
    // could not change, skipped when the requester has left.
    // The rule (plan_set_block_request: what the change costs and gives,
    // decided before anything moves) and then its effects in their order.
    SetBlockOutcome apply_set_block_request(const SetBlockRequest& request);
    // A placement used one of the selected slot (is_own: this peer's player,
    // whose hotbar is redrawn).
    void use_selected_slot(PlayerEntity& player, bool is_own);
    // The break overlay of one player, and the break time of a block for the
    // item in hand (the table of special times first; below 0: unbreakable).
    void update_destroy_ui_of(PlayerEntity& player);
    DestroyLight* get_destroy_light(std::int64_t peer_id) const;
    double get_block_break_time(std::int64_t block_id, const std::string& held_item) const;

    // --- end of blocks ---

    // ---- drawing (Game_draw.cpp) ----
    // Where the camera looks (pixels) and the size of the view.
    Vector2 camera_position;
    int viewport_width = 1280;
    int viewport_height = 720;
    // The interactive build hands the scene its drawing context so that the
    // tile atlas can be made; without one, nothing is drawn.
    void set_draw_context(DrawContext* context) { draw_context_ = context; }
    // Puts the pack's tile atlas on the layers (flat colours when it is missing).
    void update_resource_pack();
    void update_camera();
    bool has_tile_atlas() const { return atlas_ != nullptr; }
    // The chunk pictures (on where they can be made) or the direct drawing:
    // each layer tile by tile, the chunk lights over them in a pass of their
    // own. Both show the same pixels; the pictures cost a copy per chunk.
    void set_chunk_pictures_allowed(bool allowed);
    bool uses_chunk_pictures() const { return uses_pictures_; }
    // The colour that what is drawn in the world over the pictures (beings,
    // the break overlay, the selection box) multiplies itself by: the light
    // level of the cell under `point` (white with the direct drawing, whose
    // light pass darkens them already).
    Color light_tint_at(Vector2 point) const;

    // --- time, nature and light (Game_tick.cpp, Game_nature.cpp, Game_light.cpp) ---
    // The backdrop of sky, sun, moon, clouds and stars, drawn behind the world.
    Sky* sky = nullptr;
    // The mini-map's copies of the chunk lights; the mini-map draws them.
    Node2D* mini_map_lights = nullptr;
    // The clock. One tick (tick_once) recolours the sky, starts nature growth,
    // counts the day at tick 9000 and, on the host, sends the time every 1000
    // ticks.
    void update_day_night_cycle();
    // Moves sun and moon, steps the stored sky light (refreshing all light on
    // a change) and returns the night ratio, 0 for day to 1 for night; with
    // is_init any changed level is taken at once.
    double calculate_current_sky_light(bool is_init);
    void update_moon_phase();
    // Keeps the arc of sun and moon as wide as the window.
    void update_path_2d();
    // Sets the clock to a tick of the day (the developer's --tick): the sky
    // light is taken as at a start and all light refreshed.
    void set_tick_timer(std::int64_t tick);
    // One pass of nature growth over every chunk record (nothing on a client).
    Task update_nature_growth();
    bool check_has_nearby_grass_block(GridPos block_pos) const;
    // The light of a chunk, nullptr when it has none.
    ChunkLight* get_chunk_light(GridPos chunk) const { return light_.light_of(chunk); }
    // Queues a light job: a lit chunk goes to the first buffer, or to the
    // second when already waiting there; an unlit one gets a create.
    void queue_chunk_light(GridPos chunk, LightJob job) { light_.queue(chunk, job); }
    // Every loaded chunk, then the eight neighbours of one, queued for a relight.
    void refresh_all_light();
    void refresh_around_light(GridPos chunk);
    // Makes the lights of all loaded chunks afresh, then refreshes them all.
    void init_light();
    // The chunk's blocks changed (nothing on the dedicated server).
    void update_chunk_light_by_pos(GridPos chunk_pos);
    // The chunk is freed: its light and every light table of it go.
    void destroy_chunk_light(GridPos chunk_pos);
    // Shows an image on the mini-map's light of the chunk, made on first use.
    void update_mini_map_chunk_light(GridPos chunk_pos, const LightOverlay& image);
    // Queues an interface refresh.
    void append_process_refresh(InterfaceRefresh refresh) { light_.append_refresh(refresh); }
    // The break fragments at a point ("block" or "item", the block or item
    // name) and a death's puff, when particles are on; never for "TORCH",
    // never on the dedicated server, never sent. Switching particles off
    // frees every live one (clear_particles).
    void summon_destroy_particle(Vector2 got_position, const std::string& type, const std::string& item_name);
    void summon_death_particle(Vector2 got_position);
    void clear_particles();
    // The name of what the local player holds, "AIR" for nothing.
    std::string selected_item_name() const;
    // --- end of time, nature and light ---

protected:
    void ready() override;

private:
    // What the neighbour rules make of one non-empty cell around a change:
    // the nature list it joins or leaves, its sign, and whether it falls.
    enum class NearbyFall { none, crop_at_once, reed_column, destroy };
    struct NearbyVerdict {
        Chunk::CellList Chunk::*list = nullptr;
        bool join = false;
        bool needs_sign = false;
        NearbyFall fall = NearbyFall::none;
    };
    NearbyVerdict judge_nearby_cell(GridPos cell, std::int64_t solid_id, bool below_loaded, bool above_loaded) const;
    void update_nearby_before(GridPos block_pos);
    void update_nearby_after(GridPos block_pos);
    struct SetBlockPlan;
    SetBlockPlan plan_set_block_request(const SetBlockRequest& request) const;
    // The stacks a planned break spills at the cell's foot.
    static std::vector<DropSink::ItemDrop> item_drops(const SetBlockPlan& plan, Vector2 centre);
    // The requester's side of an applied change: its turn, its sign, its
    // drops or the item it used.
    void settle_with_requester(const SetBlockRequest& request, const SetBlockPlan& plan, Vector2 centre);
    void make_parts();
    // The containers that hold a kind of being.
    Node2D* container_for(const std::string& entity_type) const;
    // --- time, nature and light ---
    // The sky, put first so that it is drawn behind the world, and the pass
    // that keeps the chunk lights off it.
    void make_sky();
    void process_light_jobs();
    // Nature's writes: silent, marked to save, sent to the clients by the host.
    void nature_set_block(GridPos cell, std::int64_t block_id, BlockLayer layer);

    Role role_;
    GameServices services_;
    ChunkStore chunks_;
    BlockWorld blocks_;
    LightSystem light_{chunks_};
    WorldClock clock_;
    SetBlockQueue set_block_queue_;
    EntityRegistry entities_{chunks_};
    // The beings that left their chunk this frame, by uuid; kept to save allocations.
    std::vector<std::pair<const std::string*, Entity*>> entity_movers_;
    InterfaceState interface_state_;
    std::unique_ptr<GameSaveSource> save_source_;

    DrawContext* draw_context_ = nullptr;
    TexturePtr atlas_;
    std::array<TileLayerNode*, 3> layer_nodes_{};
    WorldLightPass* world_light_pass_ = nullptr;
    bool pictures_allowed_ = true;
    bool uses_pictures_ = false;
    // Picks the drawing from the atlas, the context and the permission.
    void update_drawing_mode();
};

}  // namespace stratum
