/*
 * Looks up a factory by name and runs it, turning an unknown name or an exception into nullptr;
 * only exceptions are reported on stderr.
 */
#include "platform/core/TemplateRegistry.h"

#include <cstdio>
#include <exception>

namespace stratum {

void TemplateRegistry::register_template(std::string name, Factory factory) {
    if (!factory) return;
    factories_[std::move(name)] = std::move(factory);
}

bool TemplateRegistry::has_template(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::unique_ptr<Node> TemplateRegistry::instantiate(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    std::unique_ptr<Node> node;
    try {
        node = it->second();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stratum: template %s failed: %s\n", it->first.c_str(), e.what());
        return nullptr;
    } catch (...) {
        std::fprintf(stderr, "stratum: template %s failed\n", it->first.c_str());
        return nullptr;
    }
    // A factory may return null without throwing; that null goes to the caller unreported.
    if (node && node->get_name().empty()) node->set_name(it->first);
    return node;
}

}  // namespace stratum
