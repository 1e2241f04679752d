/*
 * Lists the game's pictures as jobs, each a path with a function that makes the image, then runs
 * the jobs asked for and writes the results to disk. jobs() is the single source of the list, so
 * paths() and build() agree on names and order. Pack pictures are painted only when their job
 * runs, while the interface pictures are made as the list is put together. write() needs no
 * generator: it takes finished pictures and replaces only the files whose bytes differ.
 */
#include "TextureGenerator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "BlockArt.h"
#include "Canvas.h"
#include "GuiArt.h"
#include "ItemArt.h"
#include "SkinArt.h"
#include "SkyArt.h"
#include "platform/image/Png.h"

namespace stratum {
namespace {

// One pack's painters, with each block painted once however many files use it.
struct PackPainters {
    PackStyle style;
    BlockArt blocks;
    ItemArt items;
    SkyArt sky;
    SkinArt skin;
    std::map<std::string, Image> block_cache;

    PackPainters(const PackStyle& s, const AssetNames& names)
        : style(s), blocks(s), items(s, names.egg_colors()), sky(s), skin(s) {}

    // The reference stays valid while later blocks are added, because a std::map does not move its
    // entries. Jobs of one pack share this cache without a lock, so they have to run one after
    // another.
    const Image& block(const std::string& name) {
        auto it = block_cache.find(name);
        if (it == block_cache.end()) it = block_cache.emplace(name, blocks.paint(name)).first;
        return it->second;
    }
};

bool same_bytes(const std::filesystem::path& p, const std::string& bytes) {
    std::error_code ec;
    // A file that is missing or of another size is settled here, without reading it.
    if (std::filesystem::file_size(p, ec) != bytes.size() || ec) return false;
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return in.good() || in.eof() ? ss.str() == bytes : false;
}

}  // namespace

std::string TextureGenerator::stem(const std::string& name) {
    std::string s = name;
    // tolower takes only values an unsigned char can hold, or EOF, hence the cast for bytes above
    // 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<TextureGenerator::Job> TextureGenerator::jobs() const {
    std::vector<Job> out;
    for (const PackStyle& style : packs()) {
        auto p = std::make_shared<PackPainters>(style, names_);
        const std::string root = "ResourcePacks/" + style.name() + "/";
        // Each job holds a share of the pack's painters, which thus outlive this loop, but only a
        // plain pointer to the names. The generator must therefore live as long as its jobs.
        const AssetNames* names = &names_;

        out.push_back({"TileSets/" + style.name() + ".png", [p, names] {
                           // Rounds up to whole rows: a highest id of 25 gives 3. Ids count from
                           // 1, so id 11 lands in the first column of the second row.
                           const int rows = std::max(1, (names->max_block_id() + ATLAS_COLUMNS - 1) / ATLAS_COLUMNS);
                           Canvas cv(ATLAS_COLUMNS * CELL, rows * CELL);
                           for (const auto& [name, id] : names->blocks())
                               cv.draw(p->block(name), ((id - 1) % ATLAS_COLUMNS) * CELL, ((id - 1) / ATLAS_COLUMNS) * CELL, 1, false);
                           return cv.take();
                       }});
        for (const auto& block : names_.blocks()) {
            const auto& name = block.first;  // a plain name: clang 14 cannot capture a structured binding
            out.push_back({root + "Blocks/" + stem(name) + ".png", [p, name] { return p->block(name); }});
            out.push_back({root + "ModelBlocks/" + stem(name) + ".png", [p, name] { return p->block(name); }});
        }
        // A block's icon is its block picture, unless the item has a drawing of its own.
        for (const std::string& name : names_.items())
            out.push_back({root + "Items/" + stem(name) + ".png", [p, name, names] {
                               return names->blocks().count(name) && !ItemArt::knows(name) ? p->block(name) : p->items.paint(name);
                           }});
        // The stand-in pictures exist whether or not the id table names them.
        out.push_back({root + "Items/missing_texture.png", [p] { return p->block("MISSING_TEXTURE"); }});
        out.push_back({root + "ModelBlocks/missing_texture.png", [p] { return p->block("MISSING_TEXTURE"); }});
        out.push_back({root + "Items/spawn_egg.png", [p] { return p->items.spawn_egg(); }});
        out.push_back({root + "Items/spawn_egg_overlay.png", [p] { return p->items.spawn_egg_overlay(); }});
        out.push_back({root + "Environments/moon_phases.png", [p, names] { return p->sky.moon_sheet(names->moon_phases()); }});
        out.push_back({root + "Environments/sun.png", [p] { return p->sky.sun(); }});
        out.push_back({root + "Environments/sky.png", [p] { return p->sky.sky(); }});
        out.push_back({root + "Environments/clouds.png", [p] { return p->sky.clouds(); }});
        out.push_back({root + "Environments/stars.png", [p] { return p->sky.stars(); }});
        out.push_back({root + "Skins/default_skin.png", [p] { return p->skin.default_skin(); }});
    }
    // The skin the game starts with, before a pack is chosen.
    out.push_back({"Textures/Skins/default_skin.png", [] { return SkinArt(PackStyle::new_look()).default_skin(); }});
    // The interface pictures are made together, once.
    auto gui = std::make_shared<std::map<std::string, Image>>();
    for (TextureFile& f : GuiArt().all()) gui->emplace(f.path, std::move(f.image));
    // The jobs share the map and hand out copies, so a job can run more than once.
    for (const auto& [path, image] : *gui) out.push_back({path, [gui, path = path] { return gui->at(path); }});
    // Sorted, each path once: a path named twice keeps its first maker.
    std::stable_sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.path < b.path; });
    // unique drops only neighbours that are equal, so the sort must come first. It has to be a
    // stable sort, or the job kept for a repeated path would not surely be the first one added.
    out.erase(std::unique(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.path == b.path; }), out.end());
    return out;
}

