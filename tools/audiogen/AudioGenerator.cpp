/*
 * Picks catalog items, renders and encodes each in memory and writes it under the asset root from
 * several threads. run() resolves the names and creates the folders before the first thread
 * starts, so an unknown stem or a folder error ends it before any sound is written. The workers
 * share an index, a failure count and a lock for the log, and pruning waits until they have been
 * joined.
 */
#include "audiogen/AudioGenerator.h"

#include "audiogen/AudioRandom.h"
#include "audiogen/SoundEffects.h"
#include "audiogen/VorbisEncoder.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace stratum {

namespace {

// Effects are short, so a fuller quality costs little; music is most of the
// tree and stays modest.
constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.1f;

bool write_file(const fs::path& path, const std::vector<unsigned char>& bytes) {
    // The bytes go to a neighbour such as stone1.ogg.part first, so the final name never holds a
    // half-written clip. Being in the same folder, it can be renamed without a copy. The inner
    // block closes the stream before the rename, which Windows needs.
    fs::path tmp = path;
    tmp += ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

}  // namespace

void AudioGenerator::prune_stale(const fs::path& root, std::ostream& log) {
    std::set<std::string> keep;
    std::set<std::string> folders;
    for (const AudioItem& item : AudioCatalog::all())
        if (item.is_music()) {
            // Paths are compared as text, so both sides are normalised; otherwise a root like
            // "./out" could make a current track look stale.
            keep.insert((root / item.file()).lexically_normal().string());
            folders.insert((root / "Sounds/Music" / item.track->folder).string());
        }
    // Deletion waits until the scan is over, because removing entries during a directory walk
    // leaves it unspecified what the iterator still sees.
    std::vector<fs::path> stale;
    for (const std::string& folder : folders) {
        std::error_code ec;
        // A missing folder sets ec and is skipped. The walk does not enter subfolders.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (ext != ".ogg" && ext != ".wav" && ext != ".mp3") continue;
            if (!keep.count(it->path().lexically_normal().string())) stale.push_back(it->path());
        }
    }
    for (const fs::path& p : stale) {
        std::error_code rm;
        if (fs::remove(p, rm)) log << "audiogen: removed stale " << p.string() << "\n";
    }
}

std::vector<unsigned char> AudioGenerator::encode(const AudioItem& item) {
    // The low 32 bits of the stem's hash: the serial stays the same from run to run and does not
    // depend on which thread encodes the item.
    const auto serial = static_cast<std::uint32_t>(AudioRandom::hash(item.stem));
    if (item.is_music())
        return VorbisEncoder::encode(MusicComposer::render(*item.track), kMusicQuality, serial, item.track->name);
    return VorbisEncoder::encode(SoundEffects::render(item.recipe, item.variant), kEffectQuality, serial);
}

int AudioGenerator::run(const Options& options, std::ostream& log) {
    std::vector<const AudioItem*> todo;
    if (options.only.empty()) {
        for (const AudioItem& item : AudioCatalog::all()) todo.push_back(&item);
    } else {
        for (const std::string& name : options.only) {
            const AudioItem* item = AudioCatalog::find(name);
            if (!item) {
                log << "audiogen: no sound named \"" << name << "\"\n";
                return 2;
            }
            todo.push_back(item);
        }
    }
    // Longest first so the threads finish together.
    std::stable_sort(todo.begin(), todo.end(), [](const AudioItem* a, const AudioItem* b) {
        // Effects count as 0 seconds, so they follow the music, and the stable sort leaves them in
        // the order they were chosen.
        const double la = a->is_music() ? a->track->target_seconds : 0.0;
        const double lb = b->is_music() ? b->track->target_seconds : 0.0;
        return la > lb;
    });

    for (const AudioItem* item : todo) {
        std::error_code ec;
        fs::create_directories((options.out / item->file()).parent_path(), ec);
        if (ec) {
            log << "audiogen: cannot create the folder of " << item->file() << ": " << ec.message() << "\n";
            return 1;
        }
    }

    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex log_mutex;
    auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < todo.size();) {
            const AudioItem& item = *todo[i];
            const std::vector<unsigned char> bytes = encode(item);
            const bool ok = !bytes.empty() && write_file(options.out / item.file(), bytes);
            if (!ok) ++failures;
            if (!ok || !options.quiet) {
                std::lock_guard<std::mutex> lock(log_mutex);
                log << (ok ? "audiogen: wrote " : "audiogen: FAILED ") << item.file() << "\n";
            }
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1. There
    // are never more jobs than items, and the calling thread is one of them: 4 jobs start 3
    // threads.
    unsigned jobs = options.jobs > 0 ? static_cast<unsigned>(options.jobs) : std::max(1u, std::thread::hardware_concurrency());
    jobs = std::min<unsigned>(jobs, static_cast<unsigned>(todo.size()));
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();

    // A partial run leaves old tracks alone. What is kept depends on the catalog, not on what was
    // just written, so a track that failed to encode keeps its earlier file.
    if (options.only.empty()) prune_stale(options.out, log);
    return failures.load() > 0 ? 1 : 0;
}

}  // namespace stratum
