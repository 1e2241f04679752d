/*
 * Picks a random translation key when the label becomes ready and then pulses the font size in an
 * endless chain of tweens.
 */
#include "menus/Slogan.h"

#include "platform/util/Random.h"
#include "platform/core/Tween.h"

namespace stratum {

Slogan::Slogan() : Label("Slogan") {
    font_size = BASE_FONT_SIZE;
    color = Color(1.0f, 0.82f, 0.1f, 1.0f);
}

void Slogan::ready() {
    Label::ready();
    set_text("SLOGAN_" + std::to_string(Random::from_entropy().randi_range(1, slogan_num)));
    start_font_animation();
}

void Slogan::start_font_animation() {
    Tween* tween = Tween::create(*this);
    auto set_size = [this](const int& s) { font_size = s; };
    tween->tween_property<int>(set_size, BASE_FONT_SIZE, 45, 0.5);
    tween->tween_property<int>(set_size, 45, 35, 1.0);
    // Each step starts at the size where the last one ended, and the round closes at the base
    // size, so repeats show no jump.
    tween->tween_property<int>(set_size, 35, BASE_FONT_SIZE, 0.5);
    tween->set_auto_free(true);
    tween->finished.connect([this] { _on_tween_finished(); });
}

void Slogan::_on_tween_finished() { start_font_animation(); }

}  // namespace stratum
