// The level map: one headless frame of the match-3 scene on its map, every level's point open and
// in view, while a finger drags the map; and the same frame drawn into the offscreen picture.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Keys.h"
#include "match3/map/LevelsMap.h"
#include "platform/engine/AllEngine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameHost.h"

namespace {

using namespace Glintfield;

std::unique_ptr<Scenes::GameHost> MapHost() {
    Scenes::HostConfig c;
    c.options.headless = true;
    c.options.seed = 1;
    c.memoryStore = true;
    auto host = std::make_unique<Scenes::GameHost>(c);
    engine::PlayerPrefs::SetInt(Scripts::Core::Keys::NotFirstTime, 1);
    for (int n = 1; n <= 30; ++n) engine::PlayerPrefs::SetInt(Scripts::Core::Keys::LevelStarsCount(n), 1 + n % 3);
    host->engine().LoadSceneNow("game");
    host->driver().Frames(3);
    // Zoomed out so that every point is in view (the map camera centres a map narrower than the view).
    engine::Camera::main()->orthographicSize = 26;
    host->driver().Frames(2);
    return host;
}

// A finger held on the map and moved up and down a little every frame.
void DragFrames(benchmark::State& state, bool draw) {
    auto host = MapHost();
    auto* input = engine::InputModule::Current();
    input->Push(engine::PointerEvent{engine::PointerAction::Down, {360, 640}, 0});
    host->driver().Frames(1);
    int i = 0;
    for (auto _ : state) {
        const float y = 640.0f + 40.0f * static_cast<float>((i++ % 20) - 10);
        input->Push(engine::PointerEvent{engine::PointerAction::Move, {360, y}, 0});
        host->engine().Frame(engine::Driver::kHeadlessFrame);
        if (draw) {
            if (auto* render = host->engine().GetModule<engine::RenderModule>()) render->DrawFrame();
        }
    }
    input->Push(engine::PointerEvent{engine::PointerAction::Up, {360, 640}, 0});
    state.counters["points"] = static_cast<double>(Scripts::MapScripts::LevelsMap::GetMapLevels().size());
}

void BM_MapFrameWhileDragging(benchmark::State& state) { DragFrames(state, false); }
BENCHMARK(BM_MapFrameWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_MapFrameWhileDraggingDrawn(benchmark::State& state) { DragFrames(state, true); }
BENCHMARK(BM_MapFrameWhileDraggingDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
