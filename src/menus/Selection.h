#pragma once
// Selection: the entry button of the world, server and language lists: an
// icon and a text ("   " + the name: three blanks of margin), and the parts a
// list shows: the last-modified and version labels (world list), the signal
// indicator and the online information (server list). The name is the text
// from its fourth character on, so a name's own leading blanks stay.
#include <string>

#include "platform/core/Signal.h"
#include "platform/widgets/Button.h"

namespace stratum {

class Label;
class MenuContext;
class TextureRect;

class Selection : public Button {
public:
    static constexpr const char* MARGIN = "   ";
    static constexpr float HEIGHT = 72;

    Selection(MenuContext& ctx, const std::string& entry_name, float width);

    // "single_menu": the labels of the world list are shown and a press
    // selects the world (RunState's select_world). "muti_menu": the grey
    // icon, the signal and the online label are shown and a press selects
    // the server (select_server, not a LAN one). Anything else: no parts.
    void init(const std::string& type);

    // The text from its fourth character on.
    std::string entry_name() const;
    void set_icon(TexturePtr icon);
    // Drawn as chosen (the list marks the selected entry).
    void set_chosen(bool chosen);
    bool is_chosen() const { return chosen_; }

    Label* last_modified_label = nullptr;
    Label* version_label = nullptr;
    Label* online_info_label = nullptr;
    Widget* signal_control = nullptr;
    TextureRect* icon = nullptr;

    // The entry's name, after a press has selected it.
    Signal<std::string> selected;

private:
    MenuContext& ctx_;
    Look plain_look_;
    bool chosen_ = false;
};

}  // namespace stratum
