/*
 * Starts a program in a forked child and collects its standard output and error through two pipes.
 * Both waiting methods drain the pipes through read_some while they wait, because a child that
 * fills a pipe nobody reads would block and never end. The exit status is stored once the child
 * has been reaped, and from then on no signal goes to its process id.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace stratum::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::optional<std::string>>& env) {
    int out_pipe[2], err_pipe[2];
    // Without pipes pid_ stays -1, which makes send do nothing and wait return -1.
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        close(out_pipe[0]);
        close(err_pipe[0]);
        close(out_pipe[1]);
        close(err_pipe[1]);
        for (const auto& [name, value] : env) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a write end itself, read would never report the end of the output.
    close(out_pipe[1]);
    close(err_pipe[1]);
    out_fd_ = out_pipe[0];
    err_fd_ = err_pipe[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        wait(std::chrono::seconds(10));
    }
    if (out_fd_ >= 0) close(out_fd_);
    if (err_fd_ >= 0) close(err_fd_);
}

void ChildProcess::read_some(int timeout_ms) {
    // A stream that has ended has the descriptor -1, which poll skips, leaving its revents at 0.
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    if (poll(fds, 2, timeout_ms) <= 0) return;
    char buf[4096];
    for (int k = 0; k < 2; ++k) {
        // A hang-up can come without POLLIN; the read then returns 0 and the descriptor is closed
        // below.
        if (!(fds[k].revents & (POLLIN | POLLHUP))) continue;
        const ssize_t n = read(fds[k].fd, buf, sizeof buf);
        if (n > 0) (k == 0 ? out_ : err_).append(buf, static_cast<std::size_t>(n));
        if (n == 0) {
            close(fds[k].fd);
            (k == 0 ? out_fd_ : err_fd_) = -1;
        }
    }
}

bool ChildProcess::wait_for_output(const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (out_.find(text) != std::string::npos || err_.find(text) != std::string::npos) return true;
        if (out_fd_ < 0 && err_fd_ < 0) return false;
        read_some(100);
    }
    return false;
}

void ChildProcess::send(int sig) {
    if (pid_ > 0 && !status_) kill(pid_, sig);
}

int ChildProcess::wait(std::chrono::seconds limit) {
    if (pid_ <= 0) return -1;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!status_) {
        int st = 0;
        const pid_t got = waitpid(pid_, &st, WNOHANG);
        if (got == pid_) {
            // Death by SIGKILL, signal 9, gives 137.
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            break;
        }
        // The loop goes on after the kill, so the child is still reaped and its status stored.
        if (std::chrono::steady_clock::now() > end) kill(pid_, SIGKILL);
        if (out_fd_ >= 0 || err_fd_ >= 0) read_some(50);
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    while (out_fd_ >= 0 || err_fd_ >= 0) read_some(100);
    return *status_;
}

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::optional<std::string>>& env) {
    ChildProcess child(program, args, env);
    const int code = child.wait();
    return {code, child.out(), child.err()};
}

}  // namespace stratum::test
