#pragma once
// OptionButton: one choice out of a list, shown as its caption. A left click
// moves to the next option, a right click to the one before (both wrap
// around) and emits `item_selected` with the new index; select() from code
// emits nothing. Option texts are translation keys or plain texts, as for a
// label.
#include <string>
#include <vector>

#include "platform/widgets/Button.h"

namespace stratum {

class OptionButton : public Button {
public:
    explicit OptionButton(std::string name = {});

    void set_items(std::vector<std::string> items);
    void add_item(std::string item);
    const std::vector<std::string>& get_items() const { return items_; }
    std::size_t get_item_count() const { return items_.size(); }

    // -1 when there are no options.
    int get_selected() const { return selected_; }
    // An index outside the list is refused (false, nothing changes).
    bool select(int index);
    // The selected option's text as given (not translated); empty without one.
    std::string get_selected_item() const;

    std::string caption() const override;

    Signal<int> item_selected;

protected:
    void on_clicked(int button) override;

private:
    std::vector<std::string> items_;
    int selected_ = -1;
};

}  // namespace stratum
