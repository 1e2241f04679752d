#pragma once
// The game's one dynamic value: insertion-ordered JSON (objects keep file order,
// whole numbers and reals stay apart). Vectors are two-element arrays.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace stratum {

using Value = nlohmann::ordered_json;

// Deepest nesting of arrays and maps that the decoders accept; deeper input is
// refused so that later recursive walks (dump, compare, encode) stay on the stack.
inline constexpr int MAX_VALUE_DEPTH = 512;

// MessagePack for the wire. Decoding never throws: malformed bytes, nesting deeper
// than MAX_VALUE_DEPTH, non-text map keys and trailing bytes give nullopt. A key
// that repeats in one map keeps its first place and takes its last value.
std::vector<std::uint8_t> to_msgpack(const Value& v);
std::optional<Value> from_msgpack(const std::uint8_t* data, std::size_t size);

// JSON texts and files, keeping key order. Failures (including nesting deeper than
// MAX_VALUE_DEPTH and files over 64 MiB) give nullopt, never throw.
std::optional<Value> parse_json(std::string_view text);
std::optional<Value> read_json_file(const std::string& path);

// Vectors as two-element arrays.
Value vec2(double x, double y);
Value vec2i(std::int64_t x, std::int64_t y);
// Reads a two-element numeric array; false (and out untouched) otherwise.
bool read_vec2(const Value& v, double& x, double& y);
bool read_vec2i(const Value& v, std::int64_t& x, std::int64_t& y);

// Lookups that return the default on a miss or on a value of another kind.
std::int64_t value_int(const Value& v, std::int64_t def = 0);     // reals truncate, saturating
double value_real(const Value& v, double def = 0.0);              // whole numbers widen
std::string value_string(const Value& v, const std::string& def = "");
// A text, or the JSON text of a whole number, real or bool (5 -> "5", true -> "true");
// def for null, arrays, maps and binary. For settings kept as text that a person
// may have written without quotes.
std::string value_text(const Value& v, const std::string& def = "");
bool value_bool(const Value& v, bool def = false);
const Value& value_at(const Value& obj, const std::string& key);  // null Value on a miss

}  // namespace stratum
