/*
 * Turns each notice into one console line: the overrides translate the texts with tr, join them
 * and hand the line to write, which uses the given writer or else standard output.
 */
#include "world/ConsoleNoticeSink.h"

#include <iostream>
#include <utility>

#include "platform/i18n/Translation.h"

namespace stratum {

ConsoleNoticeSink::ConsoleNoticeSink(LineWriter writer) : writer_(std::move(writer)) {}

void ConsoleNoticeSink::write(const std::string& line) const {
    if (writer_) {
        writer_(line);
    } else {
        // endl also flushes, so the line does not wait in the stream's buffer.
        std::cout << line << std::endl;
    }
}

void ConsoleNoticeSink::notification(Node*, const std::string& title, const std::string& info, bool) {
    write("[" + tr(title) + "] " + tr(info));
}

void ConsoleNoticeSink::big_notification(Node*, const std::string& title, const std::string& info,
                                         const std::string& button_text) {
    write("[" + tr(title) + "] " + tr(info) + " (" + tr(button_text) + ")");
}

// The callback is left unnamed and dropped; only the question is printed.
void ConsoleNoticeSink::secondary_confirmation(Node*, const std::string& info, std::function<void()>) {
    write("[?] " + tr(info));
}

}  // namespace stratum
