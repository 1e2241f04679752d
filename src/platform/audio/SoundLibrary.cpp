/*
 * Turns stems into files under the root and loads them through the device. A stem is checked
 * first, then tried with each extension in turn, walking the folders part by part. clip()
 * remembers the outcome for each stem, while resolve() and list() read the disk on every call.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace stratum {

namespace {

constexpr std::string_view kExtensions[] = {".ogg", ".wav", ".mp3"};

// Folds only the letters A to Z; other bytes, such as those of accented letters in UTF-8, must
// match exactly.
bool iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Empty parts are kept: "a//b" gives "a", "", "b" and "a/" gives "a", "". is_safe_stem() relies on
// this to refuse doubled and trailing slashes. The views point into `s`, which must outlive them.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t slash = s.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? s.size() : slash;
        parts.push_back(s.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

bool is_sound_extension(std::string_view ext) {
    return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](std::string_view e) { return iequal(e, ext); });
}

}  // namespace

SoundLibrary::SoundLibrary(std::shared_ptr<AudioDevice> device, std::string root)
    : device_(std::move(device)), root_(std::move(root)) {}

bool SoundLibrary::is_safe_stem(std::string_view stem) {
    if (stem.empty() || stem.front() == '/') return false;
    for (char c : stem)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return false;
    for (std::string_view part : split(stem))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Walks the parts one folder at a time, so a case-folded match can never
// climb out of the root. The last part must be a file when last_is_file.
std::string SoundLibrary::find_path(std::string_view rel, bool last_is_file) const {
    fs::path at(root_);
    std::error_code ec;
    const auto parts = split(rel);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool want_file = last_is_file && i + 1 == parts.size();
        auto fits = [&](const fs::path& p) { return want_file ? fs::is_regular_file(p, ec) : fs::is_directory(p, ec); };
        fs::path exact = at / std::string(parts[i]);
        // An exact match is final. If a later part is missing below it, the walk does not come
        // back to try a sibling folder that differs in case.
        if (fits(exact)) {
            at = exact;
            continue;
        }
        bool found = false;
        // A folder that cannot be read ends the loop and counts as no match. When several names
        // differ only in case, the first one the directory yields wins, and that order is
        // unspecified.
        for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
            if (iequal(it->path().filename().string(), parts[i]) && fits(it->path())) {
                at = it->path();
                found = true;
                break;
            }
        }
        if (!found) return {};
    }
    return at.string();
}

std::string SoundLibrary::resolve(std::string_view stem) const {
    if (!is_safe_stem(stem)) return {};
    // The extension outranks the exactness of the match: for "stone1", a file STONE1.OGG is chosen
    // before stone1.wav.
    for (std::string_view ext : kExtensions) {
        std::string rel(stem);
        rel += ext;
        std::string p = find_path(rel, true);
        if (!p.empty()) return p;
    }
    return {};
}

std::shared_ptr<AudioClip> SoundLibrary::clip(std::string_view stem) {
    if (auto it = cache_.find(stem); it != cache_.end()) return it->second;
    std::shared_ptr<AudioClip> c;
    const std::string path = resolve(stem);
    if (!path.empty() && device_) c = device_->load_clip(path);
    // Misses are stored as null, so a file added later is not noticed by this library. The key is
    // the stem as spelled: "Dig/a" and "dig/a" get separate entries even when they name one file.
    cache_.emplace(std::string(stem), c);
    return c;
}

std::vector<std::string> SoundLibrary::list(std::string_view folder_stem) const {
    std::vector<std::string> out;
    if (!folder_stem.empty() && !is_safe_stem(folder_stem)) return out;
    fs::path dir(root_);
    if (!folder_stem.empty()) {
        const std::string found = find_path(folder_stem, false);
        if (found.empty()) return out;
        dir = found;
    }
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& p = it->path();
        if (!is_sound_extension(p.extension().string())) continue;
        std::string stem = p.stem().string();
        // Keeps the caller's spelling of the folder, so the result can be passed straight to
        // clip() or resolve().
        if (!folder_stem.empty()) stem = std::string(folder_stem) + "/" + stem;
        out.push_back(std::move(stem));
    }
    std::sort(out.begin(), out.end());
    // stone1.ogg and stone1.wav yield the same stem. std::unique drops only adjacent repeats, so
    // the sort has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace stratum
