#include "platform/io/Value.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>

#include "platform/io/Files.h"

namespace stratum {

namespace {

constexpr std::size_t JSON_FILE_CAP = 64u << 20;

// Beyond this many entries a map being decoded keeps a hash index of its keys,
// so a peer cannot make decoding quadratic with a map of many keys.
constexpr std::size_t MAP_INDEX_FROM = 16;
// Storage reserved up front for a container's claimed length; the rest grows
// as children really arrive, so a lying header cannot reserve much.
constexpr std::size_t RESERVE_CAP = 1024;

// An iterative MessagePack reader: the nesting lives on a heap stack (never on
// the call stack), every length is checked against the bytes left before
// anything is allocated, and map keys are deduplicated in linear total time.
class MsgpackReader {
public:
    MsgpackReader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

    std::optional<Value> read() {
        Value root;
        bool root_set = false;
        for (;;) {
            if (!stack_.empty() && stack_.back().left == 0) {
                stack_.pop_back();
                if (stack_.empty()) break;
                continue;
            }
            std::string_view key;
            if (!stack_.empty() && stack_.back().is_map) {
                if (!read_key(key)) return std::nullopt;
            }
            Value item;
            std::size_t count = 0;
            int kind = 0;  // 0 scalar, 1 array, 2 map
            if (!read_item(item, count, kind)) return std::nullopt;
            // A container here sits at depth stack_.size() + 1.
            if (kind != 0 && stack_.size() >= static_cast<std::size_t>(MAX_VALUE_DEPTH)) return std::nullopt;

            Value* placed = nullptr;
            if (stack_.empty()) {
                root = std::move(item);
                root_set = true;
                placed = &root;
            } else {
                placed = place(std::move(item), key);
                --stack_.back().left;
            }
            if (kind != 0 && count > 0) {
                Frame f;
                f.target = placed;
                f.left = count;
                f.is_map = kind == 2;
                stack_.push_back(std::move(f));
            }
            if (stack_.empty()) break;
        }
        if (!root_set || p_ != end_) return std::nullopt;
        return root;
    }

private:
    struct Frame {
        Value* target = nullptr;
        std::size_t left = 0;
        bool is_map = false;
        // Keys are views into the input bytes, which outlive the decoding.
        std::vector<std::string_view> first_keys;
        std::unique_ptr<std::unordered_map<std::string_view, std::size_t>> index;
    };

    std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

    bool take(std::size_t n, const std::uint8_t*& out) {
        if (remaining() < n) return false;
        out = p_;
        p_ += n;
        return true;
    }

    bool read_be(std::size_t n, std::uint64_t& out) {
        const std::uint8_t* b = nullptr;
        if (!take(n, b)) return false;
        out = 0;
        for (std::size_t i = 0; i < n; ++i) out = (out << 8) | b[i];
        return true;
    }

    bool read_key(std::string_view& key) {
        if (remaining() == 0) return false;
        const std::uint8_t tag = *p_++;
        std::uint64_t len = 0;
        if ((tag & 0xe0) == 0xa0) {
            len = tag & 0x1f;
        } else if (tag == 0xd9 || tag == 0xda || tag == 0xdb) {
            if (!read_be(std::size_t{1} << (tag - 0xd9), len)) return false;
        } else {
            return false;  // only text keys map onto our values
        }
        const std::uint8_t* b = nullptr;
        if (len > remaining() || !take(static_cast<std::size_t>(len), b)) return false;
        key = std::string_view(reinterpret_cast<const char*>(b), static_cast<std::size_t>(len));
        return true;
    }

