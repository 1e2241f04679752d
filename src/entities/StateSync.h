#pragma once
// The shared rules of the state dictionaries, written once for every kind:
// writing a field into a dictionary in place, finding the changed keys, and
// merging an upload into a queued change set.
//
// Change detection runs every frame for every being, so it allocates nothing
// beyond the change set: values are compared where they stand, and a
// changed value is copied into the dictionary of last values in place.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/GridPos.h"
#include "platform/core/Vector2.h"
#include "platform/io/Value.h"

namespace stratum {

class StateSync {
public:
    // Writes a field into a dictionary, reusing the stored value's storage.
    static void put(Value& dict, std::string_view key, double v);
    static void put(Value& dict, std::string_view key, std::int64_t v);
    static void put(Value& dict, std::string_view key, bool v);
    static void put(Value& dict, std::string_view key, const std::string& v);
    static void put(Value& dict, std::string_view key, Vector2 v);
    static void put(Value& dict, std::string_view key, GridPos v);

    // dst takes src's value, in place where both have the same shape.
    static void assign(Value& dst, const Value& src);

    // Which dictionary a key found changed goes to.
    enum class Take { skip, changed, only_server };
    // For each key of `state` in order whose value differs from the one in
    // `last` (or has none there): asks `take`; unless it says skip, the value
    // goes into `last` and into `changed` or `only_server`. A skipped key
    // stays unchanged in `last`, so it is found again next time.
    template <class TakeFn>
    static void detect_changes(const Value& state, Value& last, Value& changed, Value& only_server, TakeFn&& take);

    // Merges an upload into a queued change set: the list under `list_key`
    // is appended to a queued list, a map under a key queued as a map is
    // merged into it (the upload's entries win), anything else replaces the
    // queued value. `accept` filters the uploaded keys.
    template <class AcceptFn>
    static void merge_upload(Value& queued, const Value& upload, std::string_view list_key, AcceptFn&& accept);

private:
    static Value& slot(Value& dict, std::string_view key);
};

template <class TakeFn>
void StateSync::detect_changes(const Value& state, Value& last, Value& changed, Value& only_server, TakeFn&& take) {
    if (!state.is_object()) return;
    if (!last.is_object()) last = Value::object();
    for (auto it = state.begin(); it != state.end(); ++it) {
        const std::string& key = it.key();
        auto seen = last.find(key);
        if (seen != last.end() && *seen == it.value()) continue;
        const Take to = take(key);
        if (to == Take::skip) continue;
        if (seen == last.end()) {
            last[key] = it.value();
        } else {
            assign(*seen, it.value());
        }
        Value& target = to == Take::only_server ? only_server : changed;
        if (!target.is_object()) target = Value::object();
        target[key] = it.value();
    }
}

template <class AcceptFn>
void StateSync::merge_upload(Value& queued, const Value& upload, std::string_view list_key, AcceptFn&& accept) {
    if (!upload.is_object()) return;
    if (!queued.is_object()) queued = Value::object();
    for (auto it = upload.begin(); it != upload.end(); ++it) {
        const std::string& key = it.key();
        if (!accept(key)) continue;
        auto at = queued.find(key);
        if (key == list_key && at != queued.end() && at->is_array() && it.value().is_array()) {
            for (const Value& entry : it.value()) at->push_back(entry);
        } else if (at != queued.end() && at->is_object() && it.value().is_object()) {
            for (auto e = it.value().begin(); e != it.value().end(); ++e) (*at)[e.key()] = e.value();
        } else {
            queued[key] = it.value();
        }
    }
}

}  // namespace stratum
