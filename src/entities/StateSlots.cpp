/*
 * Finds which synchronised values changed by comparing typed slots rather than JSON. A Writer
 * stores fields in state_ and marks their bits in unsettled_; detect_changes later visits the
 * marked keys it is asked for, compares each with last_, and writes those that differ into the
 * last dictionary and one of two change sets. Both lasting dictionaries are updated by entry
 * place, so a size that disagrees with the slots' own count leads to a rebuild or a read back.
 */
#include "entities/StateSlots.h"

#include <bit>
#include <cassert>

#include "entities/StateSync.h"

namespace stratum {

namespace {

bool is_numeric(const Value& v) { return v.is_number(); }

StateSlots::Entries& entries_of(Value& dict) { return dict.get_ref<Value::object_t&>(); }

}  // namespace

StateSlots::StateSlots(std::span<const std::string_view> keys)
    : keys_(keys), state_(keys.size()), last_(keys.size()), last_at_(keys.size(), 0) {
    // Each key takes one bit of a Mask, and a shift by 64 or more is undefined.
    assert(keys.size() <= MAX_KEYS);
}

// ---- the slots ----

bool StateSlots::Slot::operator==(const Slot& o) const {
    // Values compare as the dictionaries' values do: whole numbers and reals
    // by their number, pairs by their components, texts by their characters.
    using K = Kind;
    if (kind == o.kind) {
        switch (kind) {
            case K::real: return r[0] == o.r[0];
            case K::whole:
            case K::flag: return w[0] == o.w[0];
            case K::text: return text == o.text;
            case K::pair: return r[0] == o.r[0] && r[1] == o.r[1];
            case K::cell: return w[0] == o.w[0] && w[1] == o.w[1];
            // Neither kind equals even itself, so a last value read back in an odd shape is
            // replaced at the next comparison.
            case K::unset:
            case K::other: return false;
        }
        return false;
    }
    // Mixed kinds meet as doubles: a whole 3 equals a real 3.0, and the cell (1, 2) equals the
    // pair (1.0, 2.0), so a change of number type alone is not reported.
    auto number = [](const Slot& s, int i) { return s.kind == K::real || s.kind == K::pair ? s.r[i] : static_cast<double>(s.w[i]); };
    if ((kind == K::real && o.kind == K::whole) || (kind == K::whole && o.kind == K::real))
        return number(*this, 0) == number(o, 0);
    if ((kind == K::pair && o.kind == K::cell) || (kind == K::cell && o.kind == K::pair))
        return number(*this, 0) == number(o, 0) && number(*this, 1) == number(o, 1);
    return false;
}

void StateSlots::Slot::assign(const Slot& o) {
    kind = o.kind;
    r[0] = o.r[0];
    r[1] = o.r[1];
    w[0] = o.w[0];
    w[1] = o.w[1];
    // The text is copied only when the kind uses it; an older text may stay behind, unread, since
    // the kind decides which member counts.
    if (o.kind == Kind::text) text.assign(o.text);
}

void StateSlots::Slot::write_to(Value& v) const {
    switch (kind) {
        case Kind::real: StateSync::put_at(v, r[0]); break;
        case Kind::whole: StateSync::put_at(v, w[0]); break;
        case Kind::flag: StateSync::put_at(v, w[0] != 0); break;
        case Kind::text: StateSync::put_at(v, text); break;
        case Kind::pair: StateSync::put_at(v, Vector2{r[0], r[1]}); break;
        case Kind::cell: StateSync::put_at(v, GridPos{w[0], w[1]}); break;
        case Kind::unset:
        case Kind::other: v = nullptr; break;
    }
}

void StateSlots::Slot::read_from(const Value& v) {
    kind = Kind::other;
    if (v.is_number_float()) {
        kind = Kind::real;
        r[0] = v.get<double>();
    } else if (v.is_number_unsigned()) {
        // Beyond the whole numbers the fields hold: compared as a real.
        kind = Kind::real;
        r[0] = v.get<double>();
    } else if (v.is_number_integer()) {
        // Unsigned values were taken by the branch above, so only signed ones arrive here.
        kind = Kind::whole;
        w[0] = v.get<std::int64_t>();
    } else if (v.is_boolean()) {
        kind = Kind::flag;
        w[0] = v.get<bool>() ? 1 : 0;
    } else if (v.is_string()) {
        kind = Kind::text;
        text.assign(v.get_ref<const std::string&>());
    } else if (v.is_array() && v.size() == 2 && is_numeric(v[0]) && is_numeric(v[1])) {
        // A cell needs two signed whole components: signed 1 and 2 make a cell, 1 and 2.5 a pair.
        if (v[0].is_number_integer() && !v[0].is_number_unsigned() && v[1].is_number_integer() &&
            !v[1].is_number_unsigned()) {
            kind = Kind::cell;
            w[0] = v[0].get<std::int64_t>();
            w[1] = v[1].get<std::int64_t>();
        } else {
            kind = Kind::pair;
            r[0] = v[0].get<double>();
            r[1] = v[1].get<double>();
        }
    }
}

// ---- writing ----

StateSlots::Writer::Writer(StateSlots& slots, Value& state_dict) : slots_(slots), dict_(state_dict) {
    // The dictionary as the slots left it: every key at its place.
    if (dict_.is_object() && dict_.size() == slots_.size()) entries_ = &entries_of(dict_);
}

// With entries_ set, each put has already updated its entry. Otherwise the dictionary is rebuilt
// in key order from the slots that have a value; while some are unset it stays shorter than the
// key list, so the next Writer rebuilds it too.
StateSlots::Writer::~Writer() {
    if (entries_) return;
    dict_ = Value::object();
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_.state_[i].kind != Slot::Kind::unset)
            slots_.state_[i].write_to(dict_[std::string(slots_.keys_[i])]);
}


