// The scene's construction, its services, its role and the entity registry.
#include <algorithm>

#include "game/Game.h"
#include "game/ChunkLight.h"
#include "game/BreakOverlays.h"
#include "game/ChunkPictures.h"
#include "game/GameSaveSource.h"
#include "game/TileLayerNode.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Runs inside the initializer lists, so services_ is already complete when the constructor bodies
// run and role_for can dereference the network service.
GameServices with_defaults(GameServices services) {
    services.fill_defaults();
    return services;
}

}  // namespace

Game::Game(Role role, GameServices services)
    : Node2D("Game"),
      role_(role),
      services_(with_defaults(std::move(services))),
      save_source_(std::make_unique<GameSaveSource>(*this)) {
    make_parts();
}

// Role::single only holds the place here: the real role depends on the network service, which can
// be asked once services_ is filled. The body then sets role_ before make_parts builds the tree.
Game::Game(GameServices services)
    : Node2D("Game"),
      role_(Role::single),
      services_(with_defaults(std::move(services))),
      save_source_(std::make_unique<GameSaveSource>(*this)) {
    role_ = role_for(*services_.network);
    make_parts();
}

Game::~Game() {
    // The run state may already point to another scene, and clearing it without this check would
    // wipe that scene's entry.
    if (static_load().run().game == this) {
        static_load().run().update_game_node(nullptr);
    }
}

// Each part is owned by its parent node, and the members keep plain pointers to them. The order of
// the calls is the order of the siblings, so a new container must go in at its proper depth.
void Game::make_parts() {
    auto add2d = [](Node* parent, const char* name) { return parent->add_child(std::make_unique<Node2D>(name)); };
    world = add2d(this, "World");
    chunk_pictures = world->add_child(std::make_unique<ChunkPictures>(
        blocks_,
        [this](GridPos chunk) -> const LightOverlay* {
            const ChunkLight* light = get_chunk_light(chunk);
            // Null stands for no overlay: no light for the chunk, a hidden one or an empty image.
            // Otherwise the pointer leads into the ChunkLight itself, so it must not be kept
            // beyond that light's life.
            return light && light->visible && !light->image().empty() ? &light->image() : nullptr;
        },
        [this](GridPos chunk) { return chunks_.contains(chunk); }));
    chunk_pictures->visible = false;
    // Back wall first, then the solid blocks, then what grows in front of them.
    layer_nodes_[0] = world->add_child(
        std::make_unique<TileLayerNode>("BackLayer", &blocks_.layer(BlockLayer::back), true));
    layer_nodes_[1] = world->add_child(
        std::make_unique<TileLayerNode>("SolidLayer", &blocks_.layer(BlockLayer::solid), false));
    layer_nodes_[2] = world->add_child(
        std::make_unique<TileLayerNode>("NoReachLayer", &blocks_.layer(BlockLayer::no_reach), false));
    break_overlays = world->add_child(std::make_unique<BreakOverlays>(*this));
    back_particles = add2d(world, "BackParticles");
    items = add2d(world, "Items");
    arrows = add2d(world, "Arrows");
    mobs = add2d(world, "Mobs");
    undead_mobs = add2d(world, "UndeadMobs");
    players = add2d(world, "Players");
    front_particles = add2d(world, "FrontParticles");
    lights = add2d(world, "Lights");
    interface_root = add_child(std::make_unique<Node>("Interface"));
    make_sky();
}


// ---- roles ----

bool Game::is_dedicated_server() const { return static_load().run().is_dedicated_server; }
std::int64_t Game::own_peer_id() const { return services_.network->get_own_peer_id(); }
// Both this and is_host need multiplayer mode, so in single play both are false and neither is the
// negation of the other.
bool Game::is_client() const {
    return static_load().run().is_muti_mode && own_peer_id() != MultiplayerService::HOST_PEER_ID;
}
bool Game::is_host() const {
    return static_load().run().is_muti_mode && own_peer_id() == MultiplayerService::HOST_PEER_ID;
}

// The client test comes first and wins over the dedicated server flag. A host that also plays gets
// Role::single, the same as a game without peers, so code that must tell them apart asks is_host.
Game::Role Game::role_for(const MultiplayerService& network) {
    const StaticLoad& sl = static_load();
    if (sl.run().is_muti_mode && network.get_own_peer_id() != MultiplayerService::HOST_PEER_ID) return Role::client;
    return sl.run().is_dedicated_server ? Role::dedicated_server : Role::single;
}

// ---- players and entities ----

PlayerEntity* Game::get_player_by_peer(std::int64_t peer_id) const {
    // The lookup goes by node name, so a player node must be named with its peer id in decimal:
    // peer 27 is found as "27". The result is null when there is none or the node is no
    // PlayerEntity.
    return dynamic_cast<PlayerEntity*>(players->find_child(std::to_string(peer_id), false));
}

std::vector<PlayerEntity*> Game::get_all_players() const {
    std::vector<PlayerEntity*> out;
    for (Node* n : players->get_children()) {
        auto* p = dynamic_cast<PlayerEntity*>(n);
        // Dying players are left out, so check_place_block_state lets a block go where one of them
        // stands.
        if (p && !p->is_dying()) out.push_back(p);
    }
    return out;
}

Entity* Game::get_entity(const std::string& uuid) const { return entities_.find(uuid); }

Node2D* Game::container_for(const std::string& entity_type) const {
    if (entity_type == "player") return players;
    if (entity_type == "item") return items;
    if (entity_type == "arrow") return arrows;
    // The list comes from game data, so each entry is checked to be a string before it is read as
    // one. A type found nowhere here falls through to mobs.
    for (const auto& kind : static_load().game_data().undead_mob_list)
        if (kind.is_string() && kind.get_ref<const std::string&>() == entity_type) return undead_mobs;
    return mobs;
}

Entity* Game::create_entity(const Value& args) {
    // Four elements are asked of items too, though their position sits at index 2, so both indexes
    // read below are in range.
    if (!args.is_array() || args.size() < 4) return nullptr;
    // Every creation list carries its position: index 2 for an item, 3 otherwise.
    const bool is_item = args[0].is_string() && args[0].get_ref<const std::string&>() == "item";
    double x = 0, y = 0;
    if (!read_vec2(args[is_item ? 2 : 3], x, y)) return nullptr;
    // An entity in a chunk that is not loaded is refused before the host announces it, so peers
    // hear nothing of it.
    if (!chunks_.contains(chunk_of_point(x, y))) return nullptr;
    if (is_host()) network().send_create_entity(args);
    std::unique_ptr<Entity> made = entity_factory().make_entity(*this, args);
    if (!made) return nullptr;
    // The container is chosen while made still holds the entity. After the move the node tree owns
    // it, and the registry and the caller work with the plain pointer.
    Entity* entity = container_for(made->entity_type)->add_child(std::move(made));
    entities_.add(*entity);
    return entity;
}

void Game::register_entity_in_chunk(Entity& entity) {
    // Without authority nothing is listed, and players are never listed in a chunk, whatever the
    // role.
    if (!is_authority() || entity.entity_type == "player") return;
    entities_.list_in_chunk(entity);
}

void Game::unregister_entity_from_chunk(Entity& entity) { entities_.unlist_from_chunk(entity); }

}  // namespace stratum
