#include "platform/io/ConfigFile.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "stratum_build_config.h"

namespace stratum {

namespace {

constexpr std::size_t CONFIG_FILE_CAP = 64u << 20;

// Encrypted form: magic, version, nonce, ciphertext, tag. The magic and the
// version are authenticated too, so a changed header fails like a changed body.
constexpr char MAGIC[4] = {'S', 'C', 'F', 'G'};
constexpr unsigned char FORMAT_VERSION = 1;
constexpr std::size_t HEADER_SIZE = sizeof MAGIC + 1;
constexpr std::size_t NONCE_SIZE = 12;
constexpr std::size_t TAG_SIZE = 16;
constexpr std::size_t KEY_SIZE = 32;
// The key is derived once per pass phrase and kept, so the cost is paid once
// per run however many chunk files are read and written.
constexpr int KDF_ITERATIONS = 100000;
constexpr unsigned char KDF_SALT[] = "stratum config file key v1";
constexpr std::size_t KEY_CACHE_LIMIT = 64;

using Key = std::array<unsigned char, KEY_SIZE>;

bool derive_key(const std::string& pass_phrase, Key& key) {
    static std::mutex mutex;
    static std::unordered_map<std::string, Key> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = cache.find(pass_phrase); it != cache.end()) {
        key = it->second;
        return true;
    }
    if (pass_phrase.size() > static_cast<std::size_t>(INT_MAX)) return false;
    if (PKCS5_PBKDF2_HMAC(pass_phrase.data(), static_cast<int>(pass_phrase.size()), KDF_SALT,
                          static_cast<int>(sizeof KDF_SALT - 1), KDF_ITERATIONS, EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1) {
        return false;
    }
    if (cache.size() >= KEY_CACHE_LIMIT) cache.clear();
    cache.emplace(pass_phrase, key);
    return true;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

void header(unsigned char* out) {
    std::memcpy(out, MAGIC, sizeof MAGIC);
    out[sizeof MAGIC] = FORMAT_VERSION;
}

bool encrypt(const Key& key, const std::vector<std::uint8_t>& plain, std::string& out) {
    if (plain.size() > CONFIG_FILE_CAP) return false;
    out.assign(HEADER_SIZE + NONCE_SIZE + plain.size() + TAG_SIZE, '\0');
    auto* base = reinterpret_cast<unsigned char*>(out.data());
    header(base);
    unsigned char* nonce = base + HEADER_SIZE;
    unsigned char* body = nonce + NONCE_SIZE;
    if (RAND_bytes(nonce, static_cast<int>(NONCE_SIZE)) != 1) return false;

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NONCE_SIZE), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, base, static_cast<int>(HEADER_SIZE)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), body, &len, plain.data(), static_cast<int>(plain.size())) != 1) {
        return false;
    }
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), body + len, &tail) != 1 ||
        static_cast<std::size_t>(len + tail) != plain.size() ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_SIZE), body + plain.size()) != 1) {
        return false;
    }
    return true;
}

bool decrypt(const Key& key, const std::string& file, std::vector<std::uint8_t>& plain) {
    if (file.size() < HEADER_SIZE + NONCE_SIZE + TAG_SIZE) return false;
    const auto* base = reinterpret_cast<const unsigned char*>(file.data());
    unsigned char expected[HEADER_SIZE];
    header(expected);
    if (std::memcmp(base, expected, HEADER_SIZE) != 0) return false;
    const unsigned char* nonce = base + HEADER_SIZE;
    const unsigned char* body = nonce + NONCE_SIZE;
    const std::size_t body_size = file.size() - HEADER_SIZE - NONCE_SIZE - TAG_SIZE;
    // The tag is handed over as writable memory by the library's interface.
    unsigned char tag[TAG_SIZE];
    std::memcpy(tag, body + body_size, TAG_SIZE);

    plain.assign(body_size, 0);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NONCE_SIZE), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, base, static_cast<int>(HEADER_SIZE)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body, static_cast<int>(body_size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_SIZE), tag) != 1) {
        plain.clear();
        return false;
    }
    int tail = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + len, &tail) != 1) {
        plain.clear();  // not authentic: nothing of it is used
        return false;
    }
    return true;
}

// ---- plain text form -------------------------------------------------------

std::string dump_json(const Value& v) { return v.dump(-1, ' ', false, Value::error_handler_t::replace); }

// A section name or key written as it is, when it can neither end the line's
// token early nor be taken for another kind of line; anything else is written
// as a quoted JSON text.
bool is_plain_token(const std::string& s) {
    if (s.empty()) return false;
    const char first = s.front();
    const char last = s.back();
    if (first == '"' || first == '#' || first == ';' || first == '[') return false;
    if (first == ' ' || first == '\t' || last == ' ' || last == '\t') return false;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || c == '=' || c == '[' || c == ']' || c == '"' || c == '\\') return false;
    }
    return true;
}

