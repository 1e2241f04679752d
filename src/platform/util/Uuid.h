#pragma once
// UUIDs: random ones (version 4) for entities, and name-based ones
// (version 5, SHA-1) so that every peer derives the same id from a player name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stratum {

class Uuid {
public:
    // All zero (the nil UUID).
    Uuid() = default;
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // A fresh version-4 UUID from the operating system's random source.
    static Uuid random_v4();
    // The version-5 UUID of `name` (its bytes as given) under `name_space`.
    static Uuid name_based_v5(const Uuid& name_space, std::string_view name);
    // Reads the canonical 36-character form (either letter case); nothing
    // for any other text.
    static std::optional<Uuid> parse(std::string_view text);

    // Canonical lower-case form, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
    std::string to_string() const;
    int version() const { return bytes_[6] >> 4; }
    // True for the RFC 4122 variant (bits 10xx in byte 8).
    bool is_rfc4122_variant() const { return (bytes_[8] & 0xC0) == 0x80; }
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    friend bool operator==(const Uuid&, const Uuid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

// The namespace under which player names become ids. It was generated once
// at random for this game and must never change: every saved entity list and
// every peer relies on the ids it gives.
inline constexpr std::string_view PLAYER_UUID_NAMESPACE = "cc80fd84-a67e-49e5-ba97-c43f92801322";

// Texts of the two kinds the game stores and sends.
std::string random_uuid_v4();
std::string uuid_v5(const Uuid& name_space, std::string_view name);
// The player's id: the version-5 UUID of the name's exact bytes (no case
// folding) under PLAYER_UUID_NAMESPACE.
std::string player_uuid(std::string_view player_name);

}  // namespace stratum
