// The chunk file reader, on the authentic content of a sealed chunk file.
#include <string>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "platform/io/Files.h"
#include "world/RunState.h"
#include "world/WorldFiles.h"
#include "world/WorldStore.h"

namespace stratum::fuzz {

// Saves a real world and takes the content of each of its region files as a seed. Files that give
// no payload are skipped, and a failed creation gives an empty list.
std::vector<std::string> make_seeds() {
    StaticLoad& sl = world();
    const WorldCreation made = sl.world_store().create_world("seeds", "12345", "default");
    std::vector<std::string> seeds;
    if (!made.ok) return seeds;
    for (const auto& name : list_dir(made.path + "/regions", false, true))
        if (const std::string p = payload_of(made.path + "/regions/" + name); !p.empty()) seeds.push_back(p);
    return seeds;
}

}  // namespace stratum::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stratum;
    using namespace stratum::fuzz;
    StaticLoad& sl = world();
    // The name must be that of the position asked for below, (0, -1), or the reader would not look
    // at this input.
    write_bytes(sl.run().region_path + "/" + WorldFiles::chunk_file_name(0, -1),
                seal(std::string_view(reinterpret_cast<const char*>(data), size)));
    const KstValue kst = sl.world_store().get_kst_value({0, -1});
    if (kst.ok) {
        // Data that the reader accepted must also apply to a fresh chunk without a fault.
        Chunk loaded;
        kst.apply_to(loaded);
    }
    return 0;
}
