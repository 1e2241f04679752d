#pragma once
// ServerConsole: the dedicated server's console lines, "[hh:mm:ss LEVEL]: text".
// Each goes to standard output (errors to standard error as well) and is
// appended to the day's log, <data>/local_server/logs/<yyyy-mm-dd>.txt, so an
// admin finds the start, the world, the stop and every failure afterwards.
// Control characters of a text (a name or a chat line from a peer) become
// '?', so no line can forge another or drive the terminal.
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "world/ConsoleLine.h"

namespace stratum {

class ServerConsole {
public:
    // `log_folder`: where the daily files go (made when missing).
    explicit ServerConsole(std::string log_folder, std::FILE* out = stdout, std::FILE* err = stderr);

    void write(ConsoleLevel level, const std::string& text);
    void info(const std::string& text) { write(ConsoleLevel::info, text); }
    void warn(const std::string& text) { write(ConsoleLevel::warn, text); }
    void error(const std::string& text) { write(ConsoleLevel::error, text); }

    // The line as printed and logged at the moment `now`.
    static std::string format(ConsoleLevel level, std::string_view text, std::time_t now);
    static std::string without_control_characters(std::string_view text);
    // The file of the day `now` falls on.
    std::string log_file(std::time_t now) const;

    // False once a log line could not be written (said once on stderr).
    bool log_ok() const { return log_ok_; }

private:
    std::string folder_;
    std::FILE* out_;
    std::FILE* err_;
    bool log_ok_ = true;
};

}  // namespace stratum
