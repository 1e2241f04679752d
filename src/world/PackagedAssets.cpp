/*
 * Fills the picture paths and template names in one pass and decodes two of the pictures into
 * memory. Picture paths go through one helper that looks for the file and notes a gap in
 * missing_images, while template names are stored unchecked. A path is stored whether or not its
 * file is there, so a gap shows only in that list, not in the path itself.
 */
#include "world/PackagedAssets.h"

#include "platform/image/Png.h"
#include "platform/io/Files.h"

namespace stratum {

void PackagedAssets::load() {
    // Emptied first, so that a second load does not list the same gaps twice.
    missing_images.clear();
    auto gui = [this](const std::string& file) {
        std::string path = asset_path("Textures/GUI/" + file);
        if (!file_exists(path)) missing_images.push_back(path);
        return path;
    };
    empty_heart_texture = gui("empty_heart.png");
    flash_heart_texture = gui("flash_heart.png");
    flash_hunger_texture = gui("flash_hunger.png");
    run_button_texture = gui("run.png");
    run_button_pressed_texture = gui("run_pressed.png");
    sneak_button_texture = gui("sneak.png");
    sneak_button_pressed_texture = gui("sneak_pressed.png");
    switch_layer_button_texture = gui("switch_layer.png");
    switch_layer_button_pressed_texture = gui("switch_layer_pressed.png");

    // Looks at no file, so a template that does not exist never shows up in missing_images.
    auto scene = [](const std::string& name) { return name; };
    notice_scene = scene("Notice");
    big_notice_scene = scene("BigNotice");
    secondary_confirmation_scene = scene("SecondaryConfirmation");
    achievement_get_scene = scene("AchievementGet");
    achievement_info_scene = scene("AchievementInfo");
    ping_scene = scene("Ping");
    online_info_scene = scene("OnlineInfo");
    mouse_item_name_label_scene = scene("MouseItemNameLabel");
    player_icon_scene = scene("PlayerIcon");
    server_detect_scene = scene("ServerDetect");
    sign_info_scene = scene("SignInfo");
    item_scene = scene("Item");
    arrow_scene = scene("Arrow");
    pig_scene = scene("Pig");
    cow_scene = scene("Cow");
    sheep_scene = scene("Sheep");
    chicken_scene = scene("Chicken");
    zombie_scene = scene("Zombie");
    skeleton_scene = scene("Skeleton");
    // The values repeat names set just above, so a renamed template has to change in both places.
    entity_scene_dict = {{"pig", "Pig"},       {"cow", "Cow"},         {"sheep", "Sheep"}, {"chicken", "Chicken"},
                         {"zombie", "Zombie"}, {"skeleton", "Skeleton"}, {"arrow", "Arrow"}};

    destroy_light_textures.clear();
    // Stage 3 gives Textures/GUI/destroy3.png. The map has no key below 1 or above 8.
    for (int stage = 1; stage <= 8; ++stage) destroy_light_textures[stage] = gui("destroy" + std::to_string(stage) + ".png");
    button_normal = gui("button_normal.png");
    button_chosen = gui("button_chosen.png");
    button_disabled = gui("button_disabled.png");
    small_button_normal = gui("small_button.png");
    small_button_chosen = gui("small_button_chosen.png");
    middle_button_normal = gui("middle_button.png");
    middle_button_chosen = gui("middle_button_chosen.png");
    // gui runs first, as the argument, so a missing file is listed before the decoder gets its
    // path.
    default_icon_gray_image = load_png_file(gui("default_icon_gray.png"), PngLimits::packaged());
    game_icon_image = load_png_file(gui("icon.png"), PngLimits::packaged());
}

}  // namespace stratum