    // Reads one header (and the payload of a scalar). For arrays and maps only
    // the empty container is made; count tells how many children follow.
    bool read_item(Value& out, std::size_t& count, int& kind) {
        if (remaining() == 0) return false;
        const std::uint8_t tag = *p_++;
        std::uint64_t n = 0;
        if (tag <= 0x7f) {
            out = static_cast<std::uint64_t>(tag);
            return true;
        }
        if (tag >= 0xe0) {
            out = static_cast<std::int64_t>(static_cast<std::int8_t>(tag));
            return true;
        }
        if ((tag & 0xf0) == 0x80) return container(out, tag & 0x0f, 2, count, kind);
        if ((tag & 0xf0) == 0x90) return container(out, tag & 0x0f, 1, count, kind);
        if ((tag & 0xe0) == 0xa0) return string(out, tag & 0x1f);
        switch (tag) {
        case 0xc0: out = nullptr; return true;
        case 0xc2: out = false; return true;
        case 0xc3: out = true; return true;
        case 0xc4: case 0xc5: case 0xc6:
            if (!read_be(std::size_t{1} << (tag - 0xc4), n)) return false;
            return binary(out, n, false, 0);
        case 0xc7: case 0xc8: case 0xc9: {
            if (!read_be(std::size_t{1} << (tag - 0xc7), n)) return false;
            std::uint64_t sub = 0;
            if (!read_be(1, sub)) return false;
            return binary(out, n, true, static_cast<std::int8_t>(sub));
        }
        case 0xca: {
            std::uint64_t bits = 0;
            if (!read_be(4, bits)) return false;
            float f = 0;
            const auto b32 = static_cast<std::uint32_t>(bits);
            std::memcpy(&f, &b32, sizeof f);
            out = static_cast<double>(f);
            return true;
        }
        case 0xcb: {
            std::uint64_t bits = 0;
            if (!read_be(8, bits)) return false;
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            out = d;
            return true;
        }
        case 0xcc: case 0xcd: case 0xce: case 0xcf:
            if (!read_be(std::size_t{1} << (tag - 0xcc), n)) return false;
            out = n;
            return true;
        case 0xd0: case 0xd1: case 0xd2: case 0xd3: {
            const std::size_t width = std::size_t{1} << (tag - 0xd0);
            if (!read_be(width, n)) return false;
            // Sign-extend from the field's width.
            const unsigned shift = static_cast<unsigned>(64 - 8 * width);
            out = static_cast<std::int64_t>(n << shift) >> shift;
            return true;
        }
        case 0xd4: case 0xd5: case 0xd6: case 0xd7: case 0xd8: {
            std::uint64_t sub = 0;
            if (!read_be(1, sub)) return false;
            return binary(out, std::uint64_t{1} << (tag - 0xd4), true, static_cast<std::int8_t>(sub));
        }
        case 0xd9: case 0xda: case 0xdb:
            if (!read_be(std::size_t{1} << (tag - 0xd9), n)) return false;
            return string(out, n);
        case 0xdc: case 0xdd:
            if (!read_be(std::size_t{2} << (tag - 0xdc), n)) return false;
            return container(out, n, 1, count, kind);
        case 0xde: case 0xdf:
            if (!read_be(std::size_t{2} << (tag - 0xde), n)) return false;
            return container(out, n, 2, count, kind);
        default:
            return false;  // 0xc1 is reserved
        }
    }

    bool container(Value& out, std::uint64_t n, int k, std::size_t& count, int& kind) {
        // Every child takes at least one byte, every map entry two: a length
        // beyond that is a lie, refused before any memory is reserved.
        const std::uint64_t min_bytes = k == 2 ? n * 2 : n;
        if (n > remaining() || min_bytes > remaining()) return false;
        kind = k;
        count = static_cast<std::size_t>(n);
        if (k == 1) {
            out = Value::array();
            out.get_ref<Value::array_t&>().reserve(std::min(count, RESERVE_CAP));
        } else {
            out = Value::object();
            out.get_ref<Value::object_t&>().reserve(std::min(count, RESERVE_CAP));
        }
        return true;
    }

    bool string(Value& out, std::uint64_t n) {
        const std::uint8_t* b = nullptr;
        if (n > remaining() || !take(static_cast<std::size_t>(n), b)) return false;
        out = std::string(reinterpret_cast<const char*>(b), static_cast<std::size_t>(n));
        return true;
    }

    bool binary(Value& out, std::uint64_t n, bool has_subtype, std::int8_t subtype) {
        const std::uint8_t* b = nullptr;
        if (n > remaining() || !take(static_cast<std::size_t>(n), b)) return false;
        Value::binary_t::container_type bytes(b, b + n);
        out = has_subtype ? Value::binary(std::move(bytes), static_cast<std::uint8_t>(subtype))
                          : Value::binary(std::move(bytes));
        return true;
    }

