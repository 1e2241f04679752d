#pragma once
// ChildProcess: one of the built programs run as a user would run it, with
// its own environment, its standard output and error read back, and signals
// sent to it. Used by the tests of the programs' command lines and lifecycles.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stratum::test {

class ChildProcess {
public:
    // `env`: variables to set (a nullopt value unsets one) over this process's.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::optional<std::string>>& env = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads output until `text` shows on standard output or error, the
    // program ends, or the time runs out. True when it showed.
    bool wait_for_output(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60));
    void send(int sig);
    // Waits for the end (killing it after `limit`) and gives the exit code,
    // 128 + n for a death by signal n.
    int wait(std::chrono::seconds limit = std::chrono::seconds(60));

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    void read_some(int timeout_ms);

    pid_t pid_ = -1;
    int out_fd_ = -1;
    int err_fd_ = -1;
    std::string out_;
    std::string err_;
    std::optional<int> status_;
};

// Runs to the end: {exit code, stdout, stderr}.
struct RunResult {
    int code;
    std::string out;
    std::string err;
};
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::optional<std::string>>& env = {});

}  // namespace stratum::test