// A name that cannot be written as it is: quoted like a JSON text, but every
// byte from 0x80 up is kept as it is, so a name that is no valid UTF-8 reads
// back byte for byte and two such names never become one.
std::string quote_name(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(ch)));
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::string token(const std::string& s) { return is_plain_token(s) ? s : quote_name(s); }

std::string_view trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

bool read_hex4(std::string_view s, std::size_t at, unsigned& out) {
    if (at + 4 > s.size()) return false;
    out = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
        const char c = s[k];
        unsigned d = 0;
        if (c >= '0' && c <= '9') {
            d = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        out = out * 16 + d;
    }
    return true;
}

// Reads a quoted name (the form quote_name writes, which is JSON's for valid
// UTF-8) at the start of s; rest is what follows it. Other bytes are kept as
// they are; a broken escape or a missing closing quote fails.
bool read_quoted(std::string_view s, std::string& out, std::string_view& rest) {
    if (s.empty() || s.front() != '"') return false;
    out.clear();
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '"') {
            rest = s.substr(i + 1);
            return true;
        }
        if (ch != '\\') {
            out += ch;
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = 0;
                if (!read_hex4(s, i + 1, cp)) return false;
                i += 4;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a second half alone
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    if (i + 2 >= s.size() || s[i + 1] != '\\' || s[i + 2] != 'u' || !read_hex4(s, i + 3, low) ||
                        low < 0xDC00 || low > 0xDFFF) {
                        return false;
                    }
                    i += 6;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(out, cp);
                break;
            }
            default: return false;
        }
    }
    return false;
}

// Builds sections while reading, with hash indexes so that a long file with
// many keys (or repeated ones) reads in linear time.
class PlainBuilder {
public:
    explicit PlainBuilder(Value& data) : sections_(data.get_ref<Value::object_t&>()) {}

    void open_section(const std::string& name) {
        const auto it = section_index_.find(name);
        if (it != section_index_.end()) {
            current_ = it->second;
            return;
        }
        current_ = sections_.size();
        sections_.emplace_back(name, Value::object());
        section_index_.emplace(name, current_);
        key_index_.emplace_back();
    }

    void close_section() { current_ = NONE; }

    void set(const std::string& key, Value&& v) {
        if (current_ == NONE) return;
        auto& keys = (sections_.begin() + static_cast<std::ptrdiff_t>(current_))->second.get_ref<Value::object_t&>();
        auto& index = key_index_[current_];
        const auto it = index.find(key);
        if (it != index.end()) {
            (keys.begin() + static_cast<std::ptrdiff_t>(it->second))->second = std::move(v);
            return;
        }
        index.emplace(key, keys.size());
        keys.emplace_back(key, std::move(v));
    }

private:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    Value::object_t& sections_;
    std::unordered_map<std::string, std::size_t> section_index_;
    std::vector<std::unordered_map<std::string, std::size_t>> key_index_;
    std::size_t current_ = NONE;
};

// False when a line is neither blank, a comment, a section heading nor a key
// line inside a section: such a file is something else (or damaged), and
// taking what little of it parses would lose the rest at the next write.
bool parse_plain(std::string_view text, Value& data) {
    PlainBuilder builder(data);
    bool in_section = false;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a BOM from some editors
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;

        if (line.front() == '[') {
            std::string name;
            std::string_view inner = trim(line.substr(1));
            std::string_view rest;
            if (!inner.empty() && inner.front() == '"') {
                if (!read_quoted(inner, name, rest) || trim(rest) != "]") return false;
            } else {
                if (line.size() < 2 || line.back() != ']') return false;
                name = std::string(trim(line.substr(1, line.size() - 2)));
            }
            builder.open_section(name);
            in_section = true;
            continue;
        }
        if (!in_section) return false;

        std::string key;
        std::string_view value_text;
        if (line.front() == '"') {
            std::string_view rest;
            if (!read_quoted(line, key, rest)) return false;
            rest = trim(rest);
            if (rest.empty() || rest.front() != '=') return false;
            value_text = rest.substr(1);
        } else {
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) return false;
            const std::string_view k = trim(line.substr(0, eq));
            if (k.empty()) return false;
            key = std::string(k);
            value_text = line.substr(eq + 1);
        }
        // A value is text: bytes that are no UTF-8 (a name typed in another
        // encoding) are replaced before reading it, so "J\xF6rg" in quotes
        // is still a quoted text. Names are kept byte for byte.
        const std::string value = replace_invalid_utf8(trim(value_text));
        // What reads as JSON keeps its kind; anything else (language=en) is a text.
        auto parsed = parse_json(value);
        builder.set(key, parsed ? std::move(*parsed) : Value(value));
    }
    return true;
}

bool is_object_of_objects(const Value& v) {
    if (!v.is_object()) return false;
    for (const auto& section : v.items()) {
        if (!section.value().is_object()) return false;
    }
    return true;
}

}  // namespace

