/*
 * Calls reach the signal's state through a weak pointer, so an expired one reads as disconnected.
 */
#include "platform/core/Connection.h"

namespace stratum {

void Connection::disconnect() {
    if (auto s = source_.lock()) s->disconnect(id_);
    source_.reset();
}

bool Connection::is_connected() const {
    auto s = source_.lock();
    return s && s->is_connected(id_);
}

}  // namespace stratum
