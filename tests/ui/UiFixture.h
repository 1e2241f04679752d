#pragma once
// A single-player scene with the window's interface, headless: a square of
// loaded chunks around the origin with a stone floor in row 1, its local
// player "Mira" standing on it, and the named actions of the default key
// bindings. Keys and buttons go through Input as the window's pump sends
// them, then through the interface's two handlers, then a frame runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entities/EntityKindFactory.h"
#include "entities/Player.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/input/Input.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputEvent.h"
#include "platform/io/Files.h"
#include "platform/util/Uuid.h"
#include "support/TempDir.h"
#include "ui/BlockSelectionBox.h"
#include "ui/KeyBindings.h"
#include "ui/WindowInterface.h"
#include "world/StaticLoad.h"

namespace stratum::test {

inline constexpr double kFrame = 1.0 / 60.0;

// The scene without its start: the fixture builds its world by hand.
class UiGame : public Game {
public:
    using Game::Game;

protected:
    void ready() override {}
};

// The interface with the player's throws recorded.
class RecordingWindowInterface : public WindowInterface {
public:
    using WindowInterface::WindowInterface;
    std::vector<std::pair<std::string, std::int64_t>> thrown;
    std::vector<Value> punched;
    std::vector<GridPos> placed, destroyed;
    int shots = 0;
    void drop_item(Game&, Player&, const std::string& name, std::int64_t amount) override {
        thrown.emplace_back(name, amount);
    }
    void punch(Game&, Player&, const Value& args) override { punched.push_back(args); }
    void place_block(Game&, Player&, GridPos cell) override { placed.push_back(cell); }
    void destroy_block(Game&, Player&, GridPos cell) override { destroyed.push_back(cell); }
    void shoot_arrow(Game&, Player&) override { ++shots; }
};

// A mob of a kind, standing where the test puts it.
class StandingBeing : public Entity {
public:
    explicit StandingBeing(std::string kind) : Entity(std::move(kind)) {}
    void update_state_dict() override {}
    void rectify_changed_state_dict() override {}
    void apply_changed_state_dict(const Value&) override {}
};

class UiFixture : public ::testing::Test {
protected:
    TempDir dir;
    Input input;
    std::unique_ptr<MainLoop> loop;
    Game* game = nullptr;
    Player* me = nullptr;
    RecordingWindowInterface* ui = nullptr;
    std::int64_t stone = 0;

    void SetUp() override {
        set_data_dir_override(dir.path().string());
        StaticLoad& sl = static_load();
        sl.console = [](const std::string&) {};
        sl.load_data_tables(asset_path("Data"));
        sl.run().is_in_game = true;
        sl.run().is_muti_mode = false;
        sl.run().is_dedicated_server = false;
        sl.run().is_on_mobile_platform = false;
        KeyBindings::bind_defaults(input);
        loop = std::make_unique<MainLoop>();
        GameServices services;
        services.entity_factory = std::make_unique<EntityKindFactory>();
        auto made_ui = std::make_unique<RecordingWindowInterface>(input);
        ui = made_ui.get();
        services.interface = std::move(made_ui);
        game = loop->root().add_child(std::make_unique<UiGame>(Game::Role::single, std::move(services)));
        for (std::int64_t x = -2; x <= 2; ++x)
            for (std::int64_t y = -2; y <= 2; ++y) game->chunks().add({x, y}).record.is_loaded = true;
        auto player = std::make_unique<Player>();
        player->set_name("1");
        player->player_name = "Mira";
        player->uuid = player_uuid("Mira");
        player->player_peer_id = 1;
        player->position = {25.0, 0.0};
        me = game->players->add_child(std::move(player));
        me->unfreeze();
        game->entities().enter_player(*me);
        game->player = NodeHandle<PlayerEntity>(me);
        me->item_bar_names.assign(36, "AIR");
        me->item_bar_amounts.assign(36, 0);
        stone = sl.get_block_id_by_name("STONE");
        for (std::int64_t x = -12; x <= 12; ++x) game->set_block({x, 1}, stone, BlockLayer::solid, true);
        frames(30);
    }

    void TearDown() override {
        loop.reset();
        static_load().run().game = nullptr;
        static_load().console = [](const std::string&) {};
    }

    // One frame: the input's frame starts, the events of the frame go
    // through both handlers, then the loop runs.
    void frame(double dt = kFrame) {
        std::vector<InputEvent> events = input.take_events();
        ui->route_events(*game, std::move(events), [](std::vector<InputEvent> e) { return e; });
        loop->run_frame(dt);
        input.update(dt);
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    static std::int32_t key(const char* name) { return InputBinding::from_text(name)->code; }
    void key_down(const char* name) {
        InputEvent e;
        e.type = InputEventType::key_down;
        e.key = key(name);
        input.handle_event(e);
    }
    void key_up(const char* name) {
        InputEvent e;
        e.type = InputEventType::key_up;
        e.key = key(name);
        input.handle_event(e);
    }
    // A press and its release within one frame.
    void tap(const char* name) {
        key_down(name);
        key_up(name);
        frame();
    }
    void button(int which, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::mouse_button_down : InputEventType::mouse_button_up;
        e.button = which;
        e.x = static_cast<float>(input.pointer_position().x);
        e.y = static_cast<float>(input.pointer_position().y);
        input.handle_event(e);
    }
    void wheel(int steps) {
        InputEvent e;
        e.type = InputEventType::mouse_wheel;
        e.wheel_y = steps;
        input.handle_event(e);
    }
    // Moves the pointer to a point of the world.
    void point_at(Vector2 world) {
        InputEvent e;
        e.type = InputEventType::mouse_motion;
        e.x = static_cast<float>(world.x + game->world->position.x);
        e.y = static_cast<float>(world.y + game->world->position.y);
        input.handle_event(e);
    }
    void put_in_slot(std::size_t slot, const std::string& name, std::int64_t amount) {
        me->item_bar_names[slot] = name;
        me->item_bar_amounts[slot] = amount;
    }
    StandingBeing* add_being(const std::string& kind, Vector2 at) {
        auto made = std::make_unique<StandingBeing>(kind);
        made->uuid = random_uuid_v4();
        made->set_name(made->uuid);
        made->position = at;
        made->last_pos = at;
        made->chunk_pos = chunk_of_point(at.x, at.y);
        Node2D* under = kind == "zombie" || kind == "skeleton" ? game->undead_mobs : game->mobs;
        StandingBeing* b = under->add_child(std::move(made));
        game->entities().add(*b);
        game->register_entity_in_chunk(*b);
        return b;
    }
};

}  // namespace stratum::test
