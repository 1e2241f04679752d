#pragma once
// One input that can drive a named action: a key (SDL keycode), a mouse
// button, or one direction of the wheel.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stratum {

enum class WheelDirection : int { up, down, left, right };

struct InputBinding {
    enum class Kind { key, mouse_button, wheel };
    Kind kind = Kind::key;
    std::int32_t code = 0;  // keycode, MouseButton, or WheelDirection

    static InputBinding key(std::int32_t keycode) { return {Kind::key, keycode}; }
    static InputBinding mouse(int button) { return {Kind::mouse_button, button}; }
    static InputBinding wheel(WheelDirection d) { return {Kind::wheel, static_cast<std::int32_t>(d)}; }

    // For input data files: "mouse_left", "mouse_right", "mouse_middle",
    // "mouse_x1", "mouse_x2", "wheel_up", "wheel_down", "wheel_left",
    // "wheel_right", else an SDL key name ("A", "Space", "Left Ctrl", "F2").
    // Empty for a text that names nothing.
    static std::optional<InputBinding> from_text(std::string_view text);
    std::string to_text() const;

    bool operator==(const InputBinding&) const = default;
};

}  // namespace stratum
