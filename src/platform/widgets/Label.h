#pragma once
// Label: a text. When the text is a translation key it shows the key's text
// in the active locale, else the text itself (the lookup falls back to the
// key), so callers may pass keys, finished texts or names alike; names that
// must never be looked up turn `translate` off.
//
// With `wrap` the text breaks into lines at the label's width; with
// `autosize` the label takes the size of its text (only the height when
// wrapping), otherwise the text is placed inside the size by the alignments.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class Label : public Widget {
public:
    enum class Align { begin, center, end };

    explicit Label(std::string name = {}, std::string text = {});

    std::string text;
    bool translate = true;
    int font_size = 16;
    Color color{1, 1, 1, 1};
    Align h_align = Align::begin;
    Align v_align = Align::begin;
    bool wrap = false;
    bool autosize = true;

    void set_text(std::string t);
    // What the label shows: the translation of `text`, or `text` itself.
    std::string shown_text() const;
    // The lines it shows, as the font breaks them.
    std::vector<std::string> lines() const;

    void update_layout() override;

    // Lays `lines` out inside `box` by the alignments and draws them; the
    // widths of the lines may be given when known.
    static void draw_lines(DrawContext& ctx, const std::vector<std::string>& lines, const RectF& box, int font_size,
                           const Color& color, Align h_align, Align v_align, const std::vector<int>* widths = nullptr);

protected:
    void draw_widget(DrawContext& ctx) override;

private:
    // The broken lines of the shown text, measured once per change: the
    // interface lays every label out every frame.
    struct Shape {
        std::string shown;
        int font_size = 0;
        int wrap_width = -1;
        std::vector<std::string> lines;
        std::vector<int> widths;
        int width = 0;
        int height = 0;
    };
    const Shape& shape() const;
    int wrap_width() const;

    mutable Shape shape_;
};

}  // namespace stratum
