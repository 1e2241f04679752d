#pragma once
// Where the three notices go. The menus install the sink that builds the real
// dialog screens; until then the console sink prints them.
#include <functional>
#include <string>

namespace stratum {

class Node;

class NoticeSink {
public:
    virtual ~NoticeSink() = default;
    // A small notice under `root`; with is_destroying it removes itself after
    // 10 s, otherwise it stays until closed. Texts may be translation keys.
    virtual void notification(Node* root, const std::string& title, const std::string& info, bool is_destroying) = 0;
    // A large notice whose only button closes it.
    virtual void big_notification(Node* root, const std::string& title, const std::string& info,
                                  const std::string& button_text) = 0;
    // A yes/no question; on_yes runs when the user says yes, nothing on no.
    virtual void secondary_confirmation(Node* root, const std::string& info, std::function<void()> on_yes) = 0;
};

}  // namespace stratum
