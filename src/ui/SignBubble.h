#pragma once
// SignBubble: the text of the sign the local player stands in, shown in the
// world below the sign's cell, on a dark frame that grows with the text so it
// reads over any block or sky.
#include "platform/io/Value.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class Label;
class Panel;

class SignBubble : public Widget {
public:
    static constexpr int CELL_SIZE = 50;
    static constexpr double WIDTH = 220, PADDING = 8;

    SignBubble();

    // Shows `text` at the middle of the lower edge of the cell; a stored value
    // that is not a text is not shown (false).
    bool init(const Value& text, int cell_x, int cell_y);
    Label& description() { return *description_; }

    void update_layout() override;

private:
    Panel* frame_ = nullptr;
    Label* description_ = nullptr;
};

}  // namespace stratum
