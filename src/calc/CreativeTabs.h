#pragma once
// The tab row of the creative inventory: one tab per entry of the game's tab
// table (name and the item its icon shows), one selected at a time. The
// selected tab shows its panel, has no darkening cover and is drawn above the
// others; each catalogue tab keeps its own scroll position.
#include <string>
#include <vector>

namespace stratum {

class CreativeTabs {
public:
    struct Tab {
        std::string name;  // "Inventory", "Blocks", "Items"
        std::string icon;  // the item the tab shows
        int scroll_row = 0;
    };

    static constexpr const char* INVENTORY = "Inventory";

    CreativeTabs() = default;
    explicit CreativeTabs(std::vector<Tab> tabs);

    const std::vector<Tab>& tabs() const { return tabs_; }
    int selected() const { return selected_; }
    const std::string& selected_name() const;
    // -1 when no tab has that name.
    int index_of(const std::string& name) const;

    // Selects tab i (an index out of range changes nothing); false when it
    // was already selected.
    bool switch_to(int i);
    // Back to the "Inventory" tab, every catalogue at its first row.
    void reset();

    bool darkened(int i) const { return i != selected_; }
    int draw_level(int i) const { return i == selected_ ? 1 : 0; }
    // The ordinary inventory panel, with the main rows and the small grid,
    // shows only under the "Inventory" tab.
    bool main_rows_shown() const;

    // Moves the selected catalogue by whole rows, kept so that the last row
    // of `cell_count` cells in rows of `per_row` still fills the bottom of a
    // window `visible_rows` tall. Nothing scrolls under the inventory tab.
    void scroll(int rows, int cell_count, int per_row, int visible_rows);
    int scroll_row(int i) const;

private:
    std::vector<Tab> tabs_;
    int selected_ = 0;
};

}  // namespace stratum
