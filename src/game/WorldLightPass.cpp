/*
 * Two nodes share one Target: the begin part opens the picture as render target, the world draws
 * into it, and the end part closes it and draws it on the output. The drawing flag carries the
 * result of the first step to the last, so an end without a begun target does nothing.
 */
#include "game/WorldLightPass.h"

#include "platform/gfx/DrawContext.h"

namespace stratum {

WorldLightPass::WorldLightPass(std::string name, Part part, std::shared_ptr<Target> target)
    : Node2D(std::move(name)), part_(part), target_(std::move(target)) {}

WorldLightPass* WorldLightPass::wrap(Node& scene, Node& world) {
    auto target = std::make_shared<Target>();
    Node* begin = scene.add_child(std::make_unique<WorldLightPass>("WorldLightBegin", Part::begin, target));
    Node* end = scene.add_child(std::make_unique<WorldLightPass>("WorldLightEnd", Part::end, target));
    for (std::size_t i = 0; i < scene.get_child_count(); ++i) {
        if (scene.get_child(i) != &world) continue;
        scene.move_child(begin, i);
        // Moving begin to i pushes the world to i + 1, so end goes to i + 2: a world at 3 ends up
        // at 4, between 3 and 5.
        scene.move_child(end, i + 2);
        break;
    }
    return static_cast<WorldLightPass*>(begin);
}

void WorldLightPass::draw(DrawContext& context) {
    Target& t = *target_;
    const int w = context.output_width();
    const int h = context.output_height();
    if (part_ == Part::begin) {
        t.drawing = false;
        if (!t.enabled || w <= 0 || h <= 0) return;
        // The picture is kept between frames and made anew when the output size or the context
        // differs.
        if (!t.picture || t.context != &context || t.picture->width() != w || t.picture->height() != h) {
            t.picture = context.create_render_target(w, h);
            t.context = &context;
        }
        t.drawing = t.picture && context.begin_target(t.picture, Color(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    if (!t.drawing) return;
    t.drawing = false;
    context.end_target();
    context.draw_texture(*t.picture, {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
}

}  // namespace stratum
