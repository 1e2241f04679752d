#pragma once
// SceneSwitcher: the loop's one current scene (a menu, a loading screen, the
// game ...) and its replacement. The MainLoop owns one (MainLoop::scenes()).
//
// change_scene(factory) makes the next scene at once. When the factory gives
// nothing (or is empty, or throws) the current scene stays and nothing else
// happens. Otherwise the current scene is queued for deletion: from then on it
// is not processed again and its tasks never resume. At the end of the frame,
// before the frame's free pass, it is freed (exit hooks first) and the new
// scene enters the tree in its place among the root's children (at the end
// when there was none), so the old scene always leaves before the new one
// enters and the new one is first processed in the next frame. Until then
// current() is still the old scene and incoming() the new one. Outside a
// frame (the start of a program) the switch happens at once.
//
// A scene may ask to be replaced from anywhere: its own process(), one of its
// tasks, its exit hook, or the ready() of a scene that has just entered (that
// one is then replaced at the end of the same frame). Of several requests in
// one frame the last one that made a scene wins.
//
// Kinds: the higher layers name their scenes with their own enums and
// register one factory per kind; the platform knows none of them. Enums of
// different types never collide, so each layer may bring its own.
//
//     enum class AppScene { main_menu, game };
//     loop.scenes().register_scene(AppScene::game, [&] { return std::make_unique<Game>(); });
//     loop.scenes().change_scene(AppScene::game);
//
// The window's close, back and resize go to the current scene through
// SceneEvents (see there).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/core/Node.h"
#include "platform/core/NodeHandle.h"

namespace stratum {

class MainLoop;

using SceneFactory = std::function<std::unique_ptr<Node>()>;

class SceneSwitcher {
public:
    explicit SceneSwitcher(MainLoop& loop) : loop_(loop) {}
    SceneSwitcher(const SceneSwitcher&) = delete;
    SceneSwitcher& operator=(const SceneSwitcher&) = delete;

    // True when the factory made a scene that replaces the current one.
    bool change_scene(const SceneFactory& factory);
    // The same with the factory registered for `kind`; false for a kind with none.
    template <class Kind>
        requires std::is_enum_v<Kind>
    bool change_scene(Kind kind) {
        return change_scene(factory_of(key_of(kind)));
    }

    // Replaces an earlier factory of the same kind; an empty factory is ignored.
    template <class Kind>
        requires std::is_enum_v<Kind>
    void register_scene(Kind kind, SceneFactory factory) {
        if (factory) factories_[key_of(kind)] = std::move(factory);
    }
    template <class Kind>
        requires std::is_enum_v<Kind>
    bool has_scene(Kind kind) const {
        return factories_.find(key_of(kind)) != factories_.end();
    }

    // The scene in the tree; nullptr before the first one, or once something
    // else freed it.
    Node* current() const { return current_.get(); }
    template <class T>
    T* current_as() const {
        return dynamic_cast<T*>(current());
    }
    // The scene made this frame that enters at its end; nullptr when none waits.
    Node* incoming() const { return incoming_.get(); }

    // The window's requests, handed to the current scene when it takes
    // SceneEvents. Without such a scene, closing ends the run.
    void close_request();
    void back_request();
    void viewport_resized(int width, int height);

private:
    friend class MainLoop;
    using Key = std::pair<std::type_index, std::int64_t>;

    template <class Kind>
    static Key key_of(Kind kind) {
        return {std::type_index(typeid(Kind)), static_cast<std::int64_t>(kind)};
    }
    SceneFactory factory_of(const Key& key) const;
    std::unique_ptr<Node> make(const SceneFactory& factory) const;
    // Puts the waiting scene in place of the current one (the loop calls this
    // at the end of a frame).
    void enter_incoming();

    MainLoop& loop_;
    std::map<Key, SceneFactory> factories_;
    NodeHandle<Node> current_;
    std::unique_ptr<Node> incoming_;
    bool entering_ = false;
};

}  // namespace stratum
