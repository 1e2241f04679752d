#pragma once
// The shared rules of the state dictionaries, written once for every kind:
// writing a field into a dictionary in place, finding the changed keys, and
// merging an upload into a queued change set.
//
// Change detection runs every frame for every being, so it allocates nothing
// beyond the change set: values are compared where they stand, and a
// changed value is copied into the dictionary of last values in place.
#include <cstdint>
#include <iterator>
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

    // Writes the fields of a dictionary in the order it keeps them: each
    // key is looked for where the previous one ended, so a dictionary
    // written in the same order every frame costs one comparison a key.
    class Writer {
    public:
        explicit Writer(Value& dict);
        template <class T>
        void put(std::string_view key, const T& v) {
            StateSync::put_at(slot(key), v);
        }

    private:
        Value& slot(std::string_view key);
        Value& dict_;
        Value::iterator next_;
    };

    // dst takes src's value, in place where both have the same shape.
    static void assign(Value& dst, const Value& src);

    // Which dictionary a key found changed goes to.
    enum class Take { skip, changed, only_server };
    // For each key of `state` in order, `take(index, key)` says where a
    // change of it goes (skip: nowhere, and it is not even compared); when
    // its value differs from the one in `last` (or has none there) it goes
    // into `last` and into `changed` or `only_server`. A skipped key stays
    // out of `last`.
    template <class TakeFn>
    static void detect_changes(const Value& state, Value& last, Value& changed, Value& only_server, TakeFn&& take);

    // Merges an upload into a queued change set: the list under `list_key`
    // is appended to a queued list, a map under a key queued as a map is
    // merged into it (the upload's entries win), anything else replaces the
    // queued value. `accept` filters the uploaded keys.
    template <class AcceptFn>
    static void merge_upload(Value& queued, const Value& upload, std::string_view list_key, AcceptFn&& accept);

    // The same writes into a value already found.
    static void put_at(Value& s, double v);
    static void put_at(Value& s, std::int64_t v);
    static void put_at(Value& s, bool v);
    static void put_at(Value& s, const std::string& v);
    static void put_at(Value& s, Vector2 v);
    static void put_at(Value& s, GridPos v);

private:
    static Value& slot(Value& dict, std::string_view key);
};

template <class TakeFn>
void StateSync::detect_changes(const Value& state, Value& last, Value& changed, Value& only_server, TakeFn&& take) {
    if (!state.is_object()) return;
    if (!last.is_object()) last = Value::object();
    // `last` holds its keys in the order of `state` (a subset of them), so
    // the walk looks where the previous key was found first.
    auto cursor = last.begin();
    std::size_t index = 0;
    for (auto it = state.begin(); it != state.end(); ++it, ++index) {
        const std::string& key = it.key();
        const Take to = take(index, key);
        if (to == Take::skip) continue;
        auto seen = cursor != last.end() && cursor.key() == key ? cursor : last.find(key);
        if (seen != last.end()) {
            cursor = std::next(seen);
            if (*seen == it.value()) continue;
        }
        if (seen == last.end()) {
            last[key] = it.value();
            cursor = last.end();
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
