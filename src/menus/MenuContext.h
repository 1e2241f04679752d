#pragma once
// MenuContext: what the menu screens use of the program around them: the
// scene switch, the window (full screen, vertical sync), the drawing context
// that makes their pictures, the click and the music, and the way to end the
// run. Every part may be missing (tests, the dedicated server): the screens
// then skip what needs it. The program keeps one for the whole run.
#include <functional>
#include <map>
#include <string>

#include "menus/MenuScene.h"
#include "platform/core/Vector2.h"
#include "platform/gfx/Texture.h"

namespace stratum {

class DrawContext;
class MusicService;
class SceneSwitcher;
class SoundService;
class Window;

class MenuContext {
public:
    SceneSwitcher* scenes = nullptr;
    Window* window = nullptr;
    DrawContext* draw = nullptr;
    SoundService* sound = nullptr;
    MusicService* music = nullptr;
    // Ends the run; without it the screens cannot quit.
    std::function<void()> quit;
    // The size of the window's drawable area, pixels.
    Vector2 viewport{1280, 720};

    // The button click, when there is a sound service.
    void click() const;
    // False when there is no scene switch or the scene was not made.
    bool change_scene(MenuScene scene) const;
    // A packaged picture (path below the asset tree), cached; null without a
    // drawing context or when it does not load.
    TexturePtr packaged_texture(const std::string& rel_path);
    // A picture from PNG bytes of a file outside the asset tree (world icons,
    // skins); null when there is no drawing context or the bytes are no PNG.
    TexturePtr texture_from_png(const std::string& bytes) const;

private:
    std::map<std::string, TexturePtr> textures_;
};

}  // namespace stratum
