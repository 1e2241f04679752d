#pragma once
// Screen templates: named C++ factories that build a subtree of nodes
// ("Player", "Item", a menu screen ...). instantiate() builds a fresh subtree
// each time, or gives nullptr for an unknown name or a factory that fails.
// A built root left unnamed takes the template's name.
//
// Register at start-up on the main thread; instantiate may then run on a
// loader thread too (the built nodes go to the main loop afterwards).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Node.h"

namespace stratum {

class TemplateRegistry {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    // Replaces an earlier template of the same name; an empty factory is ignored.
    void register_template(std::string name, Factory factory);
    bool has_template(std::string_view name) const;
    std::unique_ptr<Node> instantiate(std::string_view name) const;

    // The same, nullptr also when the built root is not a T.
    template <class T>
    std::unique_ptr<T> instantiate_as(std::string_view name) const {
        std::unique_ptr<Node> n = instantiate(name);
        if (auto* t = dynamic_cast<T*>(n.get())) {
            (void)n.release();
            return std::unique_ptr<T>(t);
        }
        return nullptr;
    }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace stratum
