#pragma once
// A minimal mob for the harm rules until the mobs arrive: it takes hits
// through the contract's get_damage (keeping each list, pushed by the side
// like a mob will be, health cut toward zero) and stands where a test puts it.
#include <cmath>
#include <string>
#include <vector>

#include "entities/WorldEntity.h"
#include "entities/StateSync.h"
#include "platform/io/Value.h"

namespace stratum::test {

class TestBeing : public WorldEntity {
public:
    explicit TestBeing(const std::string& kind = "pig") : WorldEntity(kind) {}

    std::vector<Value> hits;
    Vector2 push;

    void get_damage(const Value& args) override {
        hits.push_back(args);
        if (is_dead) return;
        const std::string side = value_string(args[1]);
        if (side == "left") push = {500, -400};
        if (side == "right") push = {-500, -400};
        health = static_cast<std::int64_t>(std::trunc(static_cast<double>(health) - value_real(args[0])));
        if (health <= 0) is_dead = true;
    }
    std::array<double, 4> get_body_box() const override { return {-20.0, -60.0, 20.0, 0.0}; }
    void update_state_dict() override { StateSync::put(state_dict, "position", position); }
};

}  // namespace stratum::test
