// The HUD's parts without drawing: the bars, the icons, the hotbar cells,
// the item name's fade, the pointer's stack, and a HUD drawn off screen at
// two window sizes with every part in the window.
#include "UiFixture.h"
#include "entities/ItemPictures.h"
#include "platform/sdl/OffscreenDrawContext.h"
#include "ui/Hud.h"
#include "ui/ItemIcon.h"
#include "ui/PointBar.h"

namespace stratum::test {
namespace {

// Two points make one icon, so 17 gives 8 full and a half. Values outside 0 to 20 are clamped
// first: in C++ -7 / 2 is -3 and -1 % 2 is -1, neither of which can be drawn.
TEST(PointBarTest, ValuesToFullAndHalfIcons) {
    struct Case {
        std::int64_t v;
        int full;
        bool half;
    };
    for (const Case c : {Case{20, 10, false}, Case{19, 9, true}, Case{17, 8, true}, Case{1, 0, true}, Case{0, 0, false},
                         Case{-1, 0, false}, Case{-7, 0, false}, Case{21, 10, false}, Case{400, 10, false}}) {
        EXPECT_EQ(PointBar::fill_for(c.v), (PointBar::Fill{c.full, c.half})) << c.v;
    }
}

TEST(PointBarTest, HealthFlashesOnEveryChangeHungerOnlyWhenRising) {
    PointBar health(PointBar::Kind::health), hunger(PointBar::Kind::hunger);
    // A new bar does not start at 17, so the first update already counts as a change and flashes.
    // After four updates of 0.05 seconds the flash is over.
    health.update(17, false, 0.05);
    EXPECT_TRUE(health.is_flashing());
    EXPECT_EQ(health.background_picture(), "Textures/GUI/flash_heart.png");
    for (int i = 0; i < 3; ++i) health.update(17, false, 0.05);
    EXPECT_FALSE(health.is_flashing());
    EXPECT_EQ(health.background_picture(), "Textures/GUI/empty_heart.png");
    // A rise flashes the health bar too, and a second change restarts the flash.
    health.update(18, false, 0.1);
    // This change comes 0.1 seconds into the running flash. At the last update 0.29 seconds have
    // passed since the first change but 0.19 since the second, so the bar is still flashing just
    // because the time started again.
    health.update(16, false, 0.1);
    health.update(16, false, 0.09);
    EXPECT_TRUE(health.is_flashing());
    hunger.update(19, false, 0.05);
    EXPECT_FALSE(hunger.is_flashing());
    EXPECT_EQ(hunger.fill(), (PointBar::Fill{9, true}));
    // The first update to 19 was a fall from full and stayed quiet. Going down to 16 and back to
    // 19 gives the rise that hunger needs.
    hunger.update(16, false, 0.05);
    hunger.update(19, false, 0.05);
    EXPECT_TRUE(hunger.is_flashing());
}

TEST(PointBarTest, TheHungryLookFollowsTheEffectAndSurvivesAFlash) {
    PointBar hunger(PointBar::Kind::hunger);
    hunger.update(20, true, 0.05);
    EXPECT_EQ(hunger.background_picture(), "Textures/GUI/hungry_empty_hunger.png");
    EXPECT_EQ(hunger.full_picture(), "Textures/GUI/hungry_full_hunger.png");
    EXPECT_EQ(hunger.half_picture(), "Textures/GUI/hungry_half_hunger.png");
    // A fall and then a rise, to start a flash while the effect is on.
    hunger.update(18, true, 0.05);
    hunger.update(19, true, 0.05);
    // A quarter of a second outlasts the flash, after which the background must return to the
    // hungry picture and not the plain one.
    for (int i = 0; i < 5; ++i) hunger.update(19, true, 0.05);
    EXPECT_EQ(hunger.background_picture(), "Textures/GUI/hungry_empty_hunger.png");
    hunger.update(19, false, 0.05);
    EXPECT_EQ(hunger.background_picture(), "Textures/GUI/empty_hunger.png");
}

// The bar tests above need no game and use plain TEST; those from here on take the scene, player
// and interface from the fixture.
class HudTest : public UiFixture {};

// One icon goes through all the forms, so each init_icon must replace what the last one set. Item
// names are accepted in lower case as well as in capitals.
TEST_F(HudTest, IconFormsFollowTheModelType) {
    ItemIcon icon;
    icon.init_icon("apple", "official_new");
    EXPECT_EQ(icon.form(), ItemIcon::Form::flat);
    EXPECT_FALSE(icon.picture().empty());
    icon.init_icon("pig_spawn_egg", "official_new");
    EXPECT_EQ(icon.form(), ItemIcon::Form::spawn_egg);
    EXPECT_FLOAT_EQ(icon.tint().r, 0xeb / 255.0f);
    EXPECT_FLOAT_EQ(icon.overlay_tint().g, 0x58 / 255.0f);
    EXPECT_FALSE(icon.overlay().empty());
    icon.init_icon("DIRT", "official_new");
    EXPECT_EQ(icon.form(), ItemIcon::Form::cube);
    // A cube is twice its face on a side.
    const Image& face = ItemPictures::picture("official_new", ItemPictures::Folder::model_blocks, "DIRT");
    EXPECT_EQ(icon.picture().width, 2 * face.width);
    icon.init_icon("AIR", "official_new");
    EXPECT_EQ(icon.form(), ItemIcon::Form::none);
}

TEST_F(HudTest, AMissingPictureShowsTheMissingTextureNotThePreviousOne) {
    ItemIcon icon;
    icon.init_icon("APPLE", "official_new");
    // A copy, because the next init_icon replaces the icon's own picture.
    const Image apple = icon.picture();
    // A name no table lists is drawn as a cube, of the pack's missing texture.
    icon.init_icon("NO_SUCH_THING", "official_new");
    EXPECT_EQ(icon.form(), ItemIcon::Form::cube);
    const Image missing = ItemIcon::cube_picture(
        ItemPictures::picture("official_new", ItemPictures::Folder::model_blocks, "NO_SUCH_THING"));
    // Without this, two empty images would compare equal and the check below would prove nothing.
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(icon.picture().pixels, missing.pixels);
    EXPECT_NE(icon.picture().pixels, apple.pixels);
}

TEST_F(HudTest, SpawnEggWithoutColoursIsUntinted) {
    ItemIcon icon;
    icon.init_icon("UNKNOWN_SPAWN_EGG", "official_new");
    // The table does not list it: the model type falls back to a cube.
    EXPECT_EQ(icon.form(), ItemIcon::Form::cube);
    // Text that is no colour falls back to full red intensity, so nothing is darkened. Eight
    // digits carry the alpha last: 80 in hex is 128.
    EXPECT_EQ(ItemIcon::html_color("nonsense").r, 1.0f);
    EXPECT_FLOAT_EQ(ItemIcon::html_color("#00ff0080").a, 128 / 255.0f);
}

TEST_F(HudTest, HotbarCellsRedrawOnlyWhatChangedAndFollowTheSword) {
    Hud& hud = ui->hud(*game);
    put_in_slot(0, "DIAMOND_SWORD", 1000);
    put_in_slot(1, "DIRT", 12);
    ui->refresh_item_grid(*game, 0);
    ui->refresh_item_grid(*game, 1);
    EXPECT_TRUE(hud.cells()[0].shows_durability());
    EXPECT_EQ(HotbarCell::count_text(hud.cells()[1].item_amount()), "12");
    EXPECT_EQ(HotbarCell::count_text(1), "");
    // The cell was drawn with this name, amount and pack just before, so refresh reports that it
    // had nothing to do.
    EXPECT_FALSE(hud.cells()[1].refresh("DIRT", 12, game->resource_pack));
    // The selected slot holds a sword: no box; emptied, the box is back.
    EXPECT_TRUE(ui->selection_box(*game).is_sword_hidden);
    // Slot 0 is the selected one, so emptying it has to bring the box back as well as redraw the
    // cell.
    put_in_slot(0, "AIR", 0);
    ui->refresh_item_grid(*game, 0);
    EXPECT_FALSE(ui->selection_box(*game).is_sword_hidden);
    const auto full = HotbarCell::durability_of("DIAMOND_SWORD", static_load().get_max_amount_by_name("DIAMOND_SWORD"));
    EXPECT_DOUBLE_EQ(full.fill, 1.0);
    EXPECT_GT(full.color.g, 0.5f);
    // The bar's colour goes from green when full to red when nearly used up.
    EXPECT_GT(HotbarCell::durability_of("DIAMOND_SWORD", 1).color.r, 0.5f);
}

TEST_F(HudTest, TheHotbarFollowsSlotsChangedBehindItsBack) {
    // As a player file or a pick-up leaves them, with no redraw asked for.
    put_in_slot(6, "COBBLESTONE", 17);
    // One ordinary frame must be enough for the cell to catch up, since refresh_item_grid is not
    // called here.
    frame();
    EXPECT_EQ(ui->hud(*game).cells()[6].item_name(), "COBBLESTONE");
    EXPECT_EQ(ui->hud(*game).cells()[6].item_amount(), 17);
}

TEST_F(HudTest, TheItemNameShowsThenFadesOverItsLastFifthOfASecond) {
    put_in_slot(2, "DIRT", 3);
    tap("3");
    Hud& hud = ui->hud(*game);
    // The name stays for two seconds, 120 frames. At 60 it is fully opaque, at 110 it is inside
    // the fade that begins near 108, and at 130 it is gone.
    frames(60);
    EXPECT_DOUBLE_EQ(hud.item_name_opacity, 1.0);
    frames(50);  // within the last 0.2 s the name fades
    EXPECT_LT(hud.item_name_opacity, 1.0);
    EXPECT_GT(hud.item_name_opacity, 0.0);
    frames(20);
    EXPECT_DOUBLE_EQ(hud.item_name_opacity, 0.0);
}

TEST_F(HudTest, BarsAreHiddenInCreativeAndFollowTheHealth) {
    // Lets any flash from the first frames run out, so that the one checked below comes from the
    // drop to 17.
    frames(40);
    me->health = 17;
    frame();
    EXPECT_EQ(ui->hud(*game).health_bar().fill(), (PointBar::Fill{8, true}));
    EXPECT_TRUE(ui->hud(*game).health_bar().is_flashing());
    ui->update_health_hunger_bar(*game, false);
    EXPECT_FALSE(ui->hud(*game).health_bar().visible);
    EXPECT_FALSE(ui->hud(*game).hunger_bar().visible);
}

TEST_F(HudTest, ThePointersStackShowsCountsAndBars) {
    PointerStack stack;
    stack.update("DIRT", 1, {200, 200}, "official_new");
    EXPECT_TRUE(stack.is_shown());
    EXPECT_EQ(stack.count_text(), "");
    // The stack's corner lies 50 units left of and above the pointer: 200 - 50 = 150 on both axes.
    EXPECT_EQ(stack.position(), (Vector2{150, 150}));
    // For a tool the 30 is what is left of its durability, so it shows as a bar and not as a
    // count.
    stack.update("IRON_PICKAXE", 30, {200, 200}, "official_new");
    EXPECT_TRUE(stack.shows_durability());
    EXPECT_EQ(stack.icon().name(), "IRON_PICKAXE");
    stack.update("AIR", 0, {}, "official_new");
    EXPECT_FALSE(stack.is_shown());
}

TEST_F(HudTest, EveryPartLiesInsideTheWindowAtBothSizes) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{800, 600}}) {
        // The layout is worked out from the window size alone, so three sizes can be checked
        // without drawing or resizing anything.
        const Hud::Layout l = ui->hud(*game).layout(w, h);
        const RectF window{0, 0, static_cast<float>(w), static_cast<float>(h)};
        for (const RectF& r : {l.hotbar, l.health, l.hunger, l.mini_map, l.details}) {
            EXPECT_GE(r.x, window.x);
            EXPECT_GE(r.y, window.y);
            EXPECT_LE(r.right(), window.right());
            EXPECT_LE(r.bottom(), window.bottom());
        }
        // The bars sit above the hotbar and do not overlap each other.
        EXPECT_LT(l.health.bottom(), l.hotbar.y);
        // The two bars may touch but not overlap, while the line above demands a real gap between
        // health and hotbar.
        EXPECT_LE(l.health.right(), l.hunger.x);
    }
}

