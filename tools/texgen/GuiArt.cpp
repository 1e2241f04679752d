/*
 * Paints the interface pictures by code and hands them back as a list of path and image pairs. The
 * add_ helpers each append one family to the shared list, mostly by building shapes as masks or
 * pixel loops and colouring them on a canvas. Touch controls are drawn on a grid four times finer
 * and then reduced. One style, the new look, serves wherever a style is needed, whatever packs
 * exist. The crack stages work differently: they are growing shares of a single ranking of pixels,
 * which is recomputed in each call.
 */
#include "GuiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "BlockArt.h"
#include "Canvas.h"
#include "ColorMath.h"
#include "HashNoise.h"
#include "ItemArt.h"
#include "LandscapeArt.h"
#include "SkinArt.h"

namespace stratum {
namespace {

using color::rgb;
using color::with_alpha;

const PackStyle& look() {
    static const PackStyle s = PackStyle::new_look();
    return s;
}

// ---- health and hunger: 9 × 9 icons; the overlays are fill only, so they
// lie inside the background's outline ----

const Mask& heart_fill() {
    // The empty cells around the shape leave room for the outline: the fill spans columns 1 to 7
    // and rows 2 to 7 of the 9 × 9 icon.
    static const Mask m = Mask::from_rows({
        ".........",
        ".........",
        "..##.##..",
        ".#######.",
        ".#######.",
        "..#####..",
        "...###...",
        "....#....",
        ".........",
    });
    return m;
}

const Mask& loaf_fill() {
    static const Mask m = Mask::from_rows({
        ".........",
        ".........",
        "...###...",
        "..#####..",
        ".#######.",
        ".#######.",
        ".#######.",
        ".........",
        ".........",
    });
    return m;
}

// Works on a copy, because the fills are shared statics and intersect changes its mask. Five of
// nine columns are kept, so the middle column 4 belongs to the half.
Mask left_half(const Mask& m) { return Mask(m).intersect(Mask(m.width(), m.height()).rect(0, 0, 5, m.height())); }

Image icon_background(const Mask& fill, Rgba outline, Rgba inside) {
    Canvas cv(9, 9);
    cv.paint(fill.border(), outline);
    cv.paint(fill, inside);
    return cv.take();
}

// Shades the fill, then lets marks, if given, add details in plain icon coordinates without
// minding the shape; the trim removes what falls outside. On a half loaf the score at (5, 4) goes,
// since only columns 0 to 4 are kept.
Image icon_overlay(const Mask& fill, const ColorRamp& r, const std::function<void(Canvas&)>& marks = {}) {
    Canvas cv(9, 9);
    look().shade_sprite(cv, fill, r, 0.45);
    if (marks) marks(cv);
    // Trim to the fill, so a half overlay stops exactly at its edge.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (!fill.get(x, y)) cv.set(x, y, {});
    return cv.take();
}

void add_bars(std::vector<TextureFile>& out) {
    const std::string gui = "Textures/GUI/";
    const ColorRamp red = look().ramp({rgb(0x8c1218), rgb(0xc8222a), rgb(0xe8393e), rgb(0xff7a7a), rgb(0xffc0c0)});
    const Mask& heart = heart_fill();
    out.push_back({gui + "empty_heart.png", icon_background(heart, rgb(0x1c0909), rgb(0x3d1616))});
    out.push_back({gui + "flash_heart.png", icon_background(heart, rgb(0xf6f6f6), rgb(0x6a2f2f))});
    out.push_back({gui + "full_heart.png", icon_overlay(heart, red)});
    out.push_back({gui + "half_heart.png", icon_overlay(left_half(heart), red)});

    const Mask& loaf = loaf_fill();
    const auto scored = [](const ColorRamp& r) {
        return [r](Canvas& cv) {
            cv.set(3, 4, look().tone(r, 0.05));
            cv.set(5, 4, look().tone(r, 0.05));
            cv.set(4, 3, look().tone(r, 0.95));
        };
    };
    const ColorRamp bread = look().ramp({rgb(0x7a4512), rgb(0xa9661f), rgb(0xcf8c35), rgb(0xecb35c), rgb(0xffd994)});
    const ColorRamp sick = look().ramp({rgb(0x465114), rgb(0x6b7a22), rgb(0x8f9e35), rgb(0xb1bd58), rgb(0xd6df8c)});
    out.push_back({gui + "empty_hunger.png", icon_background(loaf, rgb(0x1c1108), rgb(0x3b2b1c))});
    out.push_back({gui + "hungry_empty_hunger.png", icon_background(loaf, rgb(0x12170a), rgb(0x2d3519))});
    out.push_back({gui + "flash_hunger.png", icon_background(loaf, rgb(0xf6f6f6), rgb(0x5e4a32))});
    out.push_back({gui + "full_hunger.png", icon_overlay(loaf, bread, scored(bread))});
    out.push_back({gui + "half_hunger.png", icon_overlay(left_half(loaf), bread, scored(bread))});
    out.push_back({gui + "hungry_full_hunger.png", icon_overlay(loaf, sick, scored(sick))});
    out.push_back({gui + "hungry_half_hunger.png", icon_overlay(left_half(loaf), sick, scored(sick))});
}

// ---- buttons: a bevelled stone face; the hovered form is lit blue ----

Image button(int w, int h, Rgba face, Rgba light, Rgba dark, Rgba border, std::uint32_t salt) {
    Canvas cv(w, h);
    const HashNoise n(salt);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Noise is shared by 2 × 2 pixels, and a value from 0 to 1 moves the brightness
            // between 0.94 and 1.06. Only face pixels keep it; the edge colours below replace c.
            Rgba c = color::scale(face, 1.0 + (n.unit(x / 2, y / 2, 1) - 0.5) * 0.12);
            // The order settles the corners: border beats the bevel, and light beats dark, so
            // column 1 stays light down to the border. At h = 20 the dark foot is rows 17 and 18,
            // twice as thick as the dark right side.
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) c = border;
            else if (y == 1 || x == 1) c = light;
            else if (y >= h - 3 || x == w - 2) c = dark;
            cv.set(x, y, c);
        }
    return cv.take();
}

