#pragma once
// The game's one dynamic value: insertion-ordered JSON (objects keep file order,
// whole numbers and reals stay apart). Vectors are two-element arrays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stratum {

using Value = nlohmann::ordered_json;

// MessagePack for the wire. Decoding never throws: malformed bytes give nullopt.
std::vector<std::uint8_t> to_msgpack(const Value& v);
std::optional<Value> from_msgpack(const std::uint8_t* data, std::size_t size);

// JSON texts and files, keeping key order. Failures give nullopt, never throw.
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
bool value_bool(const Value& v, bool def = false);
const Value& value_at(const Value& obj, const std::string& key);  // null Value on a miss

}  // namespace stratum
