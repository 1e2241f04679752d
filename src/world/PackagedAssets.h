#pragma once
// PackagedAssets: the pictures and screen templates of the packaged asset tree
// that start-up names. Paths only (the drawing layer turns them into
// textures) and the two images the menus use as they are. A missing picture
// never stops start-up; it is listed in missing_images.
#include <map>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace stratum {

class PackagedAssets {
public:
    // Names every picture and template; reads the two images.
    void load();

    std::string empty_heart_texture, flash_heart_texture, flash_hunger_texture;
    std::string run_button_texture, run_button_pressed_texture;
    std::string sneak_button_texture, sneak_button_pressed_texture;
    std::string switch_layer_button_texture, switch_layer_button_pressed_texture;
    std::string button_normal, button_chosen, button_disabled;
    std::string small_button_normal, small_button_chosen, middle_button_normal, middle_button_chosen;
    // Crack stage 1..8 -> its picture.
    std::map<int, std::string> destroy_light_textures;
    Image default_icon_gray_image;
    Image game_icon_image;
    std::vector<std::string> missing_images;

    // Screen templates by their registered names (the files of Assets/Scenes/
    // carry the same names); the screen layer instances them.
    std::string notice_scene, big_notice_scene, secondary_confirmation_scene, achievement_get_scene,
        achievement_info_scene, ping_scene, online_info_scene, mouse_item_name_label_scene, player_icon_scene,
        server_detect_scene, sign_info_scene, item_scene, arrow_scene, pig_scene, cow_scene, sheep_scene,
        chicken_scene, zombie_scene, skeleton_scene;
    // Entity kind -> the name of its template. The entity layer resolves the
    // names once it can instance templates.
    std::map<std::string, std::string> entity_scene_dict;
};

}  // namespace stratum
