#include "entities/StateSync.h"

namespace stratum {

Value& StateSync::slot(Value& dict, std::string_view key) {
    if (!dict.is_object()) dict = Value::object();
    // The keys are few; a walk finds one without making a key text.
    for (auto it = dict.begin(); it != dict.end(); ++it)
        if (it.key() == key) return it.value();
    return dict[std::string(key)];
}

void StateSync::put(Value& dict, std::string_view key, double v) { slot(dict, key) = v; }
void StateSync::put(Value& dict, std::string_view key, std::int64_t v) { slot(dict, key) = v; }
void StateSync::put(Value& dict, std::string_view key, bool v) { slot(dict, key) = v; }

void StateSync::put(Value& dict, std::string_view key, const std::string& v) {
    Value& s = slot(dict, key);
    if (s.is_string()) {
        s.get_ref<std::string&>().assign(v);
    } else {
        s = v;
    }
}

void StateSync::put(Value& dict, std::string_view key, Vector2 v) {
    Value& s = slot(dict, key);
    if (s.is_array() && s.size() == 2) {
        s[0] = v.x;
        s[1] = v.y;
    } else {
        s = vec2(v.x, v.y);
    }
}

void StateSync::put(Value& dict, std::string_view key, GridPos v) {
    Value& s = slot(dict, key);
    if (s.is_array() && s.size() == 2) {
        s[0] = v.x;
        s[1] = v.y;
    } else {
        s = vec2i(v.x, v.y);
    }
}

void StateSync::assign(Value& dst, const Value& src) {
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
