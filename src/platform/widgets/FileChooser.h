#pragma once
// FileChooser: our own folder and file picker (the system offers none): it
// lists the folders and the files of one folder that match its filters
// ("*.png", no case), lets the user go into a folder or up out of it, and
// picks a file.
//
// The listing is state apart from drawing: get_entries() holds the folders
// (ascending) and then the matching files (ascending), without names that
// begin with a dot unless show_hidden is on. open() only goes to names of
// that listing, so a name can never lead anywhere else. A folder that
// cannot be read lists nothing; a folder that does not exist opens its
// nearest existing parent.
//
// On screen it is a panel with the folder's path, a scroll list of entries
// ("..", then "name/" for folders, then the files) and two buttons. Pressing
// a folder goes into it, pressing a file selects it, a double click on a
// file or the pick button picks it: `file_selected` gets its full path.
// The cancel button emits `cancelled`. Whoever shows the chooser hides it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Panel.h"

namespace stratum {

class GridContainer;
class Label;
class ScrollContainer;

class FileChooser : public Panel {
public:
    struct Entry {
        std::string name;
        bool is_dir = false;
    };

    explicit FileChooser(std::string name = "FileChooser");

    // Shell-like patterns with '*' and '?', matched without case; none: every file.
    void set_filters(std::vector<std::string> patterns);
    const std::vector<std::string>& get_filters() const { return filters_; }
    bool show_hidden = false;

    void set_current_dir(const std::string& path);
    const std::string& get_current_dir() const { return dir_; }
    const std::vector<Entry>& get_entries() const { return entries_; }
    // Reads the folder again.
    void refresh();

    // A listed folder: goes into it. A listed file: selects it. Anything else: false.
    bool open(std::string_view name);
    // False at the top of the file system.
    bool go_up();
    // The selected file's name; empty for none.
    const std::string& get_selected() const { return selected_; }
    // Emits file_selected with the selected file's full path; false when
    // nothing is selected or the file has gone meanwhile.
    bool pick();
    void cancel();

    static bool matches(std::string_view name, std::string_view pattern);

    Signal<std::string> file_selected;
    Signal<> cancelled;
    Signal<std::string> dir_changed;

    Label* get_path_label() const { return path_label_; }
    ScrollContainer* get_list() const { return list_; }
    Button* get_pick_button() const { return pick_button_; }
    Button* get_cancel_button() const { return cancel_button_; }

    // Looks of the entries.
    Button::Look entry_look;
    Button::Look entry_hovered_look;
    Button::Look entry_selected_look;
    float entry_height = 24;
    float margin = 8;

    void update_layout() override;

private:
    bool accepts(std::string_view file_name) const;
    void rebuild_entries();
    void paint_entries();
    void add_entry(const std::string& caption, const std::string& name, int kind);

    std::vector<std::string> filters_;
    std::string dir_;
    std::vector<Entry> entries_;
    std::string selected_;
    Label* path_label_ = nullptr;
    ScrollContainer* list_ = nullptr;
    GridContainer* rows_ = nullptr;
    Button* pick_button_ = nullptr;
    Button* cancel_button_ = nullptr;
};

}  // namespace stratum
