#pragma once
// Every picture of the game, from the data files' names: per resource pack
// the tile atlas, block, model-block and item pictures, spawn-egg layers, sky
// and default skin; once, the interface pictures. Same names in, same bytes
// out: nothing depends on time, the machine or the order of a folder.
#include <functional>
#include <string>
#include <vector>

#include "AssetNames.h"
#include "PackStyle.h"
#include "TextureFile.h"

namespace stratum {

class TextureGenerator {
public:
    // Atlas cells are 16 pixels, ten to a row: id n at cell ((n - 1) % 10, (n - 1) / 10).
    static constexpr int ATLAS_COLUMNS = 10, CELL = 16;

    explicit TextureGenerator(AssetNames names) : names_(std::move(names)) {}

    // The pictures whose paths start with `prefix` (all of them for ""),
    // sorted by path, each path once.
    std::vector<TextureFile> build(const std::string& prefix = {}) const;
    // Just the paths build() would make, without painting anything.
    std::vector<std::string> paths() const;

    struct WriteResult {
        int written = 0, unchanged = 0, failed = 0;
    };
    // Writes each picture under root as PNG, making folders as needed. A file
    // that already holds the same bytes is left alone (its time stamp too).
    static WriteResult write(const std::vector<TextureFile>& files, const std::string& root);

    static std::vector<PackStyle> packs() { return {PackStyle::old_look(), PackStyle::new_look()}; }
    // "GRASS_BLOCK" -> "grass_block": the file stem the game looks pictures up by.
    static std::string stem(const std::string& name);

private:
    struct Job {
        std::string path;
        std::function<Image()> make;
    };
    std::vector<Job> jobs() const;

    AssetNames names_;
};

}  // namespace stratum