    // Adds a decoded child to the open container and returns where it lives.
    // The pointer stays valid while the child is open: its parent gains no
    // further children (so its storage does not move) until the child is complete.
    Value* place(Value&& item, std::string_view key) {
        Frame& f = stack_.back();
        if (!f.is_map) {
            auto& arr = f.target->get_ref<Value::array_t&>();
            arr.push_back(std::move(item));
            return &arr.back();
        }
        auto& obj = f.target->get_ref<Value::object_t&>();
        std::size_t found = obj.size();
        if (f.index) {
            auto it = f.index->find(key);
            if (it != f.index->end()) found = it->second;
        } else {
            for (std::size_t i = 0; i < obj.size(); ++i) {
                if ((obj.begin() + static_cast<std::ptrdiff_t>(i))->first == key) {
                    found = i;
                    break;
                }
            }
        }
        if (found < obj.size()) {
            Value& slot = (obj.begin() + static_cast<std::ptrdiff_t>(found))->second;
            slot = std::move(item);
            return &slot;
        }
        obj.emplace_back(std::string(key), std::move(item));
        if (f.index) {
            f.index->emplace(key, obj.size() - 1);
        } else {
            f.first_keys.push_back(key);
            if (obj.size() > MAP_INDEX_FROM) {
                f.index = std::make_unique<std::unordered_map<std::string_view, std::size_t>>();
                for (std::size_t i = 0; i < f.first_keys.size(); ++i) f.index->emplace(f.first_keys[i], i);
                f.first_keys = {};
            }
        }
        return &obj.back().second;
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::vector<Frame> stack_;
};

// The deepest nesting of a JSON text, stopping early once past the limit.
// Brackets inside strings do not count.
bool json_depth_within(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::int64_t saturate_real(double d) {
    // 2^63 is exactly representable; everything at or past it saturates.
    constexpr double two63 = 9223372036854775808.0;
    if (d >= two63) return std::numeric_limits<std::int64_t>::max();
    if (d <= -two63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// Whole number of a numeric value (reals truncated, saturating); false for
// anything else, NaN included.
bool numeric_to_int(const Value& v, std::int64_t& out) {
    switch (v.type()) {
    case Value::value_t::number_integer:
        out = v.get<std::int64_t>();
        return true;
    case Value::value_t::number_unsigned: {
        const auto u = v.get<std::uint64_t>();
        out = u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                  ? std::numeric_limits<std::int64_t>::max()
                  : static_cast<std::int64_t>(u);
        return true;
    }
    case Value::value_t::number_float: {
        const double d = v.get<double>();
        if (std::isnan(d)) return false;
        out = saturate_real(d);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::vector<std::uint8_t> to_msgpack(const Value& v) {
    try {
        return Value::to_msgpack(v);
    } catch (...) {
        return {};
    }
}

std::optional<Value> from_msgpack(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) return std::nullopt;
    try {
        return MsgpackReader(data, size).read();
    } catch (...) {
        return std::nullopt;  // out of memory on a huge but honest input
    }
}

std::optional<Value> parse_json(std::string_view text) {
    if (!json_depth_within(text, MAX_VALUE_DEPTH)) return std::nullopt;
    try {
        Value v = Value::parse(text.begin(), text.end(), nullptr, false);
        if (v.is_discarded()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Value> read_json_file(const std::string& path) {
    std::string text;
    if (!read_file(path, text, JSON_FILE_CAP)) return std::nullopt;
    return parse_json(text);
}

Value vec2(double x, double y) { return Value::array({x, y}); }

Value vec2i(std::int64_t x, std::int64_t y) { return Value::array({x, y}); }

bool read_vec2(const Value& v, double& x, double& y) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    x = v[0].get<double>();
    y = v[1].get<double>();
    return true;
}

bool read_vec2i(const Value& v, std::int64_t& x, std::int64_t& y) {
    if (!v.is_array() || v.size() != 2) return false;
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (!numeric_to_int(v[0], a) || !numeric_to_int(v[1], b)) return false;
    x = a;
    y = b;
    return true;
}

std::int64_t value_int(const Value& v, std::int64_t def) {
    std::int64_t out = 0;
    return numeric_to_int(v, out) ? out : def;
}

double value_real(const Value& v, double def) { return v.is_number() ? v.get<double>() : def; }

std::string value_string(const Value& v, const std::string& def) {
    return v.is_string() ? v.get_ref<const std::string&>() : def;
}

std::string value_text(const Value& v, const std::string& def) {
    if (v.is_string()) return v.get_ref<const std::string&>();
    if (v.is_number() || v.is_boolean()) return v.dump();
    return def;
}

bool value_bool(const Value& v, bool def) { return v.is_boolean() ? v.get<bool>() : def; }

const Value& value_at(const Value& obj, const std::string& key) {
    static const Value null_value;
    if (!obj.is_object()) return null_value;
    const auto it = obj.find(key);
    return it == obj.end() ? null_value : *it;
}

}  // namespace stratum
