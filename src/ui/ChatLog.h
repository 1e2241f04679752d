#pragma once
// ChatLog: the chat of the game screen. Every line is made twice, as a
// Message in the kept history (shown in the panel while chatting) and as one
// in the overlay, which fades it out after a while. The panel holds the
// scrolled history and the line edit the player types into.
//
// Both lists are bounded: past HISTORY_CAP or OVERLAY_CAP lines the oldest
// go, so a flood of lines cannot grow memory or the cost of a frame. While
// the chat is closed the panel is kept outside the tree: its long history is
// then neither processed, laid out nor drawn.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/widgets/Widget.h"
#include "ui/Message.h"

namespace stratum {

class ChatActions;
class GridContainer;
class LineEdit;
class Message;
class ScrollContainer;

class ChatLog : public Widget {
public:
    static constexpr std::size_t HISTORY_CAP = 1000;
    static constexpr std::size_t OVERLAY_CAP = 50;
    // The overlay's window shows this many lines; older ones still alive
    // are scrolled above it and cost no drawing.
    static constexpr int OVERLAY_VIEW_LINES = 10;
    static constexpr float LINE_GAP = 2;
    // The height of the overlay's full window.
    static constexpr float overlay_height() {
        return OVERLAY_VIEW_LINES * (static_cast<float>(Message::LINE_HEIGHT) + LINE_GAP) - LINE_GAP;
    }

    ChatLog();
    ~ChatLog() override;

    // The colour of a chat word: nullopt for "white" (the label's own colour)
    // and for words outside the table.
    static std::optional<Color> color_of(std::string_view word);

    // Adds a line to the history and the overlay (the overlay's copy fades).
    void add_line(const std::string& text, std::string_view color_word = "white");

    // The panel open (history and line edit shown, overlay hidden) or closed.
    void set_open(bool open);
    bool is_open() const { return open_; }
    // Opens with the line edit emptied and focused, or holding "/" for a command.
    void open_for_typing(bool slash);

    // Enter in the line edit: an empty line does nothing, a "/" line is a
    // command, anything else a message here and, in multiplayer, through the
    // relay. The line edit is emptied afterwards. False when nothing was sent.
    // The text is taken by value: the line edit's own text would be emptied
    // under it by a command that closes the chat.
    bool submit(std::string text, ChatActions& actions);
    // Submits the line edit's text.
    bool submit_typed(ChatActions& actions);

    ScrollContainer& history_scroll() { return *history_in_; }
    GridContainer& history() { return *message_in_; }
    ScrollContainer& overlay_scroll() { return *history_out_; }
    GridContainer& overlay() { return *message_out_; }
    LineEdit& line_edit() { return *line_edit_; }
    Widget& panel() { return *panel_; }
    // The lines still alive (not being freed) of either list, oldest first.
    std::size_t history_count() const;
    std::size_t overlay_count() const;
    Message* history_line(std::size_t index) const;
    Message* overlay_line(std::size_t index) const;

    void process(double dt) override;
    void update_layout() override;

private:
    static std::size_t live_count(const Widget& holder);
    static Message* live_line(const Widget& holder, std::size_t index);
    static void drop_oldest(Widget& holder, std::size_t cap);
    void scroll_both_to_end();
    // Marks the lines of a list outside its window, which are not drawn.
    static void cull(const ScrollContainer& window, const Widget& holder);

    Widget* panel_ = nullptr;
    // The panel while the chat is closed (held here, out of the tree).
    std::unique_ptr<Node> parked_panel_;
    ScrollContainer* history_in_ = nullptr;
    GridContainer* message_in_ = nullptr;
    ScrollContainer* history_out_ = nullptr;
    GridContainer* message_out_ = nullptr;
    LineEdit* line_edit_ = nullptr;
    bool open_ = false;
    // New lines are scrolled into view once the lists have laid them out.
    bool scroll_pending_ = false;
};

}  // namespace stratum
