#pragma once
// MenuNoticeSink: the notices of StaticLoad as real dialogs. Each is placed
// under the node it is given (a screen), or under the current scene when it
// is given none, and goes when that node goes. Without any scene it falls
// back to the console.
#include "world/ConsoleNoticeSink.h"
#include "world/NoticeSink.h"

namespace stratum {

class MenuContext;
class Node;

class MenuNoticeSink : public NoticeSink {
public:
    explicit MenuNoticeSink(MenuContext& ctx) : ctx_(ctx) {}

    void notification(Node* root, const std::string& title, const std::string& info, bool is_destroying) override;
    void big_notification(Node* root, const std::string& title, const std::string& info,
                          const std::string& button_text) override;
    void secondary_confirmation(Node* root, const std::string& info, std::function<void()> on_yes) override;

private:
    Node* place(Node* root) const;

    MenuContext& ctx_;
    ConsoleNoticeSink console_;
};

}  // namespace stratum