void add_buttons(std::vector<TextureFile>& out) {
    const std::string gui = "Textures/GUI/";
    struct Size { const char* stem; int w, h; bool disabled; };
    for (const Size s : {Size{"button", 200, 20, true}, Size{"middle_button", 100, 20, false}, Size{"small_button", 20, 20, false}}) {
        const std::string stem = s.stem;
        const std::string normal = stem == "button" ? "button_normal.png" : stem + ".png";
        out.push_back({gui + normal, button(s.w, s.h, rgb(0x6f6f6f), rgb(0xa9a9a9), rgb(0x4a4a4a), rgb(0x101010), 11)});
        out.push_back({gui + stem + "_chosen.png", button(s.w, s.h, rgb(0x7886c4), rgb(0xbcc4f4), rgb(0x4c5892), rgb(0xf0f0f0), 12)});
        if (s.disabled)
            out.push_back({gui + stem + "_disabled.png", button(s.w, s.h, rgb(0x2e2e2e), rgb(0x3c3c3c), rgb(0x242424), rgb(0x0a0a0a), 13)});
    }
}

// ---- inventory slots ----

Image slot(Rgba face) {
    Canvas cv(18, 18, face);
    for (int i = 0; i < 18; ++i) {
        cv.set(i, 0, rgb(0x373737));
        cv.set(0, i, rgb(0x373737));
        cv.set(i, 17, rgb(0xffffff));
        cv.set(17, i, rgb(0xffffff));
    }
    // The loop leaves these two corners dark, as i = 17 writes them last; the face colour there
    // parts the dark edges from the light ones.
    cv.set(17, 0, face);
    cv.set(0, 17, face);
    return cv.take();
}

Image silhouette(const Mask& m) {
    Canvas cv(16, 16);
    cv.paint(m, with_alpha(rgb(0x3a3a3a), 110));
    return cv.take();
}

