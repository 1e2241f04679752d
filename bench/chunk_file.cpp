// Writing and reading one chunk file as the world files do: a generated
// chunk with lists, signs and entities, written through the atomic write
// (with its flushes) and read back into layers and cell lists, encrypted as
// the game stores it and in plain text for comparison.
//
// Each write flushes the file and its folder to the device, and on a disk
// that flush is most of the time. So every benchmark runs twice: in the
// temporary folder (what a save costs on this machine's disk) and on the
// memory file system /dev/shm, where a flush costs next to nothing (what the
// encoding, the encryption and the file calls cost).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace {

using stratum::Chunk;
using stratum::ChunkBlocks;
using stratum::ConfigFile;
using stratum::StaticLoad;
using stratum::Value;

StaticLoad& tables() {
    static StaticLoad* sl = [] {
        auto* s = new StaticLoad();
        s->console = [](const std::string&) {};
        s->load_data_tables(stratum::asset_path("Data"));
        return s;
    }();
    return *sl;
}

ConfigFile chunk_record() {
    StaticLoad& sl = tables();
    const ChunkBlocks layers = sl.world_store().generate_chunk({3, 0}, std::string_view("4172630958"), "default");
    Chunk chunk;
    for (int k = 0; k < 8; ++k) {
        chunk.dirt_list.push_back({k, 2 * k % 16});
        chunk.leaves_list.push_back({15 - k, k});
    }
    chunk.set_sign({-3, -7}, "welcome home");
    ConfigFile file;
    for (int k = 0; k < 5; ++k) {
        const std::string uuid = "3f2b6c1e-9a4d-4e8b-b1c2-00000000000" + std::to_string(k);
        chunk.entity_list.push_back(uuid);
        file.set_value("entity", uuid, Value::array({"pig", "pig", stratum::vec2(2412.5 + k, -350.0), 10}));
    }
    sl.world_store().set_kst_value(file, stratum::WorldFiles::chunk_values(layers, chunk));
    return file;
}

// What get_kst_value makes of a loaded file.
void parse(const ConfigFile& file, ChunkBlocks& layers, Chunk& chunk) {
    layers.blocks = stratum::grid_from_value(file.get_value("chunk", "blocks"));
    layers.no_reach_blocks = stratum::grid_from_value(file.get_value("chunk", "no_reach_blocks"));
    layers.back_blocks = stratum::grid_from_value(file.get_value("chunk", "back_blocks"));
    for (const auto& name : Chunk::para_list()) chunk.set_para_value(name, file.get_value("chunk", name));
}

// Argument 1 of every benchmark: 0 the temporary folder, 1 /dev/shm.
struct BenchDir {
    explicit BenchDir(benchmark::State& state) {
        const bool memory = state.range(1) != 0;
        std::error_code ec;
        const std::filesystem::path root = memory ? "/dev/shm" : std::filesystem::temp_directory_path();
        if (memory && !std::filesystem::is_directory(root, ec)) {
            state.SkipWithError("no /dev/shm on this machine");
        }
        path = root / ("stratum-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path, ec);
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Argument 0: 1 encrypted with the pass phrase, 0 plain text.
void BM_ChunkFileWrite(benchmark::State& state) {
    BenchDir dir(state);
    const ConfigFile file = chunk_record();
    const std::string path = (dir.path / "r.3.0.kst").string();
    const bool encrypted = state.range(0) != 0;
    for (auto _ : state) {
        const bool ok = encrypted ? file.save_encrypted(path, tables().CONFIG_PASSWORD) : file.save(path);
        if (!ok) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_ChunkFileWrite)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"encrypted", "memory_fs"});

void BM_ChunkFileRead(benchmark::State& state) {
    BenchDir dir(state);
    const std::string path = (dir.path / "r.3.0.kst").string();
    const bool encrypted = state.range(0) != 0;
    if (!(encrypted ? chunk_record().save_encrypted(path, tables().CONFIG_PASSWORD) : chunk_record().save(path))) {
        state.SkipWithError("write failed");
    }
    for (auto _ : state) {
        ConfigFile file;
        const auto status = encrypted ? file.load_encrypted(path, tables().CONFIG_PASSWORD) : file.load(path);
        if (status != ConfigFile::LoadResult::ok) state.SkipWithError("read failed");
        ChunkBlocks layers;
        Chunk chunk;
        parse(file, layers, chunk);
        benchmark::DoNotOptimize(layers);
    }
}
BENCHMARK(BM_ChunkFileRead)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"encrypted", "memory_fs"});

void BM_ChunkFileRoundTrip(benchmark::State& state) {
    BenchDir dir(state);
    const ConfigFile record = chunk_record();
    const std::string path = (dir.path / "r.3.0.kst").string();
    const bool encrypted = state.range(0) != 0;
    for (auto _ : state) {
        const bool ok = encrypted ? record.save_encrypted(path, tables().CONFIG_PASSWORD) : record.save(path);
        ConfigFile file;
        const auto status = encrypted ? file.load_encrypted(path, tables().CONFIG_PASSWORD) : file.load(path);
        if (!ok || status != ConfigFile::LoadResult::ok) state.SkipWithError("round trip failed");
        ChunkBlocks layers;
        Chunk chunk;
        parse(file, layers, chunk);
        benchmark::DoNotOptimize(layers);
    }
}
BENCHMARK(BM_ChunkFileRoundTrip)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"encrypted", "memory_fs"});

}  // namespace
