// The short effects of the world view: break fragments behind the beings,
// death puffs in front of them. Each peer makes its own from the events it
// runs; nothing of them is saved or sent.
#include "game/Game.h"

namespace stratum {

void Game::summon_destroy_particle(Vector2 got_position, const std::string& type, const std::string& item_name) {
    // A torch breaks without fragments.
    if (!is_particle_effect_on || is_dedicated_server() || item_name == "TORCH" || !back_particles) return;
    if (auto made = entity_factory().make_destroy_particle(*this, got_position, type, item_name))
        back_particles->add_child(std::move(made));
}

void Game::summon_death_particle(Vector2 got_position) {
    if (!is_particle_effect_on || is_dedicated_server() || !front_particles) return;
    if (auto made = entity_factory().make_death_particle(*this, got_position))
        front_particles->add_child(std::move(made));
}

void Game::clear_particles() {
    for (Node2D* holder : {back_particles, front_particles}) {
        if (!holder) continue;
        for (Node* n : holder->get_children()) n->queue_free();
    }
}

}  // namespace stratum
