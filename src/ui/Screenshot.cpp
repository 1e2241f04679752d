/*
 * Writes a picture as a PNG named after a given time and returns the bare file name, or nothing if
 * the picture is empty, the encoding fails or the write fails.
 */
#include "ui/Screenshot.h"

#include <cstdio>
#include <filesystem>

#include "platform/image/Png.h"
#include "platform/io/Files.h"

namespace stratum {

std::string Screenshot::base_name(const std::tm& t) {
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string Screenshot::free_file_name(const std::string& folder, const std::string& base) {
    std::error_code ec;
    std::string name = base + ".png";
    // The first clash gives "name (2).png". An error while looking counts as not existing, which
    // ends the search instead of throwing.
    for (int n = 2; std::filesystem::exists(std::filesystem::path(folder) / name, ec) && n < 10000; ++n)
        name = base + " (" + std::to_string(n) + ").png";
    return name;
}

std::optional<std::string> Screenshot::save(const Image& picture, const std::string& folder, const std::tm& t) {
    if (picture.empty()) return std::nullopt;
    std::error_code ec;
    // A failure here is not tested; it shows up when the write fails.
    std::filesystem::create_directories(folder, ec);
    const std::string name = free_file_name(folder, base_name(t));
    const std::string bytes = encode_png(picture);
    if (bytes.empty() || !write_file_atomic(folder + "/" + name, bytes)) return std::nullopt;
    return name;
}

std::tm Screenshot::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

}  // namespace stratum
