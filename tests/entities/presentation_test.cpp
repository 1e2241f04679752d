// How a player looks and sounds, on a fake clock: the sound step's periods
// and freezes, the blends, the name fading while sneaking, turning, the
// sensors, the timed effects, the skin and the held item.
#include <cmath>

#include "TileWorld.h"
#include "entities/ItemInHand.h"
#include "entities/ItemPictures.h"
#include "entities/PlayerModel.h"
#include "platform/image/Png.h"

namespace stratum::test {
namespace {

// The player stands on a stone floor with its own processing off, so each test calls the sound or
// animation step itself and knows how many have run. Game frames can still be run beside that, and
// a test that needs the body to move turns processing on for them.
class Presentation : public TileWorld {
protected:
    Player* p = nullptr;

    void SetUp() override {
        TileWorld::SetUp();
        build({"##########"}, -5, 0);
        p = &spawn({25, 0});
        // The player's own frames are not run: each test drives the steps.
        p->set_process(false);
    }

    // The frames (counted from 0) of `n` sound steps at which a sound played.
    std::vector<int> sound_frames(int n) {
        std::vector<int> at;
        for (int i = 0; i < n; ++i) {
            // A step counts as sounding when the list of heard sounds grew during it. The list and
            // the step timer are not reset here, so a second call goes on from where the first
            // stopped.
            const std::size_t before = heard.size();
            p->update_sound_by_data(kFrame);
            if (heard.size() > before) at.push_back(i);
        }
        return at;
    }
};

TEST_F(Presentation, StepsSoundEveryWalkOrRunPeriodAndAtOnceAfterAStop) {
    p->move_state = "walk";
    // 0.83 s is 49.8 frames: the timer is spent on the 50th.
    EXPECT_EQ(sound_frames(120), (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(heard.front().type, "step");
    EXPECT_EQ(heard.front().sub_type, static_load().game_data().get_step_type_by_name("STONE"));
    p->move_state = "idle";
    EXPECT_TRUE(sound_frames(3).empty());
    p->move_state = "run";
    // The walk was in the middle of a period when it ended. A sound in frame 0 of the run shows
    // that the idle steps cleared the timer.
    EXPECT_EQ(sound_frames(60), (std::vector<int>{0, 26, 52}));
}

TEST_F(Presentation, NoStepSoundsOverAirOrAnUntouchableBlock) {
    p->move_state = "walk";
    // The player stands at x = 25, so the cell under its feet is column 0, row 0.
    game->blocks().set({0, 0}, BlockLayer::solid, 0, false);
    EXPECT_TRUE(sound_frames(60).empty());
    game->blocks().set({0, 0}, BlockLayer::solid, static_cast<int>(id_of("TORCH")), false);
    EXPECT_TRUE(sound_frames(60).empty());
}

TEST_F(Presentation, SneakingPullingOrEatingHoldsTheStepTimerAfterOneStep) {
    // Pointers to the three flags let one body test each of them alone. They share one player, so
    // the timer and all the flags are put back first.
    for (bool Player::*busy : {&Player::is_sneaking, &Player::is_pulling, &Player::is_eating}) {
        p->step_sound_timer = 0;
        p->is_sneaking = p->is_pulling = p->is_eating = false;
        p->*busy = true;
        p->move_state = "walk";
        // A free walker would sound at 0, 50, 100 and 150 in these 200 frames.
        EXPECT_EQ(sound_frames(200), (std::vector<int>{0}));
        // Stopping does not reset it either while busy.
        p->move_state = "idle";
        sound_frames(1);
        // Still the full walk period: the timer was set by the first step and has neither run down
        // nor been cleared since.
        EXPECT_NEAR(p->step_sound_timer, p->walk_period, 1e-12);
    }
}

TEST_F(Presentation, ALadderSoundsWhileMovingOnIt) {
    // Set by hand, as there is no ladder in this world. With the player's own frames off, nothing
    // sets it back.
    p->is_on_ladder = true;
    p->current_velocity = {0, 0};
    EXPECT_TRUE(sound_frames(60).empty());
    p->current_velocity = {0, -200};
    // The period on a ladder is that of walking, whatever the move state says.
    EXPECT_EQ(sound_frames(120), (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(heard.front().sub_type, "ladder");
}

TEST_F(Presentation, ALandingSoundsByTheSpeedItEndedAt) {
    struct Case {
        double fall;
        const char* sound;  // nullptr: none
    };
    // Silent at 1100, the small sound at 1200 and 1300, the big one at 1400.
    for (const Case c : {Case{1100, nullptr}, Case{1200, "fallsmall"}, Case{1400, "fallbig"}, Case{1300, "fallsmall"}}) {
        SCOPED_TRACE(c.fall);
        heard.clear();
        // A landing is read from two speeds: falling in the last step and at rest in this one.
        // Both are set again for each case.
        p->current_velocity = {0, 0};
        p->last_velocity = {0, c.fall};
        p->update_sound_by_data(kFrame);
        if (c.sound) {
            EXPECT_EQ(heard_names(), std::vector<std::string>{std::string("damage/") + c.sound});
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
}

TEST_F(Presentation, BlendsSettleOnTheirTargetsAndSneakOnOnePointTwo) {
    game->interface_state().is_mobile_sneaking = true;
    p->is_sneaking = true;
    p->move_state = "walk";
    for (int i = 0; i < 120; ++i) p->update_animation_by_data(kFrame);
    EXPECT_NEAR(p->sneak_blend, 1.2, 1e-6);
    EXPECT_NEAR(p->walk_blend, 1.0, 1e-6);
    EXPECT_NEAR(p->run_blend, 0.0, 1e-6);
    EXPECT_NEAR(value_real(p->animation_tree_parameters["sneak"]), 1.2, 1e-6);
    // One step: value + (target - value) * 15 * t.
    p->is_sneaking = false;
    game->interface_state().is_mobile_sneaking = false;
    p->move_state = "run";
    p->update_animation_by_data(kFrame);
    // A quarter of the way from 0 to 1, as 15 / 60 = 0.25. The sneak blend moves twice as fast and
    // halves in the same step, from 1.2 to 0.6.
    EXPECT_NEAR(p->run_blend, 0.25, 1e-9);
    EXPECT_NEAR(p->sneak_blend, 1.2 * 0.5, 1e-9);
    // A frozen player keeps its blends.
    p->freeze();
    p->update_animation_by_data(kFrame);
    EXPECT_NEAR(p->run_blend, 0.25, 1e-9);
    // A long frame lands on the target rather than past it.
    p->unfreeze();
    p->update_animation_by_data(1.0);
    // A step of one second would give a factor of 15 and carry the blend from 0.25 to 11.5. The
    // factor stops at 1, so the target is met exactly.
    EXPECT_EQ(p->run_blend, 1.0);
    EXPECT_EQ(p->sneak_blend, 0.0);
}

TEST_F(Presentation, SneakingFollowsShiftOnTheOwnPeerAndStopsARun) {
    p->move_state = "run";
    // held_keys stands for the keyboard, and the step reads it anew each time it runs.
    held_keys = {"shift"};
    p->update_animation_by_data(kFrame);
    EXPECT_TRUE(p->is_sneaking);
    EXPECT_EQ(p->move_state, "walk");
    // An open screen does not start it.
    held_keys.clear();
    p->update_animation_by_data(kFrame);
    EXPECT_FALSE(p->is_sneaking);
    game->interface_state().is_inventory = true;
    held_keys = {"shift"};
    p->update_animation_by_data(kFrame);
    EXPECT_FALSE(p->is_sneaking);
}

TEST_F(Presentation, TheNameFadesFromHalfASecondOfSneakingAndIsGoneAtThreeQuarters) {
    held_keys = {"shift"};
    struct Probe {
        int frame;  // after this many steps
        double alpha;
    };
    int done = 0;
    // Shift is taken in the first step, so the count starts with the second.
    for (const Probe pr : {Probe{31, 1.0}, Probe{37, 0.6}, Probe{46, 0.0}, Probe{90, 0.0}}) {
        for (; done < pr.frame; ++done) p->update_animation_by_data(kFrame);
        SCOPED_TRACE(pr.frame);
        EXPECT_NEAR(p->name_fade_alpha, pr.alpha, 1e-9);
    }
    // The timer stops at the end of the fade and does not count on, although 90 steps have run.
    EXPECT_NEAR(p->sneak_timer, 0.75, 1e-12);
    held_keys.clear();
    // Two steps, because a change of the key is taken in by one step and acts on the timer in the
    // next.
    p->update_animation_by_data(kFrame);
    p->update_animation_by_data(kFrame);
    EXPECT_EQ(p->sneak_timer, 0.0);
    EXPECT_EQ(p->name_fade_alpha, 1.0);
}

TEST_F(Presentation, TurningFromLeftToRightTakesThirtyFramesAtSixty) {
    p->turn_state = -1;
    p->face_state = 1;
    int frames_taken = 0;
    // The limit of 100 ends the loop if the turn never arrives.
    while (p->turn_state != 1.0 && frames_taken < 100) {
        p->update_animation_by_data(kFrame);
        ++frames_taken;
        if (p->turn_state != 1.0) {
            EXPECT_GT(p->model_yaw, 44.9);
            EXPECT_LT(p->model_yaw, 135.0);
        }
    }
    // turn_state goes from -1 to 1, a distance of 2, so each frame adds 1/15. The end has to be
    // met exactly, as the loop and the values below compare for equality.
    EXPECT_EQ(frames_taken, 30);
    EXPECT_EQ(p->model_yaw, 135.0);
    EXPECT_EQ(p->sweep_x, 72.0);
    EXPECT_EQ(p->attack_area_x, 66.0);
    EXPECT_TRUE(p->is_sweep_flipped);
}

TEST_F(Presentation, SensorsSitOnTheFacingSideWithTheirWidthsByState) {
    using S = PlayerBody::Sensor;
    struct Case {
        const char* name;
        double turn;
        const char* move;
        bool sneaking;
        double front;  // width of the down and top sensors
    };
    const Case cases[] = {
        {"walk right", 1, "walk", false, 60},  {"run right", 1, "run", false, 120},
        {"sneak right", 1, "walk", true, 28},  {"idle left", -1, "idle", false, 60},
        {"run left", -1, "run", false, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turn and facing are set to agree, so the step does not move turn_state and the sensors
        // are measured at their final place.
        p->turn_state = c.turn;
        p->face_state = c.turn > 0 ? 1 : -1;
        p->move_state = c.move;
        game->interface_state().is_mobile_sneaking = c.sneaking;
        p->is_sneaking = c.sneaking;
        p->update_animation_by_data(kFrame);
        auto centre = [&](S s) {
            const BoxShape b = p->body().sensor_shape(s);
            // The offset is the corner of the box, so half of the size is added to reach its
            // middle.
            return b.offset.x + b.size.x / 2;
        };
        EXPECT_EQ(p->body().sensor_shape(S::up).size.x, 60);
        EXPECT_EQ(centre(S::up), 30 * c.turn);
        for (const S s : {S::down, S::top}) {
            EXPECT_EQ(p->body().sensor_shape(s).size.x, c.front);
            // These boxes start at the middle of the body and reach forwards: running right, 120
            // px wide, the centre is 60 and the box covers 0 to 120. Facing left it is mirrored.
            EXPECT_EQ(centre(s), c.turn * c.front / 2);
        }
        EXPECT_EQ(centre(S::ground), 6 * c.turn);
    }
}

TEST_F(Presentation, APunchPlaysOnceAndIsWrittenForTheOthersOnlyInMultiplayer) {
    p->is_punching = true;
    p->update_animation_by_data(kFrame);
    // The flag is a request that the step uses up, so one punch plays once however many steps
    // follow.
    EXPECT_FALSE(p->is_punching);
    EXPECT_FALSE(p->changed_state_dict.contains("is_punching"));
    static_load().run().is_muti_mode = true;
    p->is_punching = true;
    p->update_animation_by_data(kFrame);
    EXPECT_EQ(p->changed_state_dict["is_punching"], true);
    // Frozen, the pending punch waits.
    p->changed_state_dict.erase("is_punching");
    p->is_punching = true;
    p->freeze();
    p->update_animation_by_data(kFrame);
    EXPECT_TRUE(p->is_punching);
}

TEST_F(Presentation, APendingJumpIsTakenOnTheFloorAndDroppedInTheAir) {
    p->is_jumping = true;
    p->velocity = {0, 0};
    // One full frame lets the body find the floor. Processing goes off again after it, so the
    // floor state stays as it was found while the animation step is called alone.
    p->set_process(true);
    frames(1);  // the body finds its floor
    EXPECT_FALSE(p->is_jumping);
    p->set_process(false);
    p->velocity = {0, 0};
    p->is_jumping = true;
    p->update_animation_by_data(kFrame);
    // Exactly: a jump from rest is the jump speed itself.
    EXPECT_EQ(p->velocity.y, -550.0);
    EXPECT_FALSE(p->is_jumping);
    // In the air: dropped without an impulse.
    p->position = {25, -300};
    // Moving the position does not change the floor state. It takes a full frame in the air, and
    // the speed gravity adds in that frame is cleared again so that an impulse would show.
    p->set_process(true);
    p->velocity = {0, 0};
    frames(1);
    p->set_process(false);
    p->velocity = {0, 0};
    p->is_jumping = true;
    p->update_animation_by_data(kFrame);
    EXPECT_EQ(p->velocity.y, 0.0);
    EXPECT_FALSE(p->is_jumping);
}

TEST_F(Presentation, TimedEffectsMoveTheirParametersOverTheirTimes) {
    struct Probe {
        double at;  // seconds after the start
        double Player::*field;
        double value;
    };
    struct Case {
        const char* name;
        PlayerEffect effect;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"hurt", PlayerEffect::hurt,
         {{0.0, &Player::blink_intensity, 0.6}, {0.2, &Player::blink_intensity, 0.3}, {0.4, &Player::blink_intensity, 0.0}}},
        {"death", PlayerEffect::death,
         {{0.0, &Player::blink_intensity, 0.6}, {0.25, &Player::model_roll, 45.0}, {0.5, &Player::model_roll, 90.0},
          {0.5, &Player::blink_intensity, 0.6}}},
        {"respawn", PlayerEffect::respawn,
         {{0.0, &Player::model_roll, 0.0}, {0.0, &Player::blink_intensity, 0.0}, {0.25, &Player::dissolve_intensity, 0.0},
          {0.5, &Player::dissolve_intensity, -0.6}}},
        {"teleport leaving", PlayerEffect::teleport_leave,
         {{0.0, &Player::dissolve_intensity, -0.6}, {0.15, &Player::dissolve_intensity, 0.6}}},
        {"teleport arriving", PlayerEffect::teleport_arrive,
         {{0.0, &Player::dissolve_intensity, 0.6}, {0.15, &Player::dissolve_intensity, -0.6}}},
        {"appearing", PlayerEffect::appear,
         {{0.0, &Player::transparent_intensity, 1.0}, {0.0, &Player::blink_intensity, -1.0},
          {0.15, &Player::transparent_intensity, 0.0}, {0.15, &Player::blink_intensity, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values that no effect starts from, so a reading at 0.0 s shows what the effect itself
        // sets and not what was left over.
        p->model_roll = 20;
        p->blink_intensity = 0.3;
        p->play_effect(c.effect);
        double clock = 0;
        for (const Probe& pr : c.probes) {
            // The clock only goes forward, so the probes of a case must be in order of time. The
            // small margin keeps rounding in the summed frame times from adding one frame too
            // many, for example a tenth at 0.15 s.
            while (clock + 1e-9 < pr.at) {
                frames(1);
                clock += kFrame;
            }
            SCOPED_TRACE(pr.at);
            EXPECT_NEAR(p->*pr.field, pr.value, 1e-6);
        }
        // Lets the effect run out before the next case starts on the same player.
        seconds(1.0);
    }
}

TEST_F(Presentation, NameAlphaOfTheEffectsRunsBesideTheSneakFade) {
    p->play_effect(PlayerEffect::death);
    frames(6);
    // Six frames are 0.1 s, which is 0.4 of a fade lasting 0.25 s. This alpha is a field of its
    // own, apart from name_fade_alpha, which sneaking moves.
    EXPECT_NEAR(p->name_label_modulate.a, 0.6, 1e-6);
    seconds(0.2);
    EXPECT_EQ(p->name_label_modulate.a, 0.0f);
    // A new effect on the same parameter replaces the running one.
    p->play_effect(PlayerEffect::teleport_arrive);
    seconds(0.3);
    EXPECT_EQ(p->name_label_modulate.a, 1.0f);
}

Image skin_of(int side, Rgba c) { return Image(side, side, c); }

TEST_F(Presentation, ASkinTakesOnlyPicturesThatFitTheLayoutAndTheCaps) {
    ASSERT_TRUE(p->set_player_model_skin_by_texture_buffer(encode_png(skin_of(64, {10, 20, 30, 255}))));
    EXPECT_EQ(skins_shown, 1);
    // A copy of one pixel, kept to tell whether a refused picture has changed the skin.
    const Rgba first = p->model().box_model().textures()[0].image.at(5, 5);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The sizes are chosen to break one rule each: 100 is square but no multiple of 64, while 2048
    // is both square and a multiple, so only the limit on the side refuses it.
    const Case bad[] = {
        {"no picture", "not a png"},
        {"not square", encode_png(Image(64, 32, {1, 1, 1, 255}))},
        {"not a multiple of 64", encode_png(skin_of(100, {1, 1, 1, 255}))},
        {"too large a side", encode_png(skin_of(2048, {1, 1, 1, 255}))},
        {"too many bytes", std::string(Player::MAX_SKIN_BYTES + 1, 'x')},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(p->set_player_model_skin_by_texture_buffer(c.bytes));
        EXPECT_EQ(p->model().box_model().textures()[0].image.at(5, 5), first);
    }
    // The count has not moved, so a refused picture is not reported as a new skin.
    EXPECT_EQ(skins_shown, 1);
    // A skin of twice the resolution maps onto the same layout.
    EXPECT_TRUE(p->set_player_model_skin_by_texture_buffer(encode_png(skin_of(128, {200, 0, 0, 255}))));
    EXPECT_EQ(p->model().box_model().textures()[0].image.width, 128);
}

TEST_F(Presentation, ChangeSkinTakesBytesOnlyAndKeepsThemOnlyWhenTheyDecode) {
    // Emptied first, so the checks below see only what change_skin itself stores.
    p->skin_texture_buffer.reset();
    p->change_skin(Value("a text is no byte array"));
    p->change_skin(Value());
    EXPECT_FALSE(p->skin_texture_buffer);
    const std::string bad = "\x89PNG broken";
    p->change_skin(Value::binary(std::vector<std::uint8_t>(bad.begin(), bad.end())));
    EXPECT_FALSE(p->skin_texture_buffer);
    const std::string good = encode_png(skin_of(64, {9, 9, 9, 255}));
    p->change_skin(Value::binary(std::vector<std::uint8_t>(good.begin(), good.end())));
    ASSERT_TRUE(p->skin_texture_buffer);
    // The bytes are kept as they came, not encoded again from the decoded picture.
    EXPECT_EQ(*p->skin_texture_buffer, good);
}

TEST_F(Presentation, AModelDrawsAPersonAtTheFeetAndTheDissolveHidesIt) {
    auto opaque = [](const Image& img) {
        int n = 0;
        // The comparison adds 1 for each pixel that is not fully transparent.
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += img.at(x, y).a > 0;
        return n;
    };
    const Image& shown = p->render_model();
    const int drawn = opaque(shown);
    // About 90 px tall and a dozen or more wide.
    EXPECT_GT(drawn, 900);
    // The rows are gone through from the top down, so the last one written is the lowest with a
    // drawn pixel. It stays -1 if nothing is drawn.
    int lowest = -1;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (shown.at(x, y).a > 0) lowest = y;
    EXPECT_NEAR(lowest, PlayerModel::FEET_Y, 1.5);
    // 0.6 is the value the leaving teleport ends on, where the whole figure has to be gone.
    p->dissolve_intensity = 0.6;
    EXPECT_EQ(opaque(p->render_model()), 0);
}

TEST(ItemPictures, OnlyPackagedNamesAndPacksMakePaths) {
    // This test has no fixture, so it sets the data folder and loads the item tables itself before
    // asking for a path.
    TempDir dir;
    set_data_dir_override(dir.path().string());
    static_load().load_data_tables(asset_path("Data"));
    const std::string missing = ItemPictures::path("official_new", ItemPictures::Folder::items, "null");
    EXPECT_NE(missing.find("ResourcePacks/official_new/Items/missing_texture.png"), std::string::npos);
    EXPECT_NE(ItemPictures::path("official_new", ItemPictures::Folder::items, "APPLE").find("Items/apple.png"),
              std::string::npos);
    // A name is looked up as it is written before a path is made of it: "apple" in lower case is
    // refused although APPLE leads to apple.png. Whatever is not found gives the same missing
    // picture.
    for (const char* name : {"../../../etc/passwd", "APPLE/../../X", "NOT_AN_ITEM", "apple", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ItemPictures::path("official_new", ItemPictures::Folder::items, name), missing);
    }
    // A pack the game does not ship reads the default pack.
    EXPECT_EQ(ItemPictures::path("../../secrets", ItemPictures::Folder::items, "null"), missing);
}

TEST(ItemInHand, EachModelTypeShowsItsPart) {
    TempDir dir;
    set_data_dir_override(dir.path().string());
    static_load().load_data_tables(asset_path("Data"));
    using Part = ItemInHand::Part;
    struct Case {
        const char* name;
        Part part;
    };
    const Case cases[] = {
        {"AIR", Part::none},        {"APPLE", Part::item},   {"PIG_SPAWN_EGG", Part::spawn_egg},
        {"BOW", Part::bow},         {"BOW_PULLING_1", Part::bow}, {"IRON_PICKAXE", Part::tool},
        {"STONE", Part::block},     {"NO_SUCH_THING", Part::block},
    };
    ItemInHand hand;
    // One hand goes through all the cases, so each call also has to take away what the one before
    // showed. The bow after the spawn egg must no longer have a top model.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hand.set_item_in_hand(c.name, "official_new");
        EXPECT_EQ(hand.shown(), c.part);
        EXPECT_EQ(hand.model() != nullptr, c.part != Part::none);
        EXPECT_EQ(hand.top_model() != nullptr, c.part == Part::spawn_egg);
    }
    // Set again because the loop ended on another item. The egg has two models, each with its own
    // tint.
    hand.set_item_in_hand("PIG_SPAWN_EGG", "official_new");
    EXPECT_EQ(hand.item_tint(), *ItemInHand::parse_color("#eba7b4"));
    EXPECT_EQ(hand.top_tint(), *ItemInHand::parse_color("#a3586a"));
    // A name the model table lacks shows the missing picture, never a file named after it.
    hand.set_item_in_hand("NO_SUCH_THING", "official_new");
    const Image& missing = ItemPictures::picture("official_new", ItemPictures::Folder::model_blocks, "null");
    // Two empty pictures would compare as equal, so the missing picture must be shown to hold
    // pixels first.
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(hand.model()->textures()[0].image.pixels, missing.pixels);
    // A colour needs six hexadecimal digits: five are refused, and so is a sixth that is not one.
    EXPECT_FALSE(ItemInHand::parse_color("#12345"));
    EXPECT_FALSE(ItemInHand::parse_color("#12345g"));
}

}  // namespace
}  // namespace stratum::test
