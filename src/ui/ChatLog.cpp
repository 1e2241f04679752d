#include "ui/ChatLog.h"

#include <algorithm>
#include <memory>

#include "entities/ChatCommand.h"
#include "platform/widgets/GridContainer.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollContainer.h"
#include "ui/ChatActions.h"
#include "ui/Message.h"
#include "world/StaticLoad.h"

namespace stratum {

ChatLog::ChatLog() : Widget("ChatLog") {
    mouse_filter = MouseFilter::ignore;
    size = {600, 300};

    // The overlay sits at the bottom of the chat's place, where the panel's
    // newest lines are, and is as tall as its window of lines.
    auto out = std::make_unique<ScrollContainer>("ChatHistoryOut");
    out->mouse_filter = MouseFilter::ignore;
    out->drag_scroll = false;
    out->position = {Message::BACKDROP_PAD, 260 - overlay_height()};
    out->size = {600 - Message::BACKDROP_PAD, overlay_height()};
    history_out_ = add_child(std::move(out));
    message_out_ = history_out_->add_child(std::make_unique<GridContainer>("ChatMessageOut", 1));
    message_out_->mouse_filter = MouseFilter::ignore;
    message_out_->v_separation = LINE_GAP;

    auto panel = std::make_unique<Panel>("ChatPanel");
    panel->size = {600, 300};
    // Dark and see-through: the lines read over a white cloud, the world still shows.
    panel->color = Color(0, 0, 0, 0.55f);
    panel_ = add_child(std::move(panel));
    panel_->visible = false;
    auto in = std::make_unique<ScrollContainer>("ChatHistoryIn");
    in->position = {Message::BACKDROP_PAD, 0};
    in->size = {600 - Message::BACKDROP_PAD, 260};
    history_in_ = panel_->add_child(std::move(in));
    message_in_ = history_in_->add_child(std::make_unique<GridContainer>("ChatMessageIn", 1));
    message_in_->mouse_filter = MouseFilter::ignore;
    message_in_->v_separation = LINE_GAP;
    auto edit = std::make_unique<LineEdit>("ChatLineEdit");
    edit->position = {0, 266};
    edit->size = {600, 30};
    // The host caps a line anyway; the box refuses typing past the same cap.
    edit->set_max_length(ChatCommand::MAX_MESSAGE_CODEPOINTS);
    line_edit_ = panel_->add_child(std::move(edit));
    parked_panel_ = remove_child(panel_);
}

ChatLog::~ChatLog() = default;

std::optional<Color> ChatLog::color_of(std::string_view word) {
    if (word == "white") return std::nullopt;
    auto rgba = static_load().get_color(std::string(word));
    if (!rgba) return std::nullopt;
    return Color(rgba->r / 255.0f, rgba->g / 255.0f, rgba->b / 255.0f, rgba->a / 255.0f);
}

void ChatLog::add_line(const std::string& text, std::string_view color_word) {
    auto history_line = std::make_unique<Message>(text);
    auto overlay_line = std::make_unique<Message>(text);
    if (auto color = color_of(color_word)) {
        history_line->color = *color;
        overlay_line->color = *color;
    }
    message_in_->add_child(std::move(history_line));
    Message* fading = message_out_->add_child(std::move(overlay_line));
    // Over play there is no panel behind the line: it brings its own shade.
    fading->backdrop = Color(0, 0, 0, 0.5f);
    fading->is_disappearing = true;
    fading->detect_and_disappear();
    drop_oldest(*message_in_, HISTORY_CAP);
    drop_oldest(*message_out_, OVERLAY_CAP);
    if (open_) message_out_->visible = false;
    scroll_pending_ = true;
}

void ChatLog::set_open(bool open) {
    open_ = open;
    panel_->visible = open;
    message_out_->visible = !open;
    scroll_pending_ = true;
    if (open) {
        if (parked_panel_) add_child(std::move(parked_panel_));
    } else {
        line_edit_->release_focus();
        line_edit_->clear();
        if (!parked_panel_) parked_panel_ = remove_child(panel_);
    }
}

void ChatLog::open_for_typing(bool slash) {
    set_open(true);
    line_edit_->clear();
    if (slash) line_edit_->insert_text_at_caret("/");
    line_edit_->grab_focus();
}

bool ChatLog::submit(std::string text, ChatActions& actions) {
    if (text.empty()) return false;
    if (text.front() == '/') {
        actions.send_command(text);
    } else {
        // Typed lines are already within the cap; pasted or scripted ones are cut here too.
        const std::string message = ChatCommand::capped_message(text);
        actions.send_message(message);
        if (actions.is_multiplayer()) actions.relay_message(message);
    }
    scroll_pending_ = true;
    if (open_) message_out_->visible = false;
    line_edit_->clear();
    if (actions.closes_after_send()) actions.close_chat();
    return true;
}

bool ChatLog::submit_typed(ChatActions& actions) { return submit(line_edit_->get_text(), actions); }

std::size_t ChatLog::live_count(const Widget& holder) {
    std::size_t n = 0;
    for (Node* child : holder.get_children())
        if (!child->is_queued_for_deletion()) ++n;
    return n;
}

Message* ChatLog::live_line(const Widget& holder, std::size_t index) {
    for (Node* child : holder.get_children()) {
        if (child->is_queued_for_deletion()) continue;
        if (index == 0) return dynamic_cast<Message*>(child);
        --index;
    }
    return nullptr;
}

void ChatLog::drop_oldest(Widget& holder, std::size_t cap) {
    std::size_t live = live_count(holder);
    if (live <= cap) return;
    for (Node* child : holder.get_children()) {
        if (live <= cap) break;
        if (child->is_queued_for_deletion()) continue;
        // Hidden at once, so the layout no longer gives it room this frame.
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->visible = false;
        child->queue_free();
        --live;
    }
}

std::size_t ChatLog::history_count() const { return live_count(*message_in_); }
std::size_t ChatLog::overlay_count() const { return live_count(*message_out_); }
Message* ChatLog::history_line(std::size_t index) const { return live_line(*message_in_, index); }
Message* ChatLog::overlay_line(std::size_t index) const { return live_line(*message_out_, index); }

void ChatLog::scroll_both_to_end() {
    history_in_->scroll_to_end();
    history_out_->scroll_to_end();
}

void ChatLog::process(double dt) {
    Widget::process(dt);
    if (scroll_pending_) {
        scroll_pending_ = false;
        scroll_both_to_end();
    }
}

void ChatLog::update_layout() {
    Widget::update_layout();
    // The overlay's lines rise from its bottom edge: its window is only as
    // tall as its lines, up to its window of lines.
    const double full = history_out_->position.y + history_out_->size.y;
    const double tall = std::min<double>(message_out_->size.y, overlay_height());
    history_out_->size.y = tall;
    history_out_->position.y = full - tall;
    // The overlay keeps its newest lines in view whenever its lines change.
    history_out_->scroll_to_end();
    cull(*history_out_, *message_out_);
    // An open panel's long history draws only the lines in its window too.
    if (open_) cull(*history_in_, *message_in_);
}

void ChatLog::cull(const ScrollContainer& window, const Widget& holder) {
    // Lines are laid out by now; the scroll is where the window will show them.
    const double top = window.get_scroll().y;
    const double bottom = top + window.size.y;
    for (Node* child : holder.get_children()) {
        auto* line = dynamic_cast<Message*>(child);
        if (!line) continue;
        line->culled = line->position.y + line->size.y <= top || line->position.y >= bottom;
    }
}

}  // namespace stratum
