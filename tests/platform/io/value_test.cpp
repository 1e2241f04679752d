/*
 * Checks the binary and JSON readers for Value and the lenient lookups that pull plain numbers,
 * texts and vectors out of one. The encoding tests build a value, pass it through to_msgpack and
 * decode, and compare the result with same, which is stricter than the library's own equality. Bad
 * input is expected to come back as an empty optional, and a lookup on the wrong kind as the
 * caller's default. Both readers are held to the same nesting limit, MAX_VALUE_DEPTH. The tests
 * share no mutable state, so they can run in any order.
 */
#include "platform/io/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace stratum {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr auto I64_MAX = std::numeric_limits<std::int64_t>::max();
constexpr auto I64_MIN = std::numeric_limits<std::int64_t>::min();
constexpr auto U64_MAX = std::numeric_limits<std::uint64_t>::max();

// Every kind the game stores, at the sizes where the encoding changes form.
Value every_kind() {
    Value v = Value::object();
    v["null"] = nullptr;
    v["yes"] = true;
    v["no"] = false;
    v["small"] = 7;
    // From -32 to -1 a number fits in the tag byte itself; -200 on the next line is also below
    // -128, so it needs a 16-bit form.
    v["negative_fix"] = -5;
    v["negative"] = -200;
    // 40000 is above 32767, so it fits sixteen bits only when unsigned.
    v["i16"] = 40000;
    v["i64_min"] = I64_MIN;
    v["u64_max"] = U64_MAX;
    v["one_point_zero"] = 1.0;
    v["tenth"] = 0.1;
    v["tiny"] = -2.5e-300;
    v["text"] = "a=b\n[c]\t\"q\" \\ 水 ünï 🎮";
    v["empty_text"] = "";
    // Past 65535 bytes a text needs the form with a 32-bit length; the 70000 elements of big_list
    // do the same for arrays.
    v["long_text"] = std::string(70000, 'x');
    v["pos"] = vec2i(-3, 15);
    v["grid"] = Value::array();
    // A short array holds at most 15 elements in its tag byte, so 16 rows of 16 are the first size
    // that needs a separate 16-bit count.
    for (int r = 0; r < 16; ++r) {
        Value row = Value::array();
        for (int c = 0; c < 16; ++c) row.push_back(r * 16 + c);
        v["grid"].push_back(row);
    }
    v["big_list"] = Value::array();
    for (int i = 0; i < 70000; ++i) v["big_list"].push_back(i % 3);
    // "z" stands before "a" on purpose: a container that sorted its keys would swap them, and same
    // would report it.
    v["nested"] = {{"z", {{"deeper", Value::array({1, "two", 3.5, nullptr})}}}, {"a", Value::object()}};
    v["empty_list"] = Value::array();
    v["bytes"] = Value::binary({1, 2, 3, 255});
    v["bytes_sub"] = Value::binary({9, 8}, 42);
    return v;
}