// ---- detection ----

Value& StateSlots::entry(Value& dict, std::string_view key) {
    Entries& entries = entries_of(dict);
    for (auto& [k, v] : entries)
        if (k == key) return v;
    // Absent: the key text is made once, straight into its entry.
    entries.emplace_back(std::string(key), nullptr);
    // This reference lasts only until another append, which may move the entries.
    return entries.back().second;
}

void StateSlots::read_back_last(Value& last) {
    if (!last.is_object()) last = Value::object();
    in_last_ = 0;
    last_others_ = 0;
    Entries& entries = entries_of(last);
    for (std::size_t at = 0; at < entries.size(); ++at) {
        std::size_t i = 0;
        while (i < keys_.size() && keys_[i] != entries[at].first) ++i;
        if (i == keys_.size()) {
            // Foreign entries are left in place but counted, so that the size test in
            // detect_changes still holds.
            ++last_others_;
            continue;
        }
        last_[i].read_from(entries[at].second);
        last_at_[i] = static_cast<std::uint32_t>(at);
        in_last_ |= Mask{1} << i;
    }
    // Every written key is compared again.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (state_[i].kind != Slot::Kind::unset) unsettled_ |= Mask{1} << i;
}

void StateSlots::detect_changes(Value& last, Value& changed, Value& only_server, Mask take, Mask to_only_server) {
    // With 5 known keys and 2 others, 7 entries are expected; an emptied dictionary has 0 and is
    // read back, which also corrects the places in last_at_.
    if (!last.is_object() || last.size() != static_cast<std::size_t>(std::popcount(in_last_)) + last_others_)
        read_back_last(last);
    Mask todo = unsettled_ & take;
    if (!todo) return;
    Entries& entries = entries_of(last);
    while (todo) {
        const auto i = static_cast<std::size_t>(std::countr_zero(todo));
        const Mask bit = Mask{1} << i;
        // Clears the lowest set bit: 0110 gives place 1 first, then leaves 0100.
        todo &= todo - 1;
        // Settled whatever the comparison finds; marked keys outside take keep their bits for a
        // later call.
        unsettled_ &= ~bit;
        const Slot& now = state_[i];
        if (now.kind == Slot::Kind::unset) continue;
        if (in_last_ & bit) {
            if (last_[i] == now) continue;
            last_[i].assign(now);
            now.write_to(entries[last_at_[i]].second);
        } else {
            // Its first value: the key joins the end of last_state_dict.
            last_[i].assign(now);
            // The place is taken before the append: with 4 entries present, the new key stands at
            // 4.
            last_at_[i] = static_cast<std::uint32_t>(entries.size());
            entries.emplace_back(std::string(keys_[i]), nullptr);
            now.write_to(entries.back().second);
            in_last_ |= bit;
        }
        Value& target = (to_only_server & bit) ? only_server : changed;
        if (!target.is_object()) target = Value::object();
        now.write_to(entry(target, keys_[i]));
    }
}

}  // namespace stratum
