#pragma once
// CloseSignals: SIGINT (Ctrl+C), SIGTERM (a stop or a shutdown) and SIGHUP (a
// closed terminal, a service reload) all ask the program to save and end.
// The handler only raises a flag the main loop reads; a signal that arrives
// after the first, while the save runs, is answered with a line saying so on
// the given descriptor instead of ending the process half-way through a save.
#include <string>

namespace stratum {

class CloseSignals {
public:
    // Installs the handlers (once per process; later calls change only the
    // line). `still_saving_line` is written, with a newline, for every signal
    // after the first; `fd` is where (1: standard output).
    static void install(const std::string& still_saving_line, int fd = 1);

    static bool requested();
    // The signal that asked first (0 when none did).
    static int first_signal();
    // "SIGINT", "SIGTERM", "SIGHUP", else "signal <n>".
    static std::string name(int sig);
    // Forgets a request (for tests).
    static void reset();
};

}  // namespace stratum
