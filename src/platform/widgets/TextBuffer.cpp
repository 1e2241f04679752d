/*
 * Keeps the text as code points in cps_ and a UTF-8 copy in utf8_, which rebuild() renews after a
 * change. Incoming text passes through clean() and is then cut to max_length. Caret and anchor are
 * indices into cps_: caret moves go through place(), which clamps, and edits that change the text
 * leave both at one position. Lines aren't stored; the line queries search cps_ for breaks on
 * demand, so their cost grows with the text.
 */
#include "platform/widgets/TextBuffer.h"

#include <algorithm>

#include "platform/gfx/Font.h"
#include "platform/util/Text.h"

namespace stratum {
namespace {

// Decodes text that sanitize_utf8 has already made valid.
std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length. For C3 A9 it is 2: C3 & 1F = 3, then 3 << 6 | 29 (hex)
        // gives U+00E9.
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Keeps the loop below from reading past the end.
        len = std::min(len, s.size() - i);
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

bool is_word(char32_t c) {
    // Whatever isn't listed counts as part of a word, including brackets, quotes and non-ASCII
    // punctuation.
    return c != U' ' && c != U'\n' && c != U'.' && c != U',' && c != U'/' && c != U'-' && c != U':' && c != U';';
}

}  // namespace

std::u32string TextBuffer::clean(std::string_view text) const {
    std::u32string out = decode(sanitize_utf8(text));
    if (!multi_line_) std::erase(out, U'\n');
    return out;
}

// Must run after each change to cps_, since text() hands out utf8_ as it stands.
void TextBuffer::rebuild() {
    utf8_.clear();
    for (char32_t c : cps_) append_utf8(utf8_, c);
}

void TextBuffer::set_text(std::string_view text) {
    cps_ = clean(text);
    if (max_length > 0 && cps_.size() > max_length) cps_.resize(max_length);
    rebuild();
    caret_ = anchor_ = cps_.size();
}

void TextBuffer::place(std::size_t pos, bool select) {
    caret_ = std::min(pos, cps_.size());
    // Leaving the anchor where it was is what stretches a selection; moving it along drops the
    // selection.
    if (!select) anchor_ = caret_;
}

void TextBuffer::set_caret(std::size_t pos, bool select) { place(pos, select); }

std::pair<std::size_t, std::size_t> TextBuffer::selection() const {
    return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

std::string TextBuffer::selected_text() const {
    const auto [a, b] = selection();
    return slice(a, b);
}

void TextBuffer::select_all() {
    anchor_ = 0;
    caret_ = cps_.size();
}

bool TextBuffer::erase_selection() {
    if (!has_selection()) return false;
    const auto [a, b] = selection();
    cps_.erase(a, b - a);
    // Both must move to the start, as the old positions may now lie beyond the end.
    caret_ = anchor_ = a;
    rebuild();
    return true;
}

bool TextBuffer::insert(std::string_view text) {
    // Cleaned into a copy before anything is erased: `text` may be a view of this buffer's own
    // text(), which erase_selection() rewrites.
    std::u32string add = clean(text);
    const bool erased = erase_selection();
    if (max_length > 0) {
        // Measured after the erase, so replaced characters free their room: with a limit of 10, a
        // full buffer and 3 selected, 3 fit. The comparison also covers text longer than a lowered
        // limit, where the unsigned subtraction would wrap.
        const std::size_t room = cps_.size() >= max_length ? 0 : max_length - cps_.size();
        if (add.size() > room) add.resize(room);
    }
    // Nothing may be left to insert, yet removing the selection was already a change.
    if (add.empty()) return erased;
    cps_.insert(caret_, add);
    caret_ += add.size();
    anchor_ = caret_;
    rebuild();
    return true;
}

bool TextBuffer::backspace() {
    if (erase_selection()) return true;
    if (caret_ == 0) return false;
    cps_.erase(caret_ - 1, 1);
    caret_ = anchor_ = caret_ - 1;
    rebuild();
    return true;
}

bool TextBuffer::delete_forward() {
    if (erase_selection()) return true;
    if (caret_ >= cps_.size()) return false;
    cps_.erase(caret_, 1);
    // The caret stays put, and the anchor equals it because there was no selection.
    rebuild();
    return true;
}

void TextBuffer::move_left(bool select) {
    if (has_selection() && !select) {
        // A plain move with a selection goes to its near edge instead of one step from the caret.
        place(selection().first, false);
        return;
    }
    place(caret_ > 0 ? caret_ - 1 : 0, select);
}

void TextBuffer::move_right(bool select) {
    if (has_selection() && !select) {
        place(selection().second, false);
        return;
    }
    // Going past the end is fine, as place() clamps.
    place(caret_ + 1, select);
}

void TextBuffer::move_word_left(bool select) {
    std::size_t p = caret_;
    while (p > 0 && !is_word(cps_[p - 1])) --p;
    while (p > 0 && is_word(cps_[p - 1])) --p;
    // Skips separators, then the word before them: in "foo, bar" the caret goes from 8 to 5, then
    // to 0.
    place(p, select);
}

void TextBuffer::move_word_right(bool select) {
    std::size_t p = caret_;
    while (p < cps_.size() && !is_word(cps_[p])) ++p;
    while (p < cps_.size() && is_word(cps_[p])) ++p;
    // Stops at the end of a word, not at the start of the next: in "foo, bar" from 0 to 3, then to
    // 8.
    place(p, select);
}

void TextBuffer::move_line_start(bool select) { place(line_start(line_of(caret_)), select); }

void TextBuffer::move_line_end(bool select) {
    const std::size_t line = line_of(caret_);
    place(line_start(line) + line_length(line), select);
}

void TextBuffer::move_up(bool select) {
    const std::size_t line = line_of(caret_);
    if (line == 0) {
        place(0, select);
        return;
    }
    const std::size_t col = column_of(caret_);
    // The column is taken from the current caret each time and not remembered: from column 8
    // through a line of length 3, the caret goes on at column 3.
    place(line_start(line - 1) + std::min(col, line_length(line - 1)), select);
}

void TextBuffer::move_down(bool select) {
    const std::size_t line = line_of(caret_);
    if (line + 1 >= line_count()) {
        place(cps_.size(), select);
        return;
    }
    const std::size_t col = column_of(caret_);
    place(line_start(line + 1) + std::min(col, line_length(line + 1)), select);
}

std::size_t TextBuffer::byte_offset(std::size_t pos) const {
    std::size_t bytes = 0;
    const std::size_t end = std::min(pos, cps_.size());
    for (std::size_t i = 0; i < end; ++i) {
        const char32_t c = cps_[i];
        // These are the UTF-8 lengths by code point range, so the sum is an index into utf8_.
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return bytes;
}

std::size_t TextBuffer::line_of(std::size_t pos) const {
    pos = std::min(pos, cps_.size());
    return static_cast<std::size_t>(std::count(cps_.begin(), cps_.begin() + static_cast<std::ptrdiff_t>(pos), U'\n'));
}

std::size_t TextBuffer::column_of(std::size_t pos) const {
    pos = std::min(pos, cps_.size());
    return pos - line_start(line_of(pos));
}

std::size_t TextBuffer::line_count() const {
    // Empty text has one line, and a break at the end opens another, empty one.
    return 1 + static_cast<std::size_t>(std::count(cps_.begin(), cps_.end(), U'\n'));
}

std::size_t TextBuffer::line_start(std::size_t line) const {
    std::size_t pos = 0;
    for (std::size_t l = 0; l < line; ++l) {
        const std::size_t next = cps_.find(U'\n', pos);
        // No further break means this is the last line, so its start answers for any larger
        // number.
        if (next == std::u32string::npos) return pos;
        pos = next + 1;
    }
    return pos;
}

std::size_t TextBuffer::line_length(std::size_t line) const {
    const std::size_t start = line_start(line);
    const std::size_t end = cps_.find(U'\n', start);
    return (end == std::u32string::npos ? cps_.size() : end) - start;
}

std::string TextBuffer::line_text(std::size_t line) const {
    const std::size_t start = line_start(line);
    return slice(start, start + line_length(line));
}

std::string TextBuffer::slice(std::size_t from, std::size_t to) const {
    // Only the end is clamped; a start at or after it gives an empty string, because the loop
    // doesn't run.
    to = std::min(to, cps_.size());
    std::string out;
    for (std::size_t i = from; i < to; ++i) append_utf8(out, cps_[i]);
    return out;
}

}  // namespace stratum