void add_slots(std::vector<TextureFile>& out) {
    const std::string gui = "Textures/GUI/";
    out.push_back({gui + "slot.png", slot(rgb(0x8b8b8b))});
    Mask helmet = Mask(16, 16).ellipse(8, 7, 5.5, 4.5).rect(2.5, 7, 11, 4);
    // Cuts the opening for the face, then everything from row 11 down: the dome's ellipse reaches
    // 7 + 4.5 = 11.5 and would stick out under the rim.
    helmet.subtract(Mask(16, 16).rect(5, 8, 6, 3)).subtract(Mask(16, 16).rect(0, 11, 16, 5));
    out.push_back({gui + "empty_slot_helmet.png", silhouette(helmet)});
    Mask chest = Mask(16, 16).rect(4, 3, 8, 11).rect(1, 3, 4, 5).rect(11, 3, 4, 5);
    chest.subtract(Mask(16, 16).ellipse(8, 3, 2.2, 1.8));
    out.push_back({gui + "empty_slot_chestplate.png", silhouette(chest)});
    Mask legs = Mask(16, 16).rect(3, 2, 10, 3).rect(3, 5, 4, 10).rect(9, 5, 4, 10);
    out.push_back({gui + "empty_slot_leggings.png", silhouette(legs)});
    Mask boots = Mask(16, 16).rect(2, 6, 4, 6).rect(2, 10, 6, 3).rect(10, 6, 4, 6).rect(10, 10, 6, 3);
    out.push_back({gui + "empty_slot_boots.png", silhouette(boots)});

    Canvas del(slot(rgb(0xa33434)));
    for (int k = 0; k < 10; ++k) {
        for (int t = 0; t < 2; ++t) {
            del.set(4 + k + t, 4 + k, rgb(0xf4f4f4));
            del.set(13 - k + t, 4 + k, rgb(0xf4f4f4));
        }
    }
    out.push_back({gui + "delete_slot.png", del.take()});

    Canvas sel(24, 24);
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j) {
            // Distance to the nearest side, 0 on the rim. Three rings are coloured, which leaves
            // an opening of 24 - 6 = 18 pixels, as wide as a slot.
            const int edge = std::min({i, j, 23 - i, 23 - j});
            if (edge == 0) sel.set(i, j, with_alpha(rgb(0x000000), 200));
            else if (edge <= 2) sel.set(i, j, rgb(0xf2f2f2));
        }
    out.push_back({gui + "hotbar_selection.png", sel.take()});
}

// ---- touch controls: drawn at four times their size, then reduced for smooth edges ----

constexpr int TOUCH = 64, FINE = 4, F = TOUCH * FINE;

Mask fine_mask() { return Mask(F, F); }

// Two crossed bars leave the corners open and four discs fill them. The radius may be at most half
// the side, F - 2 * inset, or the bars' sizes go negative.
Mask rounded_square(double inset, double radius) {
    Mask m = fine_mask();
    const double a = inset, b = F - inset;
    m.rect(a + radius, a, b - a - 2 * radius, b - a).rect(a, a + radius, b - a, b - a - 2 * radius);
    for (const Point c : {Point{a + radius, a + radius}, Point{b - radius, a + radius}, Point{a + radius, b - radius}, Point{b - radius, b - radius}})
        m.disc(c.x, c.y, radius);
    return m;
}

Image touch_button(const Mask& glyph, bool pressed) {
    Canvas cv(TOUCH, TOUCH);
    // Both squares have their corner centres at 48 (4 + 44 and 12 + 36), so the rim is an even 8
    // cells, or 2 pixels, wide. Change inset and radius together to keep it so.
    const Mask outer = rounded_square(4, 44), inner = rounded_square(12, 36);
    cv.paint_coverage(outer, FINE, with_alpha(rgb(0xffffff), pressed ? 230 : 150));
    cv.paint_coverage(inner, FINE, pressed ? with_alpha(rgb(0x5a6cc0), 200) : with_alpha(rgb(0x1a1a1a), 150));
    // A soft shadow under the glyph keeps it readable on bright ground.
    Mask shadow = fine_mask();
    // Moved 6 cells right and down, 1.5 pixels. The reads start at -6, so Mask::get has to answer
    // for cells outside the mask.
    for (int y = 0; y < F; ++y)
        for (int x = 0; x < F; ++x)
            if (glyph.get(x - 6, y - 6)) shadow.set(x, y);
    cv.paint_coverage(shadow, FINE, with_alpha(rgb(0x000000), 90));
    cv.paint_coverage(glyph, FINE, pressed ? rgb(0xfff0a0) : with_alpha(rgb(0xffffff), 240));
    return cv.take();
}

