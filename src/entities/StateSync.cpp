/*
 * Writes values into state dictionaries while keeping the storage already there. A field write
 * first finds or creates its slot by key, then overwrites the slot in place if it already holds
 * the matching type, and replaces it otherwise. Writer runs the same writes with a cursor, which
 * pays off when keys arrive in the dictionary's own order. Copying one value over another follows
 * the same idea for arrays and strings.
 */
#include "entities/StateSync.h"

namespace stratum {

Value& StateSync::slot(Value& dict, std::string_view key) {
    // Anything that is not an object, null included, is discarded here and becomes an empty
    // dictionary.
    if (!dict.is_object()) dict = Value::object();
    // The keys are few; a walk finds one without making a key text.
    for (auto it = dict.begin(); it != dict.end(); ++it)
        if (it.key() == key) return it.value();
    return dict[std::string(key)];
}

void StateSync::put(Value& dict, std::string_view key, double v) { put_at(slot(dict, key), v); }
void StateSync::put(Value& dict, std::string_view key, std::int64_t v) { put_at(slot(dict, key), v); }
void StateSync::put(Value& dict, std::string_view key, bool v) { put_at(slot(dict, key), v); }
void StateSync::put(Value& dict, std::string_view key, const std::string& v) { put_at(slot(dict, key), v); }
void StateSync::put(Value& dict, std::string_view key, Vector2 v) { put_at(slot(dict, key), v); }
void StateSync::put(Value& dict, std::string_view key, GridPos v) { put_at(slot(dict, key), v); }

void StateSync::put_at(Value& s, double v) {
    if (s.is_number_float()) {
        s.get_ref<double&>() = v;
    } else {
        s = v;
    }
}

void StateSync::put_at(Value& s, std::int64_t v) {
    // is_number_integer() also holds for unsigned values, which a signed reference cannot be bound
    // to; those are replaced by a signed one.
    if (s.is_number_integer() && !s.is_number_unsigned()) {
        s.get_ref<std::int64_t&>() = v;
    } else {
        s = v;
    }
}

void StateSync::put_at(Value& s, bool v) {
    if (s.is_boolean()) {
        s.get_ref<bool&>() = v;
    } else {
        s = v;
    }
}

void StateSync::put_at(Value& s, const std::string& v) {
    if (s.is_string()) {
        s.get_ref<std::string&>().assign(v);
    } else {
        s = v;
    }
}

void StateSync::put_at(Value& s, Vector2 v) {
    if (s.is_array() && s.size() == 2) {
        put_at(s[0], v.x);
        put_at(s[1], v.y);
    } else {
        s = vec2(v.x, v.y);
    }
}

void StateSync::put_at(Value& s, GridPos v) {
    if (s.is_array() && s.size() == 2) {
        put_at(s[0], v.x);
        put_at(s[1], v.y);
    } else {
        s = vec2i(v.x, v.y);
    }
}

StateSync::Writer::Writer(Value& dict) : dict_(dict) {
    if (!dict_.is_object()) dict_ = Value::object();
    next_ = dict_.begin();
}

Value& StateSync::Writer::slot(std::string_view key) {
    // With keys a, b, c stored and written in that order, each write matches here and moves on;
    // writing c first fails on a and takes the search below.
    if (next_ != dict_.end() && next_.key() == key) return *next_++;
    // Must be asked before slot(), which adds a missing key and would make the answer true every
    // time.
    const bool had = dict_.contains(key);
    Value& s = StateSync::slot(dict_, key);
    // A new key moves the storage: the walk starts over next time.
    next_ = had ? std::next(dict_.find(key)) : dict_.end();
    return s;
}

void StateSync::assign(Value& dst, const Value& src) {
    // Arrays of equal length are copied element by element, so nested arrays and strings keep
    // their storage too. Objects and arrays of differing length are replaced whole.
    if (dst.is_array() && src.is_array() && dst.size() == src.size()) {
        for (std::size_t i = 0; i < src.size(); ++i) assign(dst[i], src[i]);
        return;
    }
    if (dst.is_string() && src.is_string()) {
        dst.get_ref<std::string&>().assign(src.get_ref<const std::string&>());
        return;
    }
    dst = src;
}

}  // namespace stratum
