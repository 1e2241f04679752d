/*
 * Shows one folder's contents as a column of buttons and lets the user pick a file. dir_, filters_
 * and selected_ hold the state; refresh() rereads the folder into entries_, and rebuild_entries()
 * turns those into buttons. Pressing a folder moves there through set_current_dir(), while
 * pressing a file only selects it. The choice is reported by pick(), reached from the confirm
 * button or a double click.
 */
#include "platform/widgets/FileChooser.h"

#include <filesystem>
#include <system_error>

#include "platform/gfx/Font.h"
#include "platform/io/Files.h"
#include "platform/widgets/GridContainer.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollContainer.h"
#include "platform/widgets/WidgetTree.h"

namespace stratum {
namespace {

namespace fs = std::filesystem;

// Folds ASCII letters only; other bytes must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

enum EntryKind { kUp = 0, kDir = 1, kFile = 2 };

// Gives an absolute path without a trailing slash, so that two spellings of a folder compare equal
// in set_current_dir(). If "/a/b/c" is gone but "/a" stands, the result is "/a".
std::string normal_dir(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), ec);
    if (ec) p = "/";
    p = p.lexically_normal();
    // Walk up to the nearest folder that stands.
    while (!dir_exists(p.string()) && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
    // lexically_normal keeps a trailing slash, which is removed here except for the root itself.
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s.empty() ? "/" : s;
}

}  // namespace

FileChooser::FileChooser(std::string name) : Panel(std::move(name)) {
    color = Color(0.1f, 0.1f, 0.1f, 0.92f);
    border_color = Color(0.6f, 0.6f, 0.6f, 1);
    border_width = 1;
    size = {480, 360};
    entry_look.fill = Color(0, 0, 0, 0);
    entry_hovered_look.fill = Color(1, 1, 1, 0.15f);
    entry_selected_look.fill = Color(0.25f, 0.45f, 0.85f, 0.6f);

    path_label_ = add_child(std::make_unique<Label>("Path"));
    // A path is shown as it is, not looked up as a translation key, and update_layout() decides
    // its size.
    path_label_->translate = false;
    path_label_->autosize = false;
    list_ = add_child(std::make_unique<ScrollContainer>("List"));
    rows_ = list_->add_child(std::make_unique<GridContainer>("Rows", 1));
    pick_button_ = add_child(std::make_unique<Button>("Pick", "CONFIRM"));
    cancel_button_ = add_child(std::make_unique<Button>("Cancel", "CANCEL"));
    for (Button* b : {pick_button_, cancel_button_}) {
        b->normal_look.fill = Color(0.3f, 0.3f, 0.3f, 1);
        b->hovered_look.fill = Color(0.4f, 0.4f, 0.4f, 1);
    }
    pick_button_->pressed.connect(this, [this] { pick(); });
    cancel_button_->pressed.connect(this, [this] { cancel(); });
    // Must come last: it fills the label, the list and the rows created above.
    set_current_dir(".");
}

// The folder stays the same, but a selected file that the new patterns exclude is deselected by
// the refresh.
void FileChooser::set_filters(std::vector<std::string> patterns) {
    filters_ = std::move(patterns);
    refresh();
}

bool FileChooser::matches(std::string_view name, std::string_view pattern) {
    // Iterative glob: on a mismatch, let the last '*' swallow one more character.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // star remembers the '*' in the pattern and mark the place in the name up to which it
            // has swallowed. It starts by swallowing nothing.
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // For "save.dat" against "*.DAT", the '*' grows over "save" one step at a time until
            // the '.' matches, and the rest then follows.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so the match holds only if nothing but '*' was left in the pattern.
    return p == pattern.size();
}

bool FileChooser::accepts(std::string_view file_name) const {
    // Without filters every file passes; otherwise one matching pattern is enough. Folders are not
    // tested, so the user can still walk through them.
    if (filters_.empty()) return true;
    for (const std::string& f : filters_) {
        if (matches(file_name, f)) return true;
    }
    return false;
}

void FileChooser::set_current_dir(const std::string& path) {
    const std::string next = normal_dir(path);
    const bool moved = next != dir_;
    dir_ = next;
    // The selection is a bare file name, which could match an unrelated file in the new folder.
    selected_.clear();
    refresh();
    // Emitted after the refresh, so slots find the new entries in place. Setting the same folder
    // again just rereads it.
    if (moved) dir_changed.emit(dir_);
}

void FileChooser::refresh() {
    entries_.clear();
    // Folders are added before files, and the rows keep that order.
    for (const std::string& n : list_dir(dir_, true, false)) {
        if (!show_hidden && !n.empty() && n.front() == '.') continue;
        entries_.push_back({n, true});
    }
    for (const std::string& n : list_dir(dir_, false, true)) {
        if (!show_hidden && !n.empty() && n.front() == '.') continue;
        if (accepts(n)) entries_.push_back({n, false});
    }
    bool still = false;
    // The selection survives only while a file of that name is still listed.
    for (const Entry& e : entries_) still = still || (!e.is_dir && e.name == selected_);
    if (!still) selected_.clear();
    path_label_->set_text(dir_);
    rebuild_entries();
}

