#pragma once
// Where the data layer writes its console lines. StaticLoad owns the one
// writer (standard output unless a program or a test replaces it); its parts
// hold a reference to it, so a replacement reaches them all at once.
//
// Every line has a level: the dedicated server prints and logs it, the game
// and most tests only read the text, so a writer may take the text alone.
#include <functional>
#include <string>
#include <utility>

namespace stratum {

enum class ConsoleLevel {
    info,  // events
    warn,  // something refused or skipped
    error  // a failure
};

inline const char* console_level_name(ConsoleLevel level) {
    switch (level) {
    case ConsoleLevel::warn: return "WARN";
    case ConsoleLevel::error: return "ERROR";
    case ConsoleLevel::info: break;
    }
    return "INFO";
}

class ConsoleLine {
public:
    using TextWriter = std::function<void(const std::string&)>;
    using LevelWriter = std::function<void(ConsoleLevel, const std::string&)>;

    ConsoleLine() = default;
    ConsoleLine& operator=(TextWriter writer) {
        writer_ = writer ? LevelWriter([w = std::move(writer)](ConsoleLevel, const std::string& line) { w(line); })
                         : LevelWriter();
        return *this;
    }
    ConsoleLine& operator=(LevelWriter writer) {
        writer_ = std::move(writer);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(writer_); }
    void operator()(const std::string& line, ConsoleLevel level = ConsoleLevel::info) const {
        if (writer_) writer_(level, line);
    }

private:
    LevelWriter writer_;
};

inline void write_console_line(const ConsoleLine& console, const std::string& line,
                               ConsoleLevel level = ConsoleLevel::info) {
    console(line, level);
}

}  // namespace stratum
