#pragma once
// BigNotice: the notice in its larger layout (help, release note). It has no
// countdown: it stays until its button is released.
#include "menus/Notice.h"

namespace stratum {

class BigNotice : public Notice {
public:
    explicit BigNotice(MenuContext& ctx) : Notice(ctx, true, "BigNotice") {}
};

}  // namespace stratum
