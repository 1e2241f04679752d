/*
 * Shows one line of text that can fade out and then remove itself. Nothing is counted until
 * detect_and_disappear is called with is_disappearing set; from then on process drives the age.
 */
#include "ui/Message.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/DrawContext.h"

namespace stratum {

Message::Message(std::string text) : Label("Message", std::move(text)) {
    // A line is a player's words or a finished text: never a key to look up.
    translate = false;
    font_size = LINE_HEIGHT;
    mouse_filter = MouseFilter::ignore;
}

void Message::detect_and_disappear() {
    // A repeated call does not restart the count.
    if (!is_disappearing || counting_) return;
    counting_ = true;
    age_ = 0;
}

void Message::process(double dt) {
    Label::process(dt);
    if (!counting_ || is_queued_for_deletion()) return;
    age_ += dt;
    if (age_ >= SHOWN_TIME + FADE_TIME) {
        color.a = 0;
        // The node is only queued for deletion, hence the check above that stops a further count.
        queue_free();
        return;
    }
    if (age_ > SHOWN_TIME) color.a = static_cast<float>(std::clamp(1.0 - (age_ - SHOWN_TIME) / FADE_TIME, 0.0, 1.0));
}

void Message::draw_widget(DrawContext& ctx) {
    if (culled) return;
    if (backdrop.a > 0) {
        Color shade = backdrop;
        // The backdrop takes the text's alpha, so both fade together.
        shade.a *= color.a;
        shade = shade * draw_modulate();
        ctx.fill_rect({-BACKDROP_PAD, -1, static_cast<float>(size.x) + 2 * BACKDROP_PAD, static_cast<float>(size.y) + 2},
                      shade);
    }
    Label::draw_widget(ctx);
}

}  // namespace stratum
