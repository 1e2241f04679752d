#pragma once
// What the world readers' fuzz targets share: one StaticLoad with the packaged
// data tables over a temporary data folder holding the selected world "fuzz",
// and the world files' sealing, so an input reaches the reader past the
// authentication like a file that this game wrote.
#include <string>
#include <string_view>

#include "world/StaticLoad.h"

namespace stratum::fuzz {

// Made at the first call; the folder is removed when the process ends.
StaticLoad& world();
// Writes the bytes as they are, without a sync: the file lives for one input.
void write_bytes(const std::string& path, std::string_view bytes);
// A world file (level.dat, chunk, player) whose authentic content is payload,
// sealed with the world's pass phrase the way the game seals its files.
std::string seal(std::string_view payload);
// The authentic content of a world file this game wrote, or "" when it does
// not read.
std::string payload_of(const std::string& path);
// Aborts (so the sanitizer run fails and keeps the input) when ok is false.
void require(bool ok, const char* what);

}  // namespace stratum::fuzz
