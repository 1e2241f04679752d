/*
 * Keeps the callbacks for close, back and resize requests and delivers them in the order they were
 * connected. The three lists draw their ids from one counter, so an id names one slot across all
 * of them and disconnect needs no hint of which list holds it. Close and back requests run their
 * callbacks first and then read their quit switch.
 */
#include "platform/gfx/Window.h"

#include <algorithm>

namespace stratum {

Window::Window() {
#ifdef STRATUM_PHONE
    quit_on_back_ = false;
#endif
}

Window::~Window() = default;

int Window::connect_close_request(Callback cb) {
    close_slots_.push_back({next_id_, std::move(cb), {}});
    return next_id_++;
}

int Window::connect_back_request(Callback cb) {
    back_slots_.push_back({next_id_, std::move(cb), {}});
    return next_id_++;
}

int Window::connect_resized(ResizeCallback cb) {
    resize_slots_.push_back({next_id_, {}, std::move(cb)});
    return next_id_++;
}

void Window::disconnect(int id) {
    for (auto* slots : {&close_slots_, &back_slots_, &resize_slots_})
        std::erase_if(*slots, [id](const Slot& s) { return s.id == id; });
}

// Callbacks may connect or disconnect while the request is delivered: those
// connected meanwhile wait for the next one, those disconnected are skipped.
template <class F>
void Window::emit(std::vector<Slot>& slots, const F& call) {
    // Ids rather than iterators, since a callback that connects another can reallocate the vector.
    std::vector<int> ids;
    for (const Slot& s : slots) ids.push_back(s.id);
    for (int id : ids) {
        const auto it = std::find_if(slots.begin(), slots.end(), [id](const Slot& s) { return s.id == id; });
        if (it == slots.end()) continue;
        const Slot slot = *it;  // the callback may erase its own slot
        call(slot);
    }
}

void Window::request_close() {
    emit(close_slots_, [](const Slot& s) { if (s.plain) s.plain(); });
    // Read after the callbacks, so one that turns the switch off keeps this same request from
    // quitting.
    if (quit_on_close_) quit();
}

void Window::request_back() {
    emit(back_slots_, [](const Slot& s) { if (s.plain) s.plain(); });
    if (quit_on_back_) quit();
}

void Window::emit_resized(int width, int height) {
    emit(resize_slots_, [width, height](const Slot& s) { if (s.sized) s.sized(width, height); });
}

}  // namespace stratum
