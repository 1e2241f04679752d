/*
 * Carries out the window's requests for a menu and passes input events through a scene's interface
 * roots.
 */
#include "menus/MenuScreen.h"

#include "menus/MenuContext.h"
#include "platform/core/MainLoop.h"

namespace stratum {

namespace {

// Gathers roots in tree order. A hidden root is left out together with all below it, because the
// walk stops at a root either way.
void collect_roots(Node& node, std::vector<GuiRoot*>& out) {
    if (auto* root = dynamic_cast<GuiRoot*>(&node)) {
        if (root->is_visible_in_tree()) out.push_back(root);
        // Roots within a root are reached through it.
        return;
    }
    for (Node* child : node.get_children()) collect_roots(*child, out);
}

}  // namespace

MenuScreen::MenuScreen(MenuContext& ctx, std::string name) : GuiRoot(std::move(name)), ctx_(ctx) {}

void MenuScreen::close_request() {
    if (ctx_.quit) {
        ctx_.quit();
    } else if (MainLoop* loop = get_loop()) {
        loop->request_quit();
    }
}

void MenuScreen::viewport_resized(int width, int height) {
    // The shared viewport must be updated first, since place_parts computes positions from it.
    ctx_.viewport = {static_cast<double>(width), static_cast<double>(height)};
    place_parts();
}

std::vector<InputEvent> MenuScreen::deliver_events(Node& scene, std::vector<InputEvent> events) {
    std::vector<GuiRoot*> roots;
    collect_roots(scene, roots);
    // Later roots come first, and each gets only the events the ones before it left over.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) events = (*it)->handle_events(events);
    return events;
}

}  // namespace stratum