std::vector<std::string> TextureGenerator::paths() const {
    std::vector<std::string> out;
    for (const Job& j : jobs()) out.push_back(j.path);
    return out;
}

std::vector<TextureFile> TextureGenerator::build(const std::string& prefix) const {
    std::vector<TextureFile> out;
    // A path shorter than the prefix does not match, and an empty prefix matches every path.
    // make() runs only for matches, so a narrow prefix saves the painting of the other pack
    // pictures.
    for (const Job& j : jobs())
        if (j.path.compare(0, prefix.size(), prefix) == 0) out.push_back({j.path, j.make()});
    return out;
}

// Each picture adds to exactly one of the three counters, and a failure does not stop the pictures
// after it.
TextureGenerator::WriteResult TextureGenerator::write(const std::vector<TextureFile>& files, const std::string& root) {
    WriteResult r;
    for (const TextureFile& f : files) {
        const std::filesystem::path target = std::filesystem::path(root) / f.path;
        const std::string bytes = encode_png(f.image);
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        // An empty encoding counts as a failure, so an existing picture is not replaced by an
        // empty file.
        if (bytes.empty() || ec) {
            ++r.failed;
            continue;
        }
        if (same_bytes(target, bytes)) {
            ++r.unchanged;
            continue;
        }
        // Whole or not at all: a half-written picture must not survive a stopped build.
        const std::filesystem::path tmp = target.string() + ".part";
        {
            // The inner block closes the stream before the rename below.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out.good()) {
                std::filesystem::remove(tmp, ec);
                ++r.failed;
                continue;
            }
        }
        // The temporary file lies in the target's own folder, so the rename stays within one
        // directory; it replaces an older picture of that name.
        std::filesystem::rename(tmp, target, ec);
        if (ec) {
            // This call overwrites ec, which no longer matters as the failure branch is already
            // chosen.
            std::filesystem::remove(tmp, ec);
            ++r.failed;
        } else {
            ++r.written;
        }
    }
    return r;
}

}  // namespace stratum
