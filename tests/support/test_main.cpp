// The main of every test program: points the game at the packaged assets and
// the fixtures of this checkout, and keeps SDL off any real display or sound
// card, then runs the tests. A variable already set in the environment wins.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("STRATUM_ASSETS_DIR", STRATUM_TEST_ASSETS_DIR, 0);
    setenv("STRATUM_TEST_FIXTURES", STRATUM_TEST_FIXTURES_DIR, 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
