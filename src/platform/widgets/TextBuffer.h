#pragma once
// TextBuffer: the editing state of a text field, apart from any drawing: the
// text as code points, the caret and an optional selection, a limit on the
// length in code points, and one or many lines.
//
// Whatever comes in (typed, committed by an input method, pasted or set from
// code) is cleaned first: invalid UTF-8 becomes U+FFFD, control characters
// are dropped, a tab becomes a blank, and in a one-line buffer line breaks are
// dropped. What passes the length limit is cut off, never split inside a
// code point; text already held is never cut by a later, smaller limit.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace stratum {

class TextBuffer {
public:
    explicit TextBuffer(bool multi_line = false) : multi_line_(multi_line) {}

    bool is_multi_line() const { return multi_line_; }
    // 0: no limit.
    std::size_t max_length = 0;

    const std::string& text() const { return utf8_; }
    std::size_t length() const { return cps_.size(); }
    bool empty() const { return cps_.empty(); }
    // Replaces the text (cleaned and cut to the limit); the caret goes to its end.
    void set_text(std::string_view text);

    // The caret, in code points from the start (0 .. length()).
    std::size_t caret() const { return caret_; }
    // With `select` the selection stretches from where it was anchored.
    void set_caret(std::size_t pos, bool select = false);

    bool has_selection() const { return anchor_ != caret_; }
    // Start and end (start <= end) of the selection; both the caret without one.
    std::pair<std::size_t, std::size_t> selection() const;
    std::string selected_text() const;
    void select_all();
    void deselect() { anchor_ = caret_; }

    // Edits; each returns whether the text changed.
    // Puts text at the caret in place of the selection, as much as the limit allows.
    bool insert(std::string_view text);
    bool backspace();
    bool delete_forward();
    bool erase_selection();

    // Caret moves; with `select` they stretch the selection.
    void move_left(bool select = false);
    void move_right(bool select = false);
    void move_word_left(bool select = false);
    void move_word_right(bool select = false);
    void move_line_start(bool select = false);
    void move_line_end(bool select = false);
    // Lines of a multi-line buffer; the column is kept where the line allows.
    void move_up(bool select = false);
    void move_down(bool select = false);

    // Byte offset in text() of a code point position.
    std::size_t byte_offset(std::size_t pos) const;
    // The line (counted from 0) and column of a position.
    std::size_t line_of(std::size_t pos) const;
    std::size_t column_of(std::size_t pos) const;
    std::size_t line_count() const;
    // The position of a line's start (clamped to the last line).
    std::size_t line_start(std::size_t line) const;
    std::size_t line_length(std::size_t line) const;
    // The text of one line, without its break.
    std::string line_text(std::size_t line) const;
    // The code points from `from` to `to` as UTF-8.
    std::string slice(std::size_t from, std::size_t to) const;

private:
    std::u32string clean(std::string_view text) const;
    void rebuild();
    void place(std::size_t pos, bool select);

    bool multi_line_;
    std::u32string cps_;
    std::string utf8_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

}  // namespace stratum
