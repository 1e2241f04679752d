#include "world/ServerConsole.h"

#include <fstream>

#include "platform/io/Files.h"
#include "platform/util/Text.h"

namespace stratum {

ServerConsole::ServerConsole(std::string log_folder, std::FILE* out, std::FILE* err)
    : folder_(std::move(log_folder)), out_(out), err_(err) {}

std::string ServerConsole::without_control_characters(std::string_view text) {
    // C0 controls and DEL, and in UTF-8 the C1 controls (U+0080..U+009F, NEL
    // among them) and the line and paragraph separators U+2028 and U+2029,
    // which some terminals and viewers also take as line breaks.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto next = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
        };
        if (b < 0x20 || b == 0x7F) {
            out.push_back('?');
        } else if (b == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
            out.push_back('?');
            i += 1;
        } else if (b == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
            out.push_back('?');
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string ServerConsole::format(ConsoleLevel level, std::string_view text, std::time_t now) {
    return "[" + local_time_text(now) + " " + console_level_name(level) + "]: " + without_control_characters(text);
}

std::string ServerConsole::log_file(std::time_t now) const { return folder_ + "/" + local_date_text(now) + ".txt"; }

void ServerConsole::write(ConsoleLevel level, const std::string& text) {
    const std::time_t now = std::time(nullptr);
    const std::string line = format(level, text, now);
    std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
    if (level == ConsoleLevel::error && err_ && err_ != out_) {
        std::fprintf(err_, "%s\n", line.c_str());
        std::fflush(err_);
    }
    // Opened per line: a line is in the file once it is printed, and the file
    // follows the date past midnight.
    bool ok = make_dirs(folder_);
    if (ok) {
        std::ofstream log(log_file(now), std::ios::app | std::ios::binary);
        log << line << '\n';
        log.flush();
        ok = static_cast<bool>(log);
    }
    if (!ok && log_ok_ && err_) {
        std::fprintf(err_, "[%s WARN]: The log %s cannot be written\n", local_time_text(now).c_str(),
                     without_control_characters(log_file(now)).c_str());
        std::fflush(err_);
    }
    log_ok_ = log_ok_ && ok;
}

}  // namespace stratum