// Strict comparison: kinds must match too (1.0 is no whole number), and keys
// must come in the same order. Whole numbers compare by value whether they
// are held signed or unsigned.
::testing::AssertionResult same(const Value& a, const Value& b, const std::string& at = "$") {
    // Walks both values in step and stops at the first difference. The path grows with each level,
    // so a failure deep inside reads like "$.nested.z.deeper[2]".
    auto kind = [](const Value& v) {
        // is_number_integer is true for signed and unsigned storage alike, so both fold into one
        // kind, while reals keep their own.
        return v.is_number_integer() ? Value::value_t::number_integer : v.type();
    };
    if (kind(a) != kind(b)) return ::testing::AssertionFailure() << at << ": kind differs: " << a.type_name() << " vs " << b.type_name();
    if (a.is_object()) {
        // Equal sizes must be settled first, because the loop below tests only ia against its end
        // and would otherwise run ib past its own.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": size differs";
        auto ia = a.begin();
        auto ib = b.begin();
        for (; ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": key " << ia.key() << " vs " << ib.key();
            auto r = same(*ia, *ib, at + "." + ia.key());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": size differs";
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto r = same(a[i], b[i], at + "[" + std::to_string(i) + "]");
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        // NaN never equals itself, so two NaNs have to be accepted before the ordinary comparison.
        if (std::isnan(x) && std::isnan(y)) return ::testing::AssertionSuccess();
        // 0.0 == -0.0 holds, so the sign bit is compared as well to catch a lost minus sign.
        if (x != y || std::signbit(x) != std::signbit(y)) return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

std::optional<Value> decode(const Bytes& b) { return from_msgpack(b.data(), b.size()); }

Bytes nested_arrays(int depth) {
    // Depth 2 gives 0x91 0x91 0xc0, which is [[null]]: the depth counts the arrays and not the
    // null inside.
    Bytes b(static_cast<std::size_t>(depth), 0x91);  // arrays of one element
    b.push_back(0xc0);
    return b;
}

TEST(Msgpack, RoundTripKeepsEveryKindAndOrder) {
    const Value v = every_kind();
    const auto back = decode(to_msgpack(v));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(same(v, *back));
    EXPECT_EQ(back->at("bytes_sub").get_binary().subtype(), 42);
    // A missing subtype must stay missing, which is not the same as a subtype of 0.
    EXPECT_FALSE(back->at("bytes").get_binary().has_subtype());
}

TEST(Msgpack, AgreesWithReferenceDecoderOnWellFormedInput) {
    // Maps past the size where the decoder starts indexing its keys, and
    // numbers in each width, signed and not.
    Value wide = Value::object();
    for (int i = 0; i < 40; ++i) wide["k" + std::to_string(i)] = i * 1000003;
    // The single numbers sit just past the edge of a narrower form: -33 leaves the tag byte, -129
    // leaves 8 bits, -32769 leaves 16 and -2147483649 leaves 32.
    const std::vector<Value> cases = {every_kind(), wide, Value(-1), Value(-33), Value(-129), Value(-32769),
                                      Value(-2147483649LL), Value(255), Value(65536), Value(4294967296ULL),
                                      Value(0.5), Value::array()};
    for (const Value& v : cases) {
        const Bytes b = to_msgpack(v);
        const auto ours = decode(b);
        // The dump is cut to 80 characters because every_kind holds a text and a list of 70000
        // entries.
        ASSERT_TRUE(ours.has_value()) << v.dump().substr(0, 80);
        EXPECT_TRUE(same(Value::from_msgpack(b), *ours));
    }
    // Signed encodings of non-negative numbers, which our encoder never emits.
    EXPECT_EQ(value_int(decode({0xd0, 0x05}).value()), 5);
    // Payloads are big-endian two's complement, so 0xff 0xfe is 0xfffe, or -2.
    EXPECT_EQ(value_int(decode({0xd1, 0xff, 0xfe}).value()), -2);
    EXPECT_EQ(value_int(decode({0xd2, 0x80, 0, 0, 0}).value()), -2147483648LL);
    EXPECT_EQ(value_int(decode({0xd3, 0x80, 0, 0, 0, 0, 0, 0, 0}).value()), I64_MIN);
}

TEST(Msgpack, RepeatedKeysKeepFirstPlaceAndLastValue) {
    // {"a":1,"b":2,"a":3}
    const auto small = decode({0x83, 0xa1, 'a', 0x01, 0xa1, 'b', 0x02, 0xa1, 'a', 0x03});
    ASSERT_TRUE(small.has_value());
    // The header announces three entries but two remain: "a" keeps its place ahead of "b" and
    // takes the later value 3.
    EXPECT_TRUE(same(*small, Value({{"a", 3}, {"b", 2}})));

    // The same in a map large enough to be indexed: 20 keys, then key 3 again.
    Bytes b = {0xde, 0x00, 21};
    for (int i = 0; i < 20; ++i) {
        b.push_back(0xa2);
        b.push_back('k');
        b.push_back(static_cast<std::uint8_t>('A' + i));
        b.push_back(static_cast<std::uint8_t>(i));
    }
    // 'D' is 'A' + 3, so this repeats the fourth key, first stored with value 3, and now gives it
    // 0x7f, or 127. The header's count of 21 includes this repeat.
    b.insert(b.end(), {0xa2, 'k', 'D', 0x7f});
    const auto wide = decode(b);
    ASSERT_TRUE(wide.has_value());
    ASSERT_EQ(wide->size(), 20u);
    EXPECT_EQ(wide->begin().key(), "kA");
    EXPECT_EQ(wide->at("kD"), 127);
    EXPECT_EQ(std::next(wide->begin(), 3).key(), "kD");
}

TEST(Msgpack, MalformedInputGivesNothing) {
    // Several entries announce more than they carry. The map16 case claims three entries with
    // three bytes left, though an entry takes at least two, one for the key and one for the value.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"reserved tag", {0xc1}},
        {"trailing byte", {0xc0, 0xc0}},
        {"text cut short", {0xa5, 'a', 'b'}},
        {"str32 claims 4 GiB", {0xdb, 0xff, 0xff, 0xff, 0xff, 'a'}},
        {"array32 claims 4 G elements", {0xdd, 0xff, 0xff, 0xff, 0xff, 0xc0, 0xc0}},
        {"map16 claims more entries than bytes", {0xde, 0x00, 0x03, 0xa1, 'a', 0x01}},
        {"whole-number map key", {0x81, 0x01, 0x02}},
        {"array map key", {0x81, 0x90, 0x02}},
        {"map key without value", {0x81, 0xa1, 'a'}},
        {"float64 cut short", {0xcb, 0x3f, 0xf0}},
        {"ext8 cut short", {0xc7, 0x05, 0x01, 0x00}},
        {"too deep", nested_arrays(MAX_VALUE_DEPTH + 1)},
        {"far too deep", nested_arrays(200000)},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(decode(bytes).has_value()) << name;
    EXPECT_FALSE(from_msgpack(nullptr, 0).has_value());
    // Exactly MAX_VALUE_DEPTH arrays around a null still decode, which together with the "too
    // deep" case pins the limit from both sides.
    EXPECT_TRUE(decode(nested_arrays(MAX_VALUE_DEPTH)).has_value());

    // An empty container also counts as a level.
    Bytes empty_at_limit(static_cast<std::size_t>(MAX_VALUE_DEPTH), 0x91);
    empty_at_limit.push_back(0x90);
    EXPECT_FALSE(decode(empty_at_limit).has_value());
}

TEST(Msgpack, EveryCutOfAValidEncodingIsRefused) {
    const Bytes full = to_msgpack(Value({{"pos", vec2(1.5, -2.0)}, {"name", "Ünï"}, {"list", {1, 300, 70000, -9}}}));
    // The outer map states its entry count up front, so any shorter prefix, the empty one
    // included, lacks promised bytes.
    for (std::size_t n = 0; n < full.size(); ++n) {
        EXPECT_FALSE(decode(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n))).has_value()) << n;
    }
}

TEST(Msgpack, RandomAndMutatedBytesNeverCrash) {
    // The fixed seed makes the byte sequence the same on each run, so a failing round can be
    // reproduced.
    std::mt19937 rng(1234);
    const Bytes valid = to_msgpack(every_kind());
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes b;
        if (round % 2 == 0) {
            b.resize(rng() % 64);
            for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        } else {
            // The prefix is at most 599 bytes, well within an encoding that contains a 70000-byte
            // text, so the end iterator stays in range.
            b.assign(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(rng() % 600));
            // The emptiness test also protects the modulus below it, since a prefix of length 0
            // would mean dividing by zero.
            for (int k = 0; k < 4 && !b.empty(); ++k) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        }
        if (const auto v = decode(b)) {
            ++decoded;
            // Whatever decodes can be encoded and dumped again.
            EXPECT_FALSE(to_msgpack(*v).empty());
            (void)v->dump(-1, ' ', false, Value::error_handler_t::replace);
        }
    }
    EXPECT_GT(decoded, 0);  // the loop really reached the decoding paths
}

