/*
 * Makes, reads and writes 16-byte UUIDs. Random ids start from fill_random and name-based ones
 * from a SHA-1 digest; both then have their version and variant bits overwritten. The text helpers
 * at the end build on these, and player ids always hash under one namespace that is parsed once
 * and kept.
 */
#include "platform/util/Uuid.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <random>

namespace stratum {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text groups hold 8, 4, 4, 4 and 12 digits, which puts the dashes at these offsets.
bool is_dash_position(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

void fill_random(std::array<std::uint8_t, 16>& bytes) {
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1) return;
    // libcrypto's generator could not be seeded; the kernel's is next best.
    std::random_device device;
    // Each draw gives 32 bits, so four draws fill the array, lowest byte first.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
}

const Uuid& player_namespace() {
    // Parsed on the first call only. The result is dereferenced without a check, so the constant
    // must stay in canonical 36-character form.
    static const Uuid ns = *Uuid::parse(PLAYER_UUID_NAMESPACE);
    return ns;
}

}  // namespace

Uuid Uuid::random_v4() {
    std::array<std::uint8_t, 16> bytes{};
    fill_random(bytes);
    // The high half of byte 6 holds the version and the top two bits of byte 8 the variant: AB
    // becomes 4B, and FF becomes BF. The other 122 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

Uuid Uuid::name_based_v5(const Uuid& name_space, std::string_view name) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digest_len = 0;
    std::array<std::uint8_t, 16> bytes{};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The namespace bytes must be hashed before the name, or every id would change. The chain
    // stops at the first step that fails, and the context is freed either way.
    const bool ok = ctx != nullptr && EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr) == 1 &&
                    EVP_DigestUpdate(ctx, name_space.bytes_.data(), name_space.bytes_.size()) == 1 &&
                    EVP_DigestUpdate(ctx, name.data(), name.size()) == 1 &&
                    EVP_DigestFinal_ex(ctx, digest, &digest_len) == 1 && digest_len >= bytes.size();
    EVP_MD_CTX_free(ctx);
    // SHA-1 is built into every libcrypto; should it ever be refused, the
    // nil UUID is returned rather than bytes of an unfinished digest.
    if (!ok) return Uuid();
    // SHA-1 gives 20 bytes; the first 16 are used and the rest dropped.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = digest[i];
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x50);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (is_dash_position(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = hex_value(text[i]);
        // All groups have an even number of digits, so pairs line up with the dashes and i + 1
        // never passes 35. The 32 digits fill the 16 bytes exactly.
        const int lo = is_dash_position(i + 1) ? -1 : hex_value(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[out++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::to_string() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Dashes follow 4, 6, 8 and 10 whole bytes, matching the offsets parse expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[bytes_[i] >> 4]);
        out.push_back(digits[bytes_[i] & 0x0F]);
    }
    return out;
}

std::string random_uuid_v4() { return Uuid::random_v4().to_string(); }

std::string uuid_v5(const Uuid& name_space, std::string_view name) {
    return Uuid::name_based_v5(name_space, name).to_string();
}

std::string player_uuid(std::string_view player_name) { return uuid_v5(player_namespace(), player_name); }

}  // namespace stratum
