#pragma once
// Where the data layer writes its console lines. StaticLoad owns the one
// writer (standard output unless a program or a test replaces it); its parts
// hold a reference to it, so a replacement reaches them all at once.
#include <functional>
#include <string>

namespace stratum {

using ConsoleLine = std::function<void(const std::string&)>;

inline void write_console_line(const ConsoleLine& console, const std::string& line) {
    if (console) console(line);
}

}  // namespace stratum