Mask chevron(double cx, double cy, double size, double dir_x, double dir_y, double width) {
    // Two strokes meeting at the tip, which points along (dir_x, dir_y).
    const double px = -dir_y, py = dir_x;
    // (px, py) is the direction turned by a quarter, so the arms spread to both sides. With centre
    // (128, 96), size 70 and direction (0, -1), the tip is (128, 61) and the arms end at (177,
    // 131) and (79, 131). The direction must have length 1, or the size is off.
    const Point tip{cx + dir_x * size / 2, cy + dir_y * size / 2};
    const Point a{cx - dir_x * size / 2 + px * size * 0.7, cy - dir_y * size / 2 + py * size * 0.7};
    const Point b{cx - dir_x * size / 2 - px * size * 0.7, cy - dir_y * size / 2 - py * size * 0.7};
    return fine_mask().capsule(tip, a, width).capsule(tip, b, width);
}

void add_touch(std::vector<TextureFile>& out) {
    const std::string gui = "Textures/GUI/";
    auto both = [&](const std::string& stem, const Mask& glyph) {
        out.push_back({gui + stem + ".png", touch_button(glyph, false)});
        out.push_back({gui + stem + "_pressed.png", touch_button(glyph, true)});
    };
    const double c = F / 2.0;
    // The shaft starts at 128, two cells inside the arrowhead that ends at 130, so no gap can show
    // between them.
    Mask jump = fine_mask().polygon({{c, 52}, {c + 70, 130}, {c - 70, 130}}).rect(c - 24, 128, 48, 76);
    out.push_back({gui + "jump.png", touch_button(jump, false)});
    Mask fly = chevron(c, 96, 70, 0, -1, 26).unite(chevron(c, 160, 70, 0, -1, 26));
    out.push_back({gui + "jump_fly.png", touch_button(fly, false)});
    both("sneak", chevron(c, 110, 70, 0, 1, 26).unite(fine_mask().rect(60, 178, 136, 24)));
    both("run", chevron(100, c, 70, 1, 0, 26).unite(chevron(164, c, 70, 1, 0, 26)));
    // The hole is cut before the front square is added; the other way round it would also cut
    // cells 100 to 139 out of that square.
    Mask layers = fine_mask().rect(56, 56, 104, 104).subtract(fine_mask().rect(76, 76, 64, 64)).unite(fine_mask().rect(100, 100, 104, 104));
    both("switch_layer", layers);
    Mask sword = fine_mask().capsule({92, 164}, {188, 68}, 26).unite(fine_mask().polygon({{176, 60}, {204, 52}, {196, 80}}));
    sword.unite(fine_mask().capsule({64, 136}, {120, 192}, 20)).unite(fine_mask().capsule({56, 200}, {84, 172}, 20));
    both("attack", sword);
    Mask chat = rounded_square(56, 24);
    // Rows from 174 down are cut to make the square a flatter bubble, then the tail is joined on
    // from 168. The text lines are cut last so nothing fills them again.
    chat.intersect(fine_mask().rect(0, 56, F, 118)).unite(fine_mask().polygon({{84, 168}, {124, 168}, {76, 208}}));
    chat.subtract(fine_mask().rect(92, 96, 72, 14)).subtract(fine_mask().rect(92, 124, 48, 14));
    out.push_back({gui + "chat.png", touch_button(chat, false)});
    out.push_back({gui + "pause.png", touch_button(fine_mask().rect(80, 64, 32, 128).rect(144, 64, 32, 128), false)});
    Mask map = fine_mask().polygon({{52, 76}, {100, 60}, {100, 184}, {52, 200}})
                   .polygon({{108, 60}, {148, 76}, {148, 200}, {108, 184}})
                   .polygon({{156, 76}, {204, 60}, {204, 184}, {156, 200}});
    out.push_back({gui + "map.png", touch_button(map, false)});
    Mask list = fine_mask();
    for (int row = 0; row < 3; ++row) list.disc(76, 84 + row * 44, 12).rect(100, 76 + row * 44, 92, 16);
    out.push_back({gui + "online_list.png", touch_button(list, false)});
    Mask eye = fine_mask().ellipse(c, c, 84, 48);
    eye.subtract(fine_mask().ellipse(c, c, 66, 32)).unite(fine_mask().disc(c, c, 24));
    // The wide stroke is cut out first and the narrow one drawn along its middle, which leaves a
    // clear gap on both sides of the bar.
    eye.subtract(fine_mask().capsule({60, 196}, {196, 60}, 34)).unite(fine_mask().capsule({64, 192}, {192, 64}, 16));
    out.push_back({gui + "hide_ui.png", touch_button(eye, false)});
    Mask camera = rounded_square(56, 20);
    camera.intersect(fine_mask().rect(0, 84, F, 116)).unite(fine_mask().rect(100, 68, 56, 20));
    camera.subtract(fine_mask().disc(c, 142, 36)).unite(fine_mask().disc(c, 142, 22));
    out.push_back({gui + "screenshot.png", touch_button(camera, false)});
    Mask info = fine_mask().disc(c, c, 80);
    info.subtract(fine_mask().disc(c, c, 62)).unite(fine_mask().disc(c, 92, 13)).unite(fine_mask().rect(c - 11, 116, 22, 60));
    out.push_back({gui + "details.png", touch_button(info, false)});

    // The joystick: a ring for the pad, a disc for the knob.
    Canvas base(128, 128);
    base.paint_coverage(Mask(512, 512).disc(256, 256, 250), 4, with_alpha(rgb(0x000000), 90));
    base.paint_coverage(Mask(512, 512).disc(256, 256, 250).subtract(Mask(512, 512).disc(256, 256, 232)), 4, with_alpha(rgb(0xffffff), 150));
    out.push_back({gui + "joystick_base.png", base.take()});
    Canvas knob(64, 64);
    knob.paint_coverage(Mask(256, 256).disc(128, 128, 120), 4, with_alpha(rgb(0xf2f2f2), 200));
    knob.paint_coverage(Mask(256, 256).disc(128, 128, 120).subtract(Mask(256, 256).disc(128, 128, 104)), 4, with_alpha(rgb(0x9a9a9a), 220));
    out.push_back({gui + "joystick_knob.png", knob.take()});
}

