#include "platform/core/SceneSwitcher.h"

#include <exception>
#include <string>

#include "platform/core/MainLoop.h"
#include "platform/core/SceneEvents.h"

namespace stratum {

SceneFactory SceneSwitcher::factory_of(const Key& key) const {
    auto it = factories_.find(key);
    if (it == factories_.end()) {
        loop_.scheduler()->log("scene: no factory for kind " + std::to_string(key.second) + " of " + key.first.name());
        return {};
    }
    return it->second;  // a copy: the factory may register another one while it runs
}

std::unique_ptr<Node> SceneSwitcher::make(const SceneFactory& factory) const {
    if (!factory) return nullptr;
    try {
        return factory();
    } catch (const std::exception& e) {
        loop_.scheduler()->log(std::string("scene: the factory failed: ") + e.what());
    } catch (...) {
        loop_.scheduler()->log("scene: the factory failed");
    }
    return nullptr;
}

bool SceneSwitcher::change_scene(const SceneFactory& factory) {
    std::unique_ptr<Node> next = make(factory);
    if (!next) return false;
    incoming_ = std::move(next);  // an earlier request of this frame gives way
    // Stops the old scene's processing and tasks now; it goes at the end of the frame.
    if (Node* old = current_.get()) old->queue_free();
    if (!loop_.is_in_frame() && !entering_) enter_incoming();
    return true;
}

void SceneSwitcher::enter_incoming() {
    if (entering_ || !incoming_) return;
    entering_ = true;
    Node& root = loop_.root();
    std::size_t place = root.get_child_count();
    // Repeats while a scene asks for another one as it leaves or enters.
    while (incoming_) {
        if (Node* old = current_.get()) {
            for (std::size_t i = 0; i < root.get_child_count(); ++i) {
                if (root.get_child(i) == old) place = i;
            }
            // Its exit hook may ask for yet another scene, which then comes in instead.
            loop_.free_now(*old);
        }
        std::unique_ptr<Node> next = std::move(incoming_);
        current_ = next.get();  // the new scene's ready() already sees itself as current
        const NodeHandle<Node> entered(next.get());
        root.add_child(std::move(next));
        if (Node* n = entered.get(); n && n->get_parent() == &root) root.move_child(n, place);
    }
    entering_ = false;
}

void SceneSwitcher::close_request() {
    if (auto* scene = dynamic_cast<SceneEvents*>(current())) {
        scene->close_request();
    } else {
        loop_.request_quit();
    }
}

void SceneSwitcher::back_request() {
    if (auto* scene = dynamic_cast<SceneEvents*>(current())) scene->back_request();
}

void SceneSwitcher::viewport_resized(int width, int height) {
    if (auto* scene = dynamic_cast<SceneEvents*>(current())) scene->viewport_resized(width, height);
}

}  // namespace stratum
