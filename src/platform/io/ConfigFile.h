#pragma once
// Configuration files with sections: section -> key -> Value, kept in order.
// Two forms on disk: plain text (configs.cfg, server.properties, ...) and
// encrypted with a pass phrase (world, chunk, player and server-entry files).
// Every save goes to a temporary file in the same folder, flushed and renamed
// into place; a failed save returns false and leaves the old file whole.
#include <string>
#include <vector>

#include "platform/io/Value.h"

namespace stratum {

class ConfigFile {
public:
    enum class LoadResult { ok, missing, unreadable };

    // Plain text: "[section]" lines and "key=value" lines; values are written so
    // that they read back exactly (texts, whole numbers, reals, bools, arrays, maps).
    // A value is written as compact JSON (texts quoted, reals with a point); a value
    // a person wrote that is no JSON reads as the raw text ("language=en"). A text
    // that is no valid UTF-8 is written, and read, with each bad byte replaced by
    // U+FFFD. Names that could break a line ('=', brackets, quotes, line breaks,
    // edge blanks, the empty name) are written quoted like JSON texts; names keep
    // every byte, valid UTF-8 or not, so no two names ever read back as one.
    // Blank lines and comment lines (# or ;) are skipped; any other line that is
    // no section heading or key line inside a section makes the file unreadable
    // (it is some other file, or damaged, and must not be rewritten from the
    // little of it that parses). Only the encrypted form keeps non-finite reals
    // (written as null here) and binary values.
    LoadResult load(const std::string& path);
    bool save(const std::string& path) const;

    // Encrypted (authenticated; a wrong pass phrase, a truncated or a tampered file
    // reads as unreadable and leaves this object empty). AES-256-GCM with a fresh
    // nonce per write over the MessagePack of the sections; the key is derived from
    // the pass phrase once per run. Loading replaces the content in both forms.
    LoadResult load_encrypted(const std::string& path, const std::string& pass_phrase);
    bool save_encrypted(const std::string& path, const std::string& pass_phrase) const;
    // The bytes save_encrypted would write, and the reading of such bytes
    // (a write still waiting in a FileWriter).
    bool encode_encrypted(const std::string& pass_phrase, std::string& out) const;
    LoadResult load_encrypted_bytes(const std::string& bytes, const std::string& pass_phrase);

    bool has_section(const std::string& section) const;
    bool has_section_key(const std::string& section, const std::string& key) const;
    // The stored value, or def when the section or key is missing.
    Value get_value(const std::string& section, const std::string& key, const Value& def = Value()) const;
    void set_value(const std::string& section, const std::string& key, const Value& value);
    void erase_section(const std::string& section);
    void erase_section_key(const std::string& section, const std::string& key);
    std::vector<std::string> get_sections() const;
    std::vector<std::string> get_section_keys(const std::string& section) const;
    void clear();

    const Value& data() const { return data_; }  // object of objects

private:
    Value data_ = Value::object();
};

// The pass phrase of world files: the environment variable STRATUM_CONFIG_PASSWORD
// when set, otherwise the build's default ("ZK5073862084" unless configured).
const std::string& config_password();

}  // namespace stratum
