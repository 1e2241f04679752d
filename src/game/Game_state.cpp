// The scene's construction, its services, its role and the entity registry.
#include <algorithm>

#include "game/Game.h"
#include "game/GameSaveSource.h"
#include "game/TileLayerNode.h"
#include "world/StaticLoad.h"

namespace stratum {

Game::Game()
    : Node2D("Game"),
      interface_(std::make_unique<GameInterface>()),
      mob_service_(std::make_unique<MobService>()),
      network_(std::make_unique<MultiplayerService>()),
      sound_(std::make_unique<SoundService>()),
      music_(std::make_unique<MusicService>()),
      menus_(std::make_unique<MenuService>()),
      entity_factory_(std::make_unique<EntityFactory>()),
      save_source_(std::make_unique<GameSaveSource>(*this)) {
    make_parts();
}

Game::~Game() {
    if (static_load().run().game == this) {
        static_load().run().update_game_node(nullptr);
    }
}

void Game::make_parts() {
    auto add2d = [](Node* parent, const char* name) { return parent->add_child(std::make_unique<Node2D>(name)); };
    world = add2d(this, "World");
    // Back wall first, then the solid blocks, then what grows in front of them.
    layer_nodes_[0] = world->add_child(std::make_unique<TileLayerNode>("BackLayer", &back_tile_map_layer, true));
    layer_nodes_[1] = world->add_child(std::make_unique<TileLayerNode>("SolidLayer", &tile_map_layer, false));
    layer_nodes_[2] = world->add_child(std::make_unique<TileLayerNode>("NoReachLayer", &no_reach_tile_map_layer, false));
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

template <class T>
static void replace_service(std::unique_ptr<T>& slot, std::unique_ptr<T> s) {
    if (s) slot = std::move(s);
}

void Game::set_interface(std::unique_ptr<GameInterface> s) { replace_service(interface_, std::move(s)); }
void Game::set_mob_service(std::unique_ptr<MobService> s) { replace_service(mob_service_, std::move(s)); }
void Game::set_network(std::unique_ptr<MultiplayerService> s) { replace_service(network_, std::move(s)); }
void Game::set_sound_audio_manager(std::unique_ptr<SoundService> s) { replace_service(sound_, std::move(s)); }
void Game::set_music(std::unique_ptr<MusicService> s) { replace_service(music_, std::move(s)); }
void Game::set_menus(std::unique_ptr<MenuService> s) { replace_service(menus_, std::move(s)); }
void Game::set_entity_factory(std::unique_ptr<EntityFactory> s) { replace_service(entity_factory_, std::move(s)); }

// ---- roles ----

bool Game::is_dedicated_server() const { return static_load().run().is_dedicated_server; }
std::int64_t Game::own_peer_id() const { return network_->get_own_peer_id(); }
bool Game::is_client() const {
    return static_load().run().is_muti_mode && own_peer_id() != MultiplayerService::HOST_PEER_ID;
}
bool Game::is_host() const {
    return static_load().run().is_muti_mode && own_peer_id() == MultiplayerService::HOST_PEER_ID;
}

Game::Role Game::current_role() const {
    if (is_dedicated_server()) return Role::dedicated_server;
    return is_client() ? Role::client : Role::single;
}

// ---- players and entities ----

PlayerEntity* Game::get_player_by_peer(std::int64_t peer_id) const {
    return dynamic_cast<PlayerEntity*>(players->find_child(std::to_string(peer_id), false));
}

std::vector<PlayerEntity*> Game::get_all_players() const {
    std::vector<PlayerEntity*> out;
    for (Node* n : players->get_children()) {
        auto* p = dynamic_cast<PlayerEntity*>(n);
        if (p && !p->is_dying()) out.push_back(p);
    }
    return out;
}

Entity* Game::get_entity(const std::string& uuid) const {
    auto it = entities.find(uuid);
    return it == entities.end() ? nullptr : it->second.get();
}

Node2D* Game::container_for(const std::string& entity_type) const {
    if (entity_type == "player") return players;
    if (entity_type == "item") return items;
    if (entity_type == "arrow") return arrows;
    for (const auto& kind : static_load().game_data().undead_mob_list)
        if (kind.is_string() && kind.get_ref<const std::string&>() == entity_type) return undead_mobs;
    return mobs;
}

Entity* Game::create_entity(const Value& args) {
    if (!args.is_array() || args.size() < 4) return nullptr;
    // Every creation list carries its position: index 2 for an item, 3 otherwise.
    const bool is_item = args[0].is_string() && args[0].get_ref<const std::string&>() == "item";
    double x = 0, y = 0;
    if (!read_vec2(args[is_item ? 2 : 3], x, y)) return nullptr;
    if (!loaded_chunks.contains(chunk_key(chunk_of_point(x, y)))) return nullptr;
    if (is_host()) network_->send_create_entity(args);
    std::unique_ptr<Entity> made = entity_factory_->make_entity(*this, args);
    if (!made) return nullptr;
    Entity* entity = container_for(made->entity_type)->add_child(std::move(made));
    entities[entity->uuid] = NodeHandle<Entity>(entity);
    return entity;
}

void Game::register_entity_in_chunk(Entity& entity) {
    if (!is_authority() || entity.entity_type == "player") return;
    auto it = loaded_chunks.find(chunk_key(entity.chunk_pos));
    if (it == loaded_chunks.end()) return;
    auto& list = it->second.entity_list;
    if (std::find(list.begin(), list.end(), entity.uuid) == list.end()) list.push_back(entity.uuid);
    it->second.is_to_save = true;
}

void Game::unregister_entity_from_chunk(Entity& entity) {
    auto it = loaded_chunks.find(chunk_key(entity.chunk_pos));
    if (it == loaded_chunks.end()) return;
    std::erase(it->second.entity_list, entity.uuid);
}

}  // namespace stratum
