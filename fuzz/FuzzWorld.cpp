/*
 * Gives the fuzz targets a ready game state and turns raw input into files that the encrypted
 * reader accepts. The static data of one process is set up at the first use of world() and shared
 * by every later input. An input goes through seal() and write_bytes() to reach a reader, and
 * payload_of() goes the other way to make seeds from saved files.
 */
#include "FuzzWorld.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "world/RunState.h"

namespace stratum::fuzz {

namespace {

// The on-disk form of encrypted files: "SCFG", version 1, a 12-byte nonce,
// AES-256-GCM with the header as associated data, the 16-byte tag; the key
// from PBKDF2-HMAC-SHA256 with the fixed salt.
const std::array<unsigned char, 32>& world_key() {
    // Kept for the whole process: the 100000 PBKDF2 rounds are paid for once, not for each input.
    // The salt's length leaves out the literal's closing zero byte.
    static const std::array<unsigned char, 32> key = [] {
        static const unsigned char salt[] = "stratum config file key v1";
        std::array<unsigned char, 32> k{};
        const std::string& pass = config_password();
        PKCS5_PBKDF2_HMAC(pass.data(), static_cast<int>(pass.size()), salt, sizeof salt - 1, 100000, EVP_sha256(), 32,
                          k.data());
        return k;
    }();
    return key;
}

struct TempWorld {
    std::string root;
    // In memory where the system has it: the readers' files are written for
    // every input.
    TempWorld() {
        // mkdtemp overwrites the X's in place, so the templates are writable arrays, and root
        // copies the result before they go out of scope.
        char in_memory[] = "/dev/shm/stratum-fuzz-XXXXXX";
        char on_disk[] = "/tmp/stratum-fuzz-XXXXXX";
        const char* made = mkdtemp(in_memory);
        if (made == nullptr) made = mkdtemp(on_disk);
        if (made == nullptr) std::abort();
        root = made;
    }
    ~TempWorld() {
        std::error_code ec;
        // The error_code overload reports a failure without a filesystem exception, which would
        // end the process if it left a destructor.
        std::filesystem::remove_all(root, ec);
    }
};

}  // namespace

StaticLoad& world() {
    // The folder comes first because the setup below reads its root. Both statics are initialised
    // once, so later calls just return the same instance.
    static TempWorld folder;
    static StaticLoad& sl = [] () -> StaticLoad& {
        StaticLoad& s = StaticLoad::instance();
        set_data_dir_override(folder.root);
        s.console = [](const std::string&) {};
        s.load_data_tables(asset_path("Data"));
        s.run().select_world = "fuzz";
        // Has to run before region_path and player_path are used below.
        s.run().update_select_world_path();
        make_dirs(s.run().region_path);
        make_dirs(s.run().player_path);
        return s;
    }();
    return sl;
}

// Truncation keeps the tail of a longer earlier input out of the file. The stream closes on
// return, so a reader that opens the path next sees all the bytes.
void write_bytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string seal(std::string_view payload) {
    std::string out = "SCFG";
    out.push_back('\x01');
    unsigned char nonce[12];
    RAND_bytes(nonce, sizeof nonce);
    out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    // Room for the ciphertext, which in GCM is as long as the payload, and the 16-byte tag. A
    // 10-byte payload gives 5 + 12 + 26 = 43 bytes in all.
    std::string body(payload.size() + 16, '\0');
    auto* b = reinterpret_cast<unsigned char*>(body.data());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int tail = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, world_key().data(), nonce);
    // A null output buffer marks these 5 bytes, magic and version, as associated data; they must
    // go in before the payload.
    EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(out.data()), 5);
    EVP_EncryptUpdate(ctx, b, &len, reinterpret_cast<const unsigned char*>(payload.data()),
                      static_cast<int>(payload.size()));
    EVP_EncryptFinal_ex(ctx, b + len, &tail);
    // The tag exists only after the final step.
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, b + payload.size());
    EVP_CIPHER_CTX_free(ctx);
    return out + body;
}

std::string payload_of(const std::string& path) {
    ConfigFile file;
    if (file.load_encrypted(path, config_password()) != ConfigFile::LoadResult::ok) return {};
    // Encodes the parsed data again, so the result is an equivalent MessagePack form and not
    // necessarily the file's own bytes.
    const auto bytes = to_msgpack(file.data());
    return std::string(bytes.begin(), bytes.end());
}

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace stratum::fuzz