TEST(Json, ParsingKeepsOrderAndKinds) {
    const auto v = parse_json(R"({"z": 1, "a": 1.0, "m": [0.1, -0], "big": 18446744073709551615, "t": "水"})");
    ASSERT_TRUE(v.has_value());
    std::vector<std::string> keys;
    for (const auto& item : v->items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "big", "t"}));
    EXPECT_TRUE(v->at("z").is_number_integer());
    EXPECT_TRUE(v->at("a").is_number_float());
    // 18446744073709551615 does not fit a signed 64-bit number, so it must be held unsigned and
    // not rounded to a real.
    EXPECT_EQ(v->at("big").get<std::uint64_t>(), U64_MAX);
    EXPECT_EQ(v->at("t"), "水");
}

TEST(Json, MalformedOrTooDeepTextGivesNothing) {
    for (const char* text : {"", "{", "[1,]", "nul", "{\"a\" 1}", "\"\xff\"", "[1] 2", "{'a': 1}"}) {
        EXPECT_FALSE(parse_json(text).has_value()) << text;
    }
    // nest(3) is "[[[]]]", whose innermost empty array counts as a level, so n is the depth
    // itself.
    const auto nest = [](int n) { return std::string(static_cast<std::size_t>(n), '[') + std::string(static_cast<std::size_t>(n), ']'); };
    EXPECT_TRUE(parse_json(nest(MAX_VALUE_DEPTH)).has_value());
    EXPECT_FALSE(parse_json(nest(MAX_VALUE_DEPTH + 1)).has_value());
    EXPECT_FALSE(parse_json(nest(1000000)).has_value());
    // Brackets inside texts, escaped quotes included, are no nesting.
    const std::string in_text = "[\"\\\"" + std::string(2000, '[') + "\"]";
    // A depth count that took the escaped quote for the end of the text would see the 2000
    // brackets after it as nesting.
    EXPECT_TRUE(parse_json(in_text).has_value());
}

