// ops.txt: every name it gives is one line's text without white space.
#include <cctype>
#include <string>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "world/WorldStore.h"

namespace stratum::fuzz {

// Covers mixed case, a trailing space, both line endings, tabs, blank lines, an empty text and a
// last line without a line break.
std::vector<std::string> make_seeds() { return {"alice\nBob \r\n\tcarol\t\n\n", "", "one"}; }

}  // namespace stratum::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stratum;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : WorldStore::read_operators(text)) {
        fuzz::require(!name.empty(), "no empty name");
        for (const char c : name) {
            // The cast matters: isspace is undefined for negative values, which bytes from 0x80 up
            // can be as plain char.
            fuzz::require(!std::isspace(static_cast<unsigned char>(c)), "no white space in a name");
            // Looks at ASCII capitals alone; bytes of other letters pass.
            fuzz::require(!(c >= 'A' && c <= 'Z'), "names in lower case");
        }
    }
    return 0;
}
