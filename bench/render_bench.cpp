// One offscreen frame at the game's portrait size: 300 sprites and 50 texts through the render module.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {

// Draws an opaque disc with transparent corners; 31.5 is the middle of pixels 0 to 63. The colours
// fit a byte for i from 0 to 4: red reaches 220 and green falls to 80, while i = 5 would push red
// to 260.
engine::SpriteRef BenchSprite(int i) {
    engine::Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = img.pixel(x, y);
            const float dx = x - 31.5f, dy = y - 31.5f;
            p[0] = static_cast<uint8_t>(60 + 40 * i);
            p[1] = static_cast<uint8_t>(200 - 30 * i);
            p[2] = 120;
            p[3] = dx * dx + dy * dy < 32 * 32 ? 255 : 0;
        }
    }
    return engine::Sprite::FromImage(std::move(img), "bench" + std::to_string(i), {0.5f, 0.5f}, 100);
}

// range(0): every n-th sprite is turned (0 = none), which takes the slower triangle path.
void BM_RenderFrame300Sprites50Texts(benchmark::State& state) {
    const int turnEvery = static_cast<int>(state.range(0));
    using namespace engine;
    Engine e(EngineConfig{.headless = true, .seed = 1});
    auto& module = e.AddModule<RenderModule>(CreateOffscreenBackend(720, 1280));
    module.set_drawEveryFrame(false);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 6.4f;
    SpriteRef sprites[5];
    for (int i = 0; i < 5; ++i) sprites[i] = BenchSprite(i);
    for (int i = 0; i < 300; ++i) {
        GameObject* g = GameObject::Create("Piece");
        // Ten columns by thirty rows: x runs from -3.2 to 3.1 and y from -6 to 5.6.
        g->transform()->SetPosition({-3.2f + (i % 10) * 0.7f, -6.0f + (i / 10) * 0.4f, 0});
        // The first test also guards the modulo against zero. With 10, thirty sprites are turned,
        // the first of each row, all by 20 degrees because i % 5 is 0 there.
        if (turnEvery > 0 && i % turnEvery == 0) g->transform()->SetEulerZ(20.0f + 10.0f * (i % 5));
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = sprites[i % 5];
        // Orders cycle by three and images by five, so each order holds all five images and
        // neighbours in the grid differ in both.
        sr->sortingOrder = i % 3;
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* g = GameObject::Create("Label");
        g->transform()->SetPosition({-2.5f + (i % 5) * 1.2f, -5.5f + (i / 5) * 1.1f, 0});
        auto* t = g->AddComponent<TextMesh>();
        // Every label has its own text, from "Score 0" to "Score 4900", so no rendered line can
        // serve two labels.
        t->text = "Score " + std::to_string(100 * i);
        t->characterSize = 0.3f + 0.05f * (i % 3);
        // Odd labels get an outline and even ones none, so both kinds of text are in the measured
        // frame.
        t->outlineWidth = i % 2 ? 0.03f : 0.0f;
        t->sortingOrder = 10;
    }
    module.DrawFrame();  // warm caches: uploads and rendered lines
    for (auto _ : state) {
        module.DrawFrame();
    }
    state.SetLabel("720x1280 offscreen");
}
BENCHMARK(BM_RenderFrame300Sprites50Texts)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