// ---- the rest of the HUD ----

void add_hud(std::vector<TextureFile>& out) {
    const std::string gui = "Textures/GUI/";
    // The selection box: a dark and a light line, so it shows on any block.
    Canvas box(50, 50);
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 50; ++j) {
            const int edge = std::min({i, j, 49 - i, 49 - j});
            if (edge == 0) box.set(i, j, with_alpha(rgb(0x000000), 210));
            else if (edge == 1) box.set(i, j, with_alpha(rgb(0xffffff), 170));
        }
    out.push_back({gui + "block_selection.png", box.take()});

    // The attack indicator: a sword mark and a bar that fills as the cooldown ends.
    Canvas mark(ItemArt(look()).paint("IRON_SWORD"));
    out.push_back({gui + "attack_icon.png", mark.take()});
    Canvas under(16, 4, with_alpha(rgb(0x202020), 200));
    Canvas over(16, 4, rgb(0xe8e8e8));
    // All columns are painted alike, so the progress bar can be cut at any width and still look
    // whole.
    for (int x = 0; x < 16; ++x) {
        under.set(x, 0, with_alpha(rgb(0x000000), 220));
        under.set(x, 3, with_alpha(rgb(0x000000), 220));
        over.set(x, 0, rgb(0xffffff));
        over.set(x, 3, rgb(0xa8a8a8));
    }
    out.push_back({gui + "attack_indicator_background.png", under.take()});
    out.push_back({gui + "attack_indicator_progress.png", over.take()});

    // Signal: five rising bars, lit up to the level in a colour that warms as it falls.
    const Rgba level_color[] = {rgb(0xe0402e), rgb(0xe8922a), rgb(0xe6d23a), rgb(0x7ed63e), rgb(0x3fd24a)};
    auto signal = [&](int level, bool cut) {
        Canvas cv(16, 16);
        for (int bar = 0; bar < 5; ++bar) {
            const int x = 1 + bar * 3, height = 3 + bar * 2;
            // Level 0 lights no bar, so level_color[-1] is never read; a level above 5 would run
            // past the array. Bars are 3, 5, 7, 9 and 11 rows high and all stand on row 13.
            const Rgba c = bar < level ? level_color[level - 1] : with_alpha(rgb(0x3c3c3c), 210);
            for (int y = 14 - height; y < 14; ++y) {
                cv.set(x, y, c);
                cv.set(x + 1, y, bar < level ? color::scale(c, 0.8) : c);
            }
        }
        if (cut)
            for (int k = 0; k < 8; ++k) {
                cv.set(4 + k, 2 + k, rgb(0xff3030));
                cv.set(11 - k, 2 + k, rgb(0xff3030));
            }
        return cv.take();
    };
    for (int level = 1; level <= 5; ++level) out.push_back({gui + "signal_" + std::to_string(level) + ".png", signal(level, false)});
    out.push_back({gui + "disconnect.png", signal(0, true)});

    // The player's mark on the mini-map.
    out.push_back({gui + "player_icon.png", SkinArt::face(SkinArt(look()).default_skin())});
}

