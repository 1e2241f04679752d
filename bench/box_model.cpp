// Cost of rendering box models into pictures the size the game draws them.
#include <benchmark/benchmark.h>

#include "platform/model/HumanoidModel.h"
#include "platform/model/ItemModel.h"
#include "platform/model/ModelRenderer.h"

namespace {

using namespace stratum;

Image test_skin() {
    Image skin(SKIN_SIZE, SKIN_SIZE);
    for (int y = 0; y < SKIN_SIZE; ++y)
        for (int x = 0; x < SKIN_SIZE; ++x)
            skin.set(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90,
                            static_cast<std::uint8_t>(y >= 44 && (x + y) % 3 ? 0 : 255)});
    return skin;
}

ModelCamera player_camera(int size) {
    ModelCamera c;
    c.yaw = 45;  // the game shows a player turned half-way toward its facing side
    c.scale = size / 36.0;
    c.center_x = size / 2.0;
    c.center_y = size - size / 18.0;
    return c;
}

// One humanoid, walking, into a 128 × 128 picture: the per-frame cost of a player.
void BM_RenderHumanoid128(benchmark::State& state) {
    BoxModel player = make_humanoid_model(test_skin());
    ModelRenderer renderer;
    Image out(128, 128);
    const ModelCamera camera = player_camera(128);
    double t = 0;
    for (auto _ : state) {
        player.apply_blend({{"walk", 1, t}});
        t += 1.0 / 60;
        renderer.render(player, camera, out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(BM_RenderHumanoid128)->Unit(benchmark::kMicrosecond);

// The same with a held block and the hurt flash on.
void BM_RenderHumanoidWithItemAndBlink128(benchmark::State& state) {
    BoxModel player = make_humanoid_model(test_skin());
    const BoxModel item = make_item_model(Image(16, 16, {120, 80, 40, 255}), ItemShape::cube, false);
    const int hand = player.find_bone("right_hand");
    ModelRenderer renderer;
    renderer.set_effect("blink", 0.6);
    Image out(128, 128);
    const ModelCamera camera = player_camera(128);
    const Transform grip{Quat::from_euler_degrees({0, 45, 0}), HUMANOID_HAND_POINT, 0.3};
    for (auto _ : state) {
        player.apply_blend({{"walk", 1, 0.2}});
        renderer.begin(out);
        renderer.draw(player, camera);
        renderer.draw(item, camera, player.bone_transform(hand) * grip);
        renderer.finish();
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(BM_RenderHumanoidWithItemAndBlink128)->Unit(benchmark::kMicrosecond);

// A block icon of the inventory, 64 × 64.
void BM_RenderBlockIcon64(benchmark::State& state) {
    const BoxModel cube = make_item_model(Image(16, 16, {90, 160, 60, 255}), ItemShape::cube);
    ModelRenderer renderer;
    Image out(64, 64);
    ModelCamera camera;
    camera.yaw = 45;
    camera.pitch = 30;
    camera.scale = 2.2;
    camera.center_x = camera.center_y = 32;
    for (auto _ : state) {
        renderer.render(cube, camera, out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(BM_RenderBlockIcon64)->Unit(benchmark::kMicrosecond);

}  // namespace
