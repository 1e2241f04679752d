#pragma once
// Clips and tracks found by stem under one folder of the asset tree:
// "Dig/stone1" is Dig/stone1.ogg, else .wav, else .mp3. Each component is
// matched exactly first, then ignoring ASCII case. Clips load once and are
// kept; a stem that names nothing (or tries to leave the folder) gives null.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stratum {

class AudioClip;
class AudioDevice;

class SoundLibrary {
public:
    SoundLibrary(std::shared_ptr<AudioDevice> device, std::string root);

    const std::string& root() const { return root_; }

    // The file of a stem, or "" when there is none.
    std::string resolve(std::string_view stem) const;
    // Loaded on first use, then cached (misses too).
    std::shared_ptr<AudioClip> clip(std::string_view stem);
    // Stems of the sound files directly in a folder, ascending byte order.
    std::vector<std::string> list(std::string_view folder_stem) const;

    // A stem stays inside the root: relative, no "." or ".." parts, no
    // backslashes or control characters.
    static bool is_safe_stem(std::string_view stem);

private:
    std::string find_path(std::string_view rel, bool last_is_file) const;

    std::shared_ptr<AudioDevice> device_;
    std::string root_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache_;
};

}  // namespace stratum