// ---- backdrops, panels and masks ----

Image darkened_tiles(const Image& tile, int reps, double f) {
    Canvas cv(tile.width * reps, tile.height * reps);
    for (int j = 0; j < reps; ++j)
        for (int i = 0; i < reps; ++i) cv.draw(tile, i * tile.width, j * tile.height, 1, false);
    for (int y = 0; y < cv.height(); ++y)
        for (int x = 0; x < cv.width(); ++x) cv.set(x, y, color::scale(cv.get(x, y), f));
    return cv.take();
}

void add_backdrops(std::vector<TextureFile>& out) {
    const std::string gui = "Textures/GUI/";
    const BlockArt blocks(look());
    out.push_back({gui + "backdrop_stone.png", darkened_tiles(blocks.paint("STONE_BRICKS"), 4, 0.55)});
    out.push_back({gui + "backdrop_dirt.png", darkened_tiles(blocks.paint("DIRT"), 4, 0.45)});
    Canvas panel(32, 32, rgb(0xc6c6c6));
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) {
            const int edge = std::min({i, j, 31 - i, 31 - j});
            // Three pixels are cleared at each corner, such as (0, 0), (1, 0) and (0, 1). The test
            // i + j < 31 splits the bevel along the diagonal: (1, 28) is white, (2, 30) dark grey.
            const bool corner = (i < 2 || i > 29) && (j < 2 || j > 29);
            if (corner && edge == 0) panel.set(i, j, {});
            else if (edge == 0) panel.set(i, j, rgb(0x000000));
            else if (edge <= 2 && (i <= 2 || j <= 2) && i + j < 31) panel.set(i, j, rgb(0xffffff));
            else if (edge <= 2) panel.set(i, j, rgb(0x555555));
        }
    out.push_back({gui + "panel.png", panel.take()});
    out.push_back({gui + "dark_mask.png", Canvas(16, 16, with_alpha(rgb(0x000000), 128)).take()});
    out.push_back({gui + "panorama.png", LandscapeArt(look()).panorama()});
}

// ---- icons ----

Image rounded(Image img, int radius) {
    Canvas cv(std::move(img));
    const int w = cv.width(), h = cv.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The nearest point of the rectangle inset by radius; a pixel farther than radius from
            // it lies beyond the rounded corner. With radius 10, (0, 0) is 13.4 away and cleared,
            // (0, 32) is 9.5 away and kept. std::clamp needs radius to be at most half of either
            // side.
            const double cx = std::clamp(x + 0.5, double(radius), double(w - radius));
            const double cy = std::clamp(y + 0.5, double(radius), double(h - radius));
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > radius) cv.set(x, y, {});
        }
    return cv.take();
}

void add_icons(std::vector<TextureFile>& out) {
    const std::string gui = "Textures/GUI/";
    const PackStyle& s = look();
    // The game's icon: a grass block with a pickaxe over it, on the day sky.
    Canvas icon(64, 64);
    const Image sky = SkyArt(s).sky();
    // Squeezes the sky by taking every third row of its first column, so the sky must be at least
    // 190 rows high.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) icon.set(x, y, sky.at(0, y * 3));
    icon.draw(BlockArt(s).paint("GRASS_BLOCK"), 8, 16, 3, false);
    icon.draw(ItemArt(s).paint("DIAMOND_PICKAXE"), 24, 0, 2, true);
    out.push_back({gui + "icon.png", rounded(icon.take(), 10)});

    // A world's icon until the world has its own: a small landscape.
    Image world = LandscapeArt(s).landscape(16, 16, 4, 0x1c0aU);
    out.push_back({gui + "default_icon.png", world});
    Canvas grey(world);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const Rgba c = grey.get(x, y);
            grey.set(x, y, color::grey(color::luma(c), c.a));
        }
    out.push_back({gui + "default_icon_gray.png", grey.take()});
}

}  // namespace

