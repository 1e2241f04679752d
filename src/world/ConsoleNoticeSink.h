#pragma once
// The notice sink used before the dialog screens exist (and on the dedicated
// server, which has none): each notice becomes one console line, its keys
// translated in the active locale. A confirmation is never answered, so its
// action does not run.
#include <functional>
#include <string>

#include "world/NoticeSink.h"

namespace stratum {

class ConsoleNoticeSink : public NoticeSink {
public:
    using LineWriter = std::function<void(const std::string&)>;
    // Lines go to `writer`, or to standard output when it is empty.
    explicit ConsoleNoticeSink(LineWriter writer = {});

    void notification(Node* root, const std::string& title, const std::string& info, bool is_destroying) override;
    void big_notification(Node* root, const std::string& title, const std::string& info,
                          const std::string& button_text) override;
    void secondary_confirmation(Node* root, const std::string& info, std::function<void()> on_yes) override;

private:
    void write(const std::string& line) const;
    LineWriter writer_;
};

}  // namespace stratum