TEST_F(HudTest, TheHudDrawsOffScreen) {
    OffscreenDrawContext context(1280, 720);
    // The game's viewport must match the context, and the layout below uses the same size;
    // otherwise the sampled point would miss the cell.
    game->viewport_width = 1280;
    game->viewport_height = 720;
    put_in_slot(0, "DIRT", 5);
    put_in_slot(1, "APPLE", 2);
    put_in_slot(2, "PIG_SPAWN_EGG", 1);
    for (int s = 0; s < 3; ++s) ui->refresh_item_grid(*game, s);
    context.begin_frame(Color(0, 0, 0, 1));
    ui->hud(*game).draw(context);
    const Image picture = context.read_pixels();
    ASSERT_EQ(picture.width, 1280);
    // The hotbar's first cell, near the bottom centre, is no longer black.
    const Hud::Layout l = ui->hud(*game).layout(1280, 720);
    // Takes the centre of the cell that holds the dirt. The frame was cleared to black, so a
    // channel sum above 30 means something was painted there.
    const Rgba px = picture.at(static_cast<int>(l.cell[0].x + l.cell[0].w / 2), static_cast<int>(l.cell[0].y + l.cell[0].h / 2));
    EXPECT_GT(px.r + px.g + px.b, 30);
}

}  // namespace
}  // namespace stratum::test

namespace stratum::test {
namespace {

TEST_F(HudTest, TheFullMapsPictureCoversTheWholeWindow) {
    MiniMap& map = ui->hud(*game).mini_map();
    OffscreenDrawContext context(1280, 720);
    game->viewport_width = 1280;
    game->viewport_height = 720;
    context.begin_frame();
    ui->hud(*game).draw(context);
    // Kept as a number, because map is a reference and its view changes once the full map opens.
    const int small = map.view().width;
    EXPECT_EQ(small, MiniMap::SIZE);
    tap("M");
    context.begin_frame();
    ui->hud(*game).draw(context);
    EXPECT_EQ(map.view().width, 1280);
    // Every dot of the view comes from the picture (none from outside it).
    const double cell_px = 50.0 * MiniMap::MAP_SCALE * map.zoom();
    // The picture, scaled to the screen, must reach at least the window's width and height.
    // Falling short would leave dots at the edge with no map behind them.
    EXPECT_GE(map.picture().width * cell_px, 1280.0);
    EXPECT_GE(map.picture().height * cell_px, 720.0);
}

}  // namespace
}  // namespace stratum::test