// Each call grows the whole pattern again from a fixed salt and uses stage only to decide how much
// to show. Letting stage influence the growth would break the rule that later stages contain
// earlier ones.
Image GuiArt::crack(int stage) {
    stage = std::clamp(stage, 1, CRACK_STAGES);
    // Cracks grow from near the middle along wandering branches that stay on
    // the block. Pixels are ranked by when a branch first reaches them, and a
    // stage shows its share of that ranking, so each stage adds to the last.
    const HashNoise n(0xc7ac4U);
    std::vector<std::pair<int, int>> grown;  // (step, y * 16 + x), in growing order
    // Packs a point into one number by its pixel: (7.5, 9.2) gives 9 * 16 + 7 = 151. The clamp
    // keeps the number within 0 to 255, which the seen table relies on.
    auto reach = [&](int step, double x, double y) {
        const int px = std::clamp(static_cast<int>(std::floor(x)), 0, 15), py = std::clamp(static_cast<int>(std::floor(y)), 0, 15);
        grown.push_back({step, py * 16 + px});
    };
    const int branches = 6, length = 9;
    for (int b = 0; b < branches; ++b) {
        const double angle = (b + n.unit(b, 0, 1) * 0.6) * 2 * std::numbers::pi / branches;
        double x = 7.5 + std::cos(angle), y = 7.5 + std::sin(angle), dir = angle;
        for (int step = 0; step < length; ++step) {
            // Recorded before the move, so the starting pixel counts too. Odd branches run one
            // step late, so the branches don't all grow in lockstep.
            reach(step + b % 2, x, y);
            dir += (n.unit(b, step, 2) - 0.5) * 1.1;
            x = std::clamp(x + std::cos(dir), 0.5, 15.5);
            y = std::clamp(y + std::sin(dir), 0.5, 15.5);
            if (step == 3 && b % 2 == 0) {
                // A twig off the branch, a little later.
                double tx = x, ty = y;
                // The twig runs straight, one radian off the branch. Its pixels get steps 6 to 9,
                // while the branch itself goes on from 4.
                const double td = dir + 1.0;
                for (int k = 0; k < 4; ++k) {
                    tx = std::clamp(tx + std::cos(td), 0.5, 15.5);
                    ty = std::clamp(ty + std::sin(td), 0.5, 15.5);
                    reach(step + 3 + k, tx, ty);
                }
            }
        }
    }
    // Must be stable: many pixels share a step, and keeping their order of arrival makes the
    // ranking the same with any standard library.
    std::stable_sort(grown.begin(), grown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    std::vector<bool> seen(256, false);
    for (const auto& [step, cell] : grown)
        if (!seen[cell]) {
            seen[cell] = true;
            order.push_back(cell);
        }
    // Rounded up, so stage 1 shows something and the last stage shows all. With 60 pixels and 8
    // stages, stage 1 shows 67 / 8 = 8 and stage 8 shows 487 / 8 = 60.
    const std::size_t shown = (order.size() * stage + CRACK_STAGES - 1) / CRACK_STAGES;
    Canvas cv(16, 16);
    // The newest eight pixels are fainter and darken as later stages pass them; with 8 or fewer
    // shown, all are faint. Adding 8 to i rather than taking it from shown avoids wrapping below
    // zero in unsigned arithmetic.
    for (std::size_t i = 0; i < shown; ++i)
        cv.set(order[i] % 16, order[i] / 16, with_alpha(rgb(0x000000), i + 8 < shown ? 200 : 150));
    return cv.take();
}

// The helpers don't depend on one another, so their order only sets the order of the list.
// ContactSheet finds many of these files by exact path, and destroy counts from 1 as crack does.
std::vector<TextureFile> GuiArt::all() const {
    std::vector<TextureFile> out;
    add_bars(out);
    add_buttons(out);
    add_slots(out);
    add_touch(out);
    add_hud(out);
    add_backdrops(out);
    add_icons(out);
    for (int s = 1; s <= CRACK_STAGES; ++s) out.push_back({"Textures/GUI/destroy" + std::to_string(s) + ".png", crack(s)});
    return out;
}

}  // namespace stratum
