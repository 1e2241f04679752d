#pragma once
// The typed copy of a kind's synchronised keys: one slot per key, named by
// its place in the kind's key list, for the current value and for the value
// last taken as changed. Writing and comparing them costs no text key and no
// allocation; JSON is made only for what changed: the change set, and the
// state_dict and last_state_dict kept in step with the slots (a written key
// updates its entry where it stands, found by its place).
//
// The slots are the truth: the kind writes its fields through a Writer, not
// into state_dict. A dictionary that no longer has the shape the slots left
// (replaced or emptied from outside) is read back or rebuilt.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/GridPos.h"
#include "platform/core/Vector2.h"
#include "platform/io/Value.h"

namespace stratum {

class StateSlots {
public:
    // One bit per key, by its place; at most 64 keys.
    using Mask = std::uint64_t;
    static constexpr std::size_t MAX_KEYS = 64;
    // A dictionary's entries in their order, reached by place.
    using Entries = Value::object_t::Container;

    // `keys` must outlive the slots (the kinds pass their constant lists).
    explicit StateSlots(std::span<const std::string_view> keys);

    std::size_t size() const { return keys_.size(); }
    Mask all() const { return keys_.size() == MAX_KEYS ? ~Mask{0} : (Mask{1} << keys_.size()) - 1; }

    // Writes the fields, each at its key's place; a value equal to the one
    // held changes nothing. state_dict follows at the end of the writing.
    class Writer {
    public:
        Writer(StateSlots& slots, Value& state_dict);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        void put(std::size_t i, double v);
        void put(std::size_t i, std::int64_t v);
        void put(std::size_t i, bool v);
        void put(std::size_t i, const std::string& v);
        void put(std::size_t i, Vector2 v);
        void put(std::size_t i, GridPos v);

    private:
        void written(std::size_t i);
        StateSlots& slots_;
        Value& dict_;
        Entries* entries_ = nullptr;  // null: rebuilt whole at the end
    };

    // Change detection over the keys of `take`, in key order: a key whose
    // value differs from the one last taken (or that has none yet) is
    // written into `last` and into `only_server` when its bit is in
    // `to_only_server`, else into `changed`. A key outside `take` is neither
    // compared nor written. Only keys written since they were last taken are
    // compared at all.
    void detect_changes(Value& last, Value& changed, Value& only_server, Mask take, Mask to_only_server);

private:
    // A value of one of the shapes the fields have; `other` stands for a
    // value read back from a dictionary in no such shape (it equals nothing).
    struct Slot {
        enum class Kind : std::uint8_t { unset, real, whole, flag, text, pair, cell, other };
        Kind kind = Kind::unset;
        double r[2]{};
        std::int64_t w[2]{};
        std::string text;

        bool operator==(const Slot& o) const;
        void assign(const Slot& o);
        void write_to(Value& v) const;
        void read_from(const Value& v);
    };

    // `last` read back into the typed copy when it no longer matches it.
    void read_back_last(Value& last);
    static Value& entry(Value& dict, std::string_view key);

    std::span<const std::string_view> keys_;
    std::vector<Slot> state_, last_;
    // Where each taken key stands in last_state_dict.
    std::vector<std::uint32_t> last_at_;
    // Keys with a value in `last_`, and how many entries last_state_dict
    // holds besides them.
    Mask in_last_ = 0;
    std::size_t last_others_ = 0;
    // Keys written since they were last found equal to their last value: a
    // key outside it holds the value last taken.
    Mask unsettled_ = 0;

    // Whether a written real leaves the held one as it is: the same bits (so
    // a zero that changes sign still reaches state_dict), and never a NaN,
    // which equals nothing and so is found changed every time.
    static bool same_real(double held, double v) {
        return std::bit_cast<std::uint64_t>(held) == std::bit_cast<std::uint64_t>(v) && v == v;
    }
};

// The writes run for every key of every being each frame: kept inline.
inline void StateSlots::Writer::written(std::size_t i) {
    slots_.unsettled_ |= Mask{1} << i;
    if (entries_) slots_.state_[i].write_to((*entries_)[i].second);
}

inline void StateSlots::Writer::put(std::size_t i, double v) {
    Slot& s = slots_.state_[i];
    if (s.kind == Slot::Kind::real && same_real(s.r[0], v)) return;
    s.kind = Slot::Kind::real;
    s.r[0] = v;
    written(i);
}

inline void StateSlots::Writer::put(std::size_t i, std::int64_t v) {
    Slot& s = slots_.state_[i];
    if (s.kind == Slot::Kind::whole && s.w[0] == v) return;
    s.kind = Slot::Kind::whole;
    s.w[0] = v;
    written(i);
}

inline void StateSlots::Writer::put(std::size_t i, bool v) {
    Slot& s = slots_.state_[i];
    if (s.kind == Slot::Kind::flag && (s.w[0] != 0) == v) return;
    s.kind = Slot::Kind::flag;
    s.w[0] = v ? 1 : 0;
    written(i);
}

inline void StateSlots::Writer::put(std::size_t i, const std::string& v) {
    Slot& s = slots_.state_[i];
    if (s.kind == Slot::Kind::text && s.text == v) return;
    s.kind = Slot::Kind::text;
    s.text.assign(v);
    written(i);
}

inline void StateSlots::Writer::put(std::size_t i, Vector2 v) {
    Slot& s = slots_.state_[i];
    if (s.kind == Slot::Kind::pair && same_real(s.r[0], v.x) && same_real(s.r[1], v.y)) return;
    s.kind = Slot::Kind::pair;
    s.r[0] = v.x;
    s.r[1] = v.y;
    written(i);
}

inline void StateSlots::Writer::put(std::size_t i, GridPos v) {
    Slot& s = slots_.state_[i];
    if (s.kind == Slot::Kind::cell && s.w[0] == v.x && s.w[1] == v.y) return;
    s.kind = Slot::Kind::cell;
    s.w[0] = v.x;
    s.w[1] = v.y;
    written(i);
}

}  // namespace stratum
