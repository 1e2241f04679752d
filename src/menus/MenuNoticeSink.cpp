/*
 * Turns each notice request into a dialog added under a node that place chooses, or passes it to
 * the console when there is none. The dialog becomes that node's child, so the sink keeps no
 * pointer to it.
 */
#include "menus/MenuNoticeSink.h"

#include "menus/BigNotice.h"
#include "menus/MenuContext.h"
#include "menus/Notice.h"
#include "menus/SecondaryConfirmation.h"
#include "platform/core/SceneSwitcher.h"

namespace stratum {

// A given root wins, then the incoming scene, then the current one. The incoming scene comes
// before the current one because a notice placed under a scene being left would go with it.
Node* MenuNoticeSink::place(Node* root) const {
    if (root) return root;
    if (!ctx_.scenes) return nullptr;
    // A scene that is entering this frame is where the user will look.
    if (Node* next = ctx_.scenes->incoming()) return next;
    return ctx_.scenes->current();
}

void MenuNoticeSink::notification(Node* root, const std::string& title, const std::string& info, bool is_destroying) {
    Node* under = place(root);
    if (!under) return console_.notification(root, title, info, is_destroying);
    Notice* notice = under->add_child(std::make_unique<Notice>(ctx_));
    notice->set_title(title);
    notice->set_text(info);
    // The countdown starts only on request, and after the texts are set.
    if (is_destroying) notice->destroy_count_down();
}

void MenuNoticeSink::big_notification(Node* root, const std::string& title, const std::string& info,
                                      const std::string& button_text) {
    Node* under = place(root);
    if (!under) return console_.big_notification(root, title, info, button_text);
    BigNotice* notice = under->add_child(std::make_unique<BigNotice>(ctx_));
    notice->set_title(title);
    notice->set_text(info);
    notice->set_button_text(button_text);
}

void MenuNoticeSink::secondary_confirmation(Node* root, const std::string& info, std::function<void()> on_yes) {
    Node* under = place(root);
    if (!under) return console_.secondary_confirmation(root, info, std::move(on_yes));
    auto* dialog = under->add_child(std::make_unique<SecondaryConfirmation>(ctx_));
    dialog->set_text(info);
    // The callback is moved once, either to the console or to this dialog.
    dialog->connect_secondary_confirmation_button_1(std::move(on_yes));
}

}  // namespace stratum
