// stratum-texgen: paints every picture of the game into the asset tree.
//
//   stratum-texgen --data <Assets/Data> --out <asset tree> [--only <path prefix>]
//   stratum-texgen --data <Assets/Data> --contact-sheet <file.png>
//
// The build runs the first form; the second makes one PNG to look at.
#include <cstdio>
#include <string>

#include "AssetNames.h"
#include "ContactSheet.h"
#include "TextureGenerator.h"
#include "platform/image/Png.h"
#include "stratum_build_config.h"

namespace {

constexpr const char* kUsage =
    "usage: stratum-texgen --data DIR (--out DIR [--only PREFIX] | --contact-sheet FILE)\n"
    "       stratum-texgen --help | --version\n"
    "Paints every picture of the game from the data folder DIR (Assets/Data).\n"
    "  --out DIR            write the pictures into the asset tree DIR\n"
    "  --only PREFIX        only the pictures whose path starts with PREFIX\n"
    "  --contact-sheet FILE both resource packs side by side in one PNG\n";

}  // namespace

int main(int argc, char** argv) {
    std::string data, out, only, sheet;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("stratum %s\n", STRATUM_VERSION);
            return 0;
        }
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        bool ok = false;
        if (a == "--data") ok = value(data);
        else if (a == "--out") ok = value(out);
        else if (a == "--only") ok = value(only);
        else if (a == "--contact-sheet") ok = value(sheet);
        if (!ok) {
            std::fprintf(stderr, "stratum-texgen: %s %s\n%s", i + 1 >= argc ? "a value is missing after" : "unknown argument",
                         a.c_str(), kUsage);
            return 2;
        }
    }
    if (data.empty() || (out.empty() == sheet.empty())) {
        std::fprintf(stderr, "stratum-texgen: --data and one of --out or --contact-sheet are needed\n%s", kUsage);
        return 2;
    }
    stratum::AssetNames names;
    std::string error;
    if (!names.load(data, &error)) {
        // Pictures for the names that were read are still made; the build fails
        // so that broken data is noticed.
        std::fprintf(stderr, "stratum-texgen: %s", error.c_str());
    }
    const stratum::TextureGenerator gen(names);
    if (!sheet.empty()) {
        if (!stratum::save_png_file(sheet, stratum::ContactSheet::make(gen.build()))) {
            std::fprintf(stderr, "stratum-texgen: cannot write %s\n", sheet.c_str());
            return 1;
        }
        return error.empty() ? 0 : 1;
    }
    const auto result = stratum::TextureGenerator::write(gen.build(only), out);
    std::printf("stratum-texgen: %d pictures written, %d unchanged, %d failed\n", result.written, result.unchanged, result.failed);
    return result.failed == 0 && error.empty() ? 0 : 1;
}
