// level.dat, on the authentic content of a sealed file; its time then goes
// through the clock, which must keep it in range.
#include <string>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "game/WorldClock.h"
#include "platform/util/Text.h"
#include "world/RunState.h"
#include "world/WorldStore.h"

namespace stratum::fuzz {

// One seed, the level.dat of a newly made flat world; none when the creation fails.
std::vector<std::string> make_seeds() {
    StaticLoad& sl = world();
    const WorldCreation made = sl.world_store().create_world("seeds", "12345", "flat");
    if (!made.ok) return {};
    return {payload_of(made.path + "/level.dat")};
}

}  // namespace stratum::fuzz

// A file that the reader refuses is a normal outcome and ends the input early. For an accepted
// one, whatever the two time values hold is turned to text, then to a number, and given to the
// clock.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stratum;
    using namespace stratum::fuzz;
    StaticLoad& sl = world();
    write_bytes(sl.run().world_path + "/level.dat", seal(std::string_view(reinterpret_cast<const char*>(data), size)));
    const LevelDat level = sl.world_store().read_level_dat(sl.run().world_path);
    if (!level.ok()) return 0;
    WorldClock clock;
    clock.set_tick(read_int(value_text(value_at(level.world_info, "tick_timer"))));
    clock.set_day(read_int(value_text(value_at(level.world_info, "world_day"))));
    // Advancing before the checks covers the clock's own steps as well as what the setters stored.
    for (int i = 0; i < 3; ++i) clock.advance();
    require(clock.tick() >= 0 && clock.tick() < 24000, "the tick stays within the day");
    require(clock.day() >= 0 && clock.day() <= WorldClock::MAX_DAY, "the day count stays in range");
    return 0;
}
