#pragma once
// Which set of buttons the pause and death screens show.
namespace stratum {

enum class ScreenRole {
    single,  // a single-player world
    host,    // a single-player world opened to others
    client,  // playing on someone else's server
};

}  // namespace stratum
