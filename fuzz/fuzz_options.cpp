// The options file: the plain config reader, through the options store. What
// reads writes back and reads again with the same sections and names.
#include <string>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "world/OptionsStore.h"

namespace stratum::fuzz {

namespace {

// Compares names and not values. The section lists are compared first, so the loop can ask b for
// each section of a.
bool same_names(const ConfigFile& a, const ConfigFile& b) {
    if (a.get_sections() != b.get_sections()) return false;
    for (const std::string& s : a.get_sections())
        if (a.get_section_keys(s) != b.get_section_keys(s)) return false;
    return true;
}

}  // namespace

// Both files are saved to the same path, so the generated text has to be read before the awkward
// one replaces it. The awkward names and values hold characters that the format itself uses: an
// equals sign, brackets, quotes, a line break and outer spaces.
std::vector<std::string> make_seeds() {
    StaticLoad& sl = world();
    const std::string path = sl.options_store().options_file_path();
    sl.options_store().generate_options(Value::object({{"player_name", "Seed"}}));
    std::string generated;
    read_file(path, generated);
    ConfigFile awkward;
    awkward.set_value("options", "a=b", "line\nbreak \"quoted\"");
    awkward.set_value("options", " padded ", 1.5);
    awkward.set_value("[odd]", "list", Value::array({1, "two", nullptr}));
    awkward.set_value("options", "player_name", "J\xc3\xb6rg");
    awkward.save(path);
    std::string awkward_text;
    read_file(path, awkward_text);
    return {generated, awkward_text, "# hand-written\n[ options ]\r\nlanguage=en\r\nrender_chunk = 4\r\n"};
}

}  // namespace stratum::fuzz

// A file that loads must survive a save and a second load; one that does not load skips that part.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stratum;
    using namespace stratum::fuzz;
    StaticLoad& sl = world();
    const std::string path = sl.options_store().options_file_path();
    write_bytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    ConfigFile first;
    if (first.load(path) == ConfigFile::LoadResult::ok) {
        // A second path, so that the options file still holds the input when the store works on it
        // below.
        const std::string again = path + ".again";
        require(first.save(again), "a file that read is written");
        ConfigFile second;
        require(second.load(again) == ConfigFile::LoadResult::ok, "what was written reads");
        require(same_names(first, second), "the names read back the same");
    }
    // Run for refused files too, since the store has to cope with those as well.
    sl.options_store().check_options_outdated();
    sl.options_store().update_default_skin_path();
    return 0;
}