ConfigFile::LoadResult ConfigFile::load(const std::string& path) {
    clear();
    if (!file_exists(path)) return dir_exists(path) ? LoadResult::unreadable : LoadResult::missing;
    std::string text;
    if (!read_file(path, text, CONFIG_FILE_CAP)) return LoadResult::unreadable;
    // Plain configuration is text: NUL bytes or our encrypted header mean
    // this is some other file.
    if (text.find('\0') != std::string::npos ||
        (text.size() >= sizeof MAGIC && std::memcmp(text.data(), MAGIC, sizeof MAGIC) == 0)) {
        return LoadResult::unreadable;
    }
    try {
        if (!parse_plain(text, data_)) {
            clear();
            return LoadResult::unreadable;
        }
    } catch (...) {
        clear();
        return LoadResult::unreadable;
    }
    return LoadResult::ok;
}

bool ConfigFile::save(const std::string& path) const {
    std::string out;
    try {
        bool first = true;
        for (const auto& section : data_.items()) {
            if (!first) out += '\n';
            first = false;
            out += '[';
            out += token(section.key());
            out += "]\n";
            for (const auto& entry : section.value().items()) {
                out += token(entry.key());
                out += '=';
                // A text is written with its bad bytes replaced the way the
                // reader replaces them, so what is written reads back the same.
                const Value& v = entry.value();
                out += v.is_string() ? dump_json(Value(replace_invalid_utf8(v.get_ref<const std::string&>())))
                                     : dump_json(v);
                out += '\n';
            }
        }
    } catch (...) {
        return false;
    }
    return write_file_atomic(path, out);
}

ConfigFile::LoadResult ConfigFile::load_encrypted(const std::string& path, const std::string& pass_phrase) {
    clear();
    if (!file_exists(path)) return dir_exists(path) ? LoadResult::unreadable : LoadResult::missing;
    std::string file;
    if (!read_file(path, file, CONFIG_FILE_CAP)) return LoadResult::unreadable;
    return load_encrypted_bytes(file, pass_phrase);
}

ConfigFile::LoadResult ConfigFile::load_encrypted_bytes(const std::string& file, const std::string& pass_phrase) {
    clear();
    Key key{};
    std::vector<std::uint8_t> plain;
    if (file.size() > CONFIG_FILE_CAP || !derive_key(pass_phrase, key) || !decrypt(key, file, plain)) {
        return LoadResult::unreadable;
    }
    // Authentic only means it was written with this pass phrase: still decode
    // with the defensive reader and check the shape.
    auto v = from_msgpack(plain.data(), plain.size());
    if (!v || !is_object_of_objects(*v)) return LoadResult::unreadable;
    data_ = std::move(*v);
    return LoadResult::ok;
}

bool ConfigFile::encode_encrypted(const std::string& pass_phrase, std::string& out) const {
    Key key{};
    if (!derive_key(pass_phrase, key)) return false;
    const std::vector<std::uint8_t> plain = to_msgpack(data_);
    if (plain.empty()) return false;
    return encrypt(key, plain, out);
}

bool ConfigFile::save_encrypted(const std::string& path, const std::string& pass_phrase) const {
    std::string file;
    return encode_encrypted(pass_phrase, file) && write_file_atomic(path, file);
}

bool ConfigFile::has_section(const std::string& section) const { return data_.contains(section); }

bool ConfigFile::has_section_key(const std::string& section, const std::string& key) const {
    const auto it = data_.find(section);
    return it != data_.end() && it->contains(key);
}

Value ConfigFile::get_value(const std::string& section, const std::string& key, const Value& def) const {
    const auto it = data_.find(section);
    if (it == data_.end()) return def;
    const auto kt = it->find(key);
    return kt == it->end() ? def : *kt;
}

void ConfigFile::set_value(const std::string& section, const std::string& key, const Value& value) {
    Value& sec = data_[section];
    if (!sec.is_object()) sec = Value::object();
    sec[key] = value;
}

void ConfigFile::erase_section(const std::string& section) { data_.erase(section); }

void ConfigFile::erase_section_key(const std::string& section, const std::string& key) {
    const auto it = data_.find(section);
    if (it != data_.end()) it->erase(key);
}

std::vector<std::string> ConfigFile::get_sections() const {
    std::vector<std::string> out;
    out.reserve(data_.size());
    for (const auto& section : data_.items()) out.push_back(section.key());
    return out;
}

std::vector<std::string> ConfigFile::get_section_keys(const std::string& section) const {
    std::vector<std::string> out;
    const auto it = data_.find(section);
    if (it == data_.end()) return out;
    out.reserve(it->size());
    for (const auto& entry : it->items()) out.push_back(entry.key());
    return out;
}

void ConfigFile::clear() { data_ = Value::object(); }

const std::string& config_password() {
    static const std::string password = [] {
        const char* env = std::getenv("STRATUM_CONFIG_PASSWORD");
        return (env != nullptr && *env != '\0') ? std::string(env) : std::string(STRATUM_DEFAULT_CONFIG_PASSWORD);
    }();
    return password;
}

}  // namespace stratum
