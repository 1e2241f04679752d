#pragma once
// ProgressBar: a value between a minimum and a maximum shown as a filled
// part, left to right, with the percentage written over it if asked. The
// value is held within the range.
#include "platform/core/Color.h"
#include "platform/gfx/Texture.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class ProgressBar : public Widget {
public:
    explicit ProgressBar(std::string name = {});

    double get_min() const { return min_; }
    double get_max() const { return max_; }
    double get_value() const { return value_; }
    // A range given upside down is turned round; the value is held inside it.
    void set_range(double min, double max);
    void set_max(double max) { set_range(min_, max); }
    void set_value(double value);
    // 0 at the minimum, 1 at the maximum (0 for an empty range).
    double get_ratio() const;

    Color back_color{0.15f, 0.15f, 0.15f, 1};
    Color fill_color{0.30f, 0.69f, 0.31f, 1};
    TexturePtr back_texture;
    TexturePtr fill_texture;  // its left part is shown, as much as is filled
    bool show_percentage = false;
    int font_size = 16;
    Color text_color{1, 1, 1, 1};

protected:
    void draw_widget(DrawContext& ctx) override;

private:
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

}  // namespace stratum