bool FileChooser::open(std::string_view name) {
    for (const Entry& e : entries_) {
        if (e.name != name) continue;
        if (e.is_dir) {
            // Moving refills entries_, which e refers into, so e must not be used after this call.
            set_current_dir((fs::path(dir_) / e.name).string());
        } else {
            selected_ = e.name;
            paint_entries();  // the same buttons stay, so a second press on one is a double click
        }
        return true;
    }
    return false;
}

bool FileChooser::go_up() {
    const fs::path here(dir_);
    // The parent of "/" is "/" itself, which is how the top is recognised.
    if (!here.has_parent_path() || here.parent_path() == here) return false;
    set_current_dir(here.parent_path().string());
    return true;
}

bool FileChooser::pick() {
    if (selected_.empty()) return false;
    const std::string full = (fs::path(dir_) / selected_).string();
    // The file may have vanished since the folder was read. The refresh then drops it from the
    // list and the selection, and nothing is emitted.
    if (!file_exists(full)) {
        refresh();
        return false;
    }
    file_selected.emit(full);
    return true;
}

void FileChooser::cancel() { cancelled.emit(); }

// The entry's name becomes the widget's name, which paint_entries() compares with the selection;
// the caption may differ by a "/" at the end. The slots hold copies of the name because entries_
// is refilled on each refresh.
void FileChooser::add_entry(const std::string& caption, const std::string& name, int kind) {
    auto* b = rows_->add_child(std::make_unique<Button>(name, caption));
    b->translate = false;
    b->text_align = Label::Align::begin;
    b->size = {list_->size.x, entry_height};
    b->pressed.connect(this, [this, name, kind] {
        if (kind == kUp) go_up();
        else open(name);
    });
    if (kind == kFile) {
        b->gui_input.connect(this, [this, name](const WidgetEvent& ev) {
            // open() selects the file again before pick(), so the double click reports this entry,
            // and it does nothing if the name is no longer listed.
            if (ev.is_press() && ev.double_click && ev.button() == MOUSE_BUTTON_LEFT && open(name)) pick();
        });
    }
}

void FileChooser::rebuild_entries() {
    // The entry being pressed may be among the old ones: hide them now, free them at the frame's end.
    for (Node* old : rows_->get_children()) {
        if (auto* w = dynamic_cast<Widget*>(old)) w->visible = false;
        old->queue_free();
    }
    const fs::path here(dir_);
    // The ".." row appears under the same condition that lets go_up() succeed.
    if (here.has_parent_path() && here.parent_path() != here) add_entry("..", "..", kUp);
    for (const Entry& e : entries_) add_entry(e.is_dir ? e.name + "/" : e.name, e.name, e.is_dir ? kDir : kFile);
    paint_entries();
    list_->set_scroll({0, 0});
}

void FileChooser::paint_entries() {
    for (Node* n : rows_->get_children()) {
        auto* b = dynamic_cast<Button*>(n);
        // Rows waiting to be freed are still children here, but hidden, so they are passed over.
        if (!b || !b->visible) continue;
        const bool chosen = !selected_.empty() && b->get_name() == selected_;
        b->normal_look = chosen ? entry_selected_look : entry_look;
        b->hovered_look = chosen ? entry_selected_look : entry_hovered_look;
    }
}

void FileChooser::update_layout() {
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    const float button_h = 28;
    path_label_->position = {margin, margin};
    path_label_->size = {w - 2 * margin, static_cast<double>(ui_font().line_height(path_label_->font_size))};
    const float top = margin + static_cast<float>(path_label_->size.y) + margin / 2;
    const float bottom = h - margin - button_h;
    list_->position = {margin, top};
    // A chooser too small for all its parts gets a list of height 0, not a negative one.
    list_->size = {w - 2 * margin, std::max(0.0f, bottom - margin / 2 - top)};
    for (Node* n : rows_->get_children()) {
        // Rows leave room for the scroll bar at the right.
        if (auto* b = dynamic_cast<Widget*>(n)) b->size = {list_->size.x - list_->bar_width, entry_height};
    }
    // Two buttons and three margins share the width: at 480 with margin 8, each button is 228 wide
    // and the second starts at 244.
    const float bw = (w - 3 * margin) / 2;
    pick_button_->position = {margin, bottom};
    pick_button_->size = {bw, button_h};
    cancel_button_->position = {2 * margin + bw, bottom};
    cancel_button_->size = {bw, button_h};
    // The parts were laid out before their sizes were set here; once more with them.
    layout_tree(*list_);
}

}  // namespace stratum
