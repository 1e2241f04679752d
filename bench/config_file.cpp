// Writing and reading a chunk-sized configuration file, in plain text and
// encrypted, through the real atomic write (with its flushes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/io/ConfigFile.h"

namespace {

using stratum::ConfigFile;
using stratum::Value;

// Times saving and loading a ConfigFile, and its encoding alone. This function builds the record
// they share: three 16 x 16 layers, lists of cells, signs, and six entities stored under the same
// ids that entity_list names. The generator starts from a fixed seed, so repeated runs of one
// build handle the same content. The two file benchmarks write the record to a single path inside
// a BenchDir and read it back in each iteration, while the last one turns it into msgpack bytes
// and back in memory.
ConfigFile chunk_config() {
    std::mt19937 rng(7);
    ConfigFile c;
    for (const char* layer : {"blocks", "no_reach_blocks", "back_blocks"}) {
        Value grid = Value::array();
        for (int r = 0; r < 16; ++r) {
            Value row = Value::array();
            for (int col = 0; col < 16; ++col) row.push_back(static_cast<int>(rng() % 120));
            grid.push_back(row);
        }
        c.set_value("chunk", layer, grid);
    }
    Value uuids = Value::array();
    for (int i = 0; i < 6; ++i) uuids.push_back("3f2b6c1e-9a4d-4e8b-b1c2-00000000000" + std::to_string(i));
    c.set_value("chunk", "entity_list", uuids);
    for (const char* list : {"dirt_list", "grass_block_list", "seed_list", "sapling_list", "leaves_list",
                             "farm_land_list", "sugar_cane_list"}) {
        Value cells = Value::array();
        for (int i = 0; i < 12; ++i) cells.push_back(stratum::vec2i(rng() % 16, rng() % 16));
        c.set_value("chunk", list, cells);
    }
    c.set_value("chunk", "sign_dict", Value{{"-3_-7", "welcome"}, {"-1_-2", "mine"}});
    for (int i = 0; i < 6; ++i) {
        c.set_value("entity", uuids[i].get<std::string>(),
                    Value{{"type", "pig"}, {"entity_name", "pig"}, {"position", stratum::vec2(12.5 * i, -300.0)}, {"health", 10}});
    }
    return c;
}

// Owns a temporary folder for one benchmark run: made on construction, and removed with everything
// in it when the benchmark function returns.
struct BenchDir {
    BenchDir() {
        // The random number keeps runs apart, so one run's cleanup does not delete another's
        // folder.
        path = std::filesystem::temp_directory_path() / ("stratum-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~BenchDir() {
        // With an error code, remove_all reports a failed removal instead of throwing out of the
        // destructor. The code is not looked at, so a folder that cannot be removed stays behind.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_ChunkPlainWriteRead(benchmark::State& state) {
    BenchDir dir;
    const ConfigFile c = chunk_config();
    const std::string path = (dir.path / "r.0.0.kst").string();
    for (auto _ : state) {
        // From the second iteration on, this replaces the file the previous one left.
        if (!c.save(path)) state.SkipWithError("save failed");
        // A new object each time, so the load starts from an empty configuration and not from the
        // content read before.
        ConfigFile back;
        benchmark::DoNotOptimize(back.load(path));
    }
}
BENCHMARK(BM_ChunkPlainWriteRead);

void BM_ChunkEncryptedWriteRead(benchmark::State& state) {
    BenchDir dir;
    const ConfigFile c = chunk_config();
    const std::string path = (dir.path / "r.0.0.kst").string();
    const std::string& pass = stratum::config_password();
    // Without this save, the first timed iteration would bear the cost of the key as well.
    if (!c.save_encrypted(path, pass)) state.SkipWithError("save failed");  // the key is derived once, here
    for (auto _ : state) {
        if (!c.save_encrypted(path, pass)) state.SkipWithError("save failed");
        ConfigFile back;
        benchmark::DoNotOptimize(back.load_encrypted(path, pass));
    }
}
BENCHMARK(BM_ChunkEncryptedWriteRead);

// The same content without the disk: what the encoding itself costs.
void BM_ChunkMsgpackRoundTrip(benchmark::State& state) {
    const ConfigFile c = chunk_config();
    for (auto _ : state) {
        // The decoder gets a bare pointer and a length, so bytes has to stay alive until it
        // returns.
        const auto bytes = stratum::to_msgpack(c.data());
        benchmark::DoNotOptimize(stratum::from_msgpack(bytes.data(), bytes.size()));
    }
}
BENCHMARK(BM_ChunkMsgpackRoundTrip);

}  // namespace