TEST(Json, FileReading) {
    test::TempDir dir;
    const std::string path = (dir / "data.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read. The three leading bytes are a UTF-8 byte order mark, which the reader has
    // to skip.
    std::ofstream(path) << "\xEF\xBB\xBF{\"b\": [1, 2], \"a\": \"x\"}";
    const auto v = read_json_file(path);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->begin().key(), "b");
    EXPECT_FALSE(read_json_file((dir / "missing.json").string()).has_value());
    // A path that names a directory gives nothing, just like a missing file.
    EXPECT_FALSE(read_json_file(dir.path().string()).has_value());
    std::ofstream(dir / "bad.json") << "{\"a\": ";
    EXPECT_FALSE(read_json_file((dir / "bad.json").string()).has_value());
}

TEST(Lookups, WholeNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Reals are cut toward zero, so -3.9 gives -3, and out-of-range numbers clamp to the nearest
    // limit. 9223372036854775808.0 is 2^63, one above I64_MAX. NaN and kinds that are not numbers
    // give the default, 42, which no other case expects.
    const std::vector<std::pair<Value, std::int64_t>> cases = {
        {Value(5), 5},          {Value(-5), -5},          {Value(3.9), 3},       {Value(-3.9), -3},
        {Value(1e300), I64_MAX}, {Value(-1e300), I64_MIN}, {Value(9223372036854775808.0), I64_MAX},
        {Value(U64_MAX), I64_MAX}, {Value(I64_MIN), I64_MIN}, {Value(nan), 42},  {Value("5"), 42},
        {Value(true), 42},      {Value(), 42},            {Value::array({1}), 42},
        {Value(std::numeric_limits<double>::infinity()), I64_MAX},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(value_int(v, 42), want) << v.dump();
}

TEST(Lookups, OtherKindsGiveTheDefault) {
    EXPECT_EQ(value_real(Value(3), -1.0), 3.0);
    EXPECT_EQ(value_real(Value(2.5), -1.0), 2.5);
    EXPECT_EQ(value_real(Value("2.5"), -1.0), -1.0);
    EXPECT_EQ(value_real(Value(true), -1.0), -1.0);
    EXPECT_EQ(value_string(Value("on"), "d"), "on");
    EXPECT_EQ(value_string(Value(1), "d"), "d");
    EXPECT_TRUE(value_bool(Value(true), false));
    // The default is the opposite of what a conversion of 0 would give, so the result shows that
    // numbers are not read as booleans.
    EXPECT_TRUE(value_bool(Value(0), true));
    EXPECT_TRUE(value_bool(Value("false"), true));

    // Unlike value_string, value_text also writes out numbers and booleans; null, arrays and
    // objects still give the default.
    const std::vector<std::pair<Value, std::string>> texts = {
        {Value("en"), "en"}, {Value(4), "4"},       {Value(-7), "-7"},       {Value(1.5), "1.5"},
        {Value(true), "true"}, {Value(), "d"},      {Value::array({1}), "d"}, {Value::object(), "d"},
    };
    for (const auto& [v, want] : texts) EXPECT_EQ(value_text(v, "d"), want) << v.dump();

    const Value obj = {{"a", 1}};
    EXPECT_EQ(value_at(obj, "a"), 1);
    EXPECT_TRUE(value_at(obj, "b").is_null());
    // Looking up a key in something that is not an object gives null, the same as an absent key.
    EXPECT_TRUE(value_at(Value::array({1}), "a").is_null());
}

TEST(Lookups, Vectors) {
    double x = 9;
    double y = 9;
    ASSERT_TRUE(read_vec2(vec2(1.5, -2), x, y));
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2.0);
    ASSERT_TRUE(read_vec2(Value::array({3, 4}), x, y));
    EXPECT_EQ(x, 3.0);
    // Whole arguments still become reals in vec2 and whole numbers in vec2i, so the kind depends
    // on the function and not on the value.
    EXPECT_TRUE(vec2(1, 2)[0].is_number_float());
    EXPECT_TRUE(vec2i(1, 2)[0].is_number_integer());

    std::int64_t a = 9;
    std::int64_t b = 9;
    ASSERT_TRUE(read_vec2i(Value::array({3.7, -3.7}), a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, -3);
    // Elements follow the same clamping as value_int: both the huge real and the unsigned maximum
    // end at I64_MAX.
    ASSERT_TRUE(read_vec2i(Value::array({1e300, U64_MAX}), a, b));
    EXPECT_EQ(a, I64_MAX);
    EXPECT_EQ(b, I64_MAX);

    const std::vector<Value> refused = {Value::array({1}), Value::array({1, 2, 3}), Value::array({"1", 2}),
                                        Value::array({true, 1}), Value({{"x", 1}, {"y", 2}}), Value(),
                                        Value::array({1, std::numeric_limits<double>::quiet_NaN()})};
    for (const Value& v : refused) {
        // Both outputs are reset so that a partial write would show. In {1, NaN} the first element
        // is readable, yet a must still be 9 afterwards.
        a = b = 9;
        EXPECT_FALSE(read_vec2i(v, a, b)) << v.dump();
        EXPECT_EQ(a, 9);
        EXPECT_EQ(b, 9);
    }
    for (std::size_t i = 0; i + 1 < refused.size(); ++i) {  // NaN is a real, so read_vec2 takes the last one
        x = y = 9;
        EXPECT_FALSE(read_vec2(refused[i], x, y)) << refused[i].dump();
        EXPECT_EQ(x, 9.0);
    }
}

}  // namespace
}  // namespace stratum
