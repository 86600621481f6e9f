// The time service's answer (status, body and error) as the game applies it.
#include <cstring>

#include "FuzzInput.h"
#include "core/ServerTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using Glintfield::Scripts::Core::ServerTime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    // Kept to the end of the process: torn down at exit it would outlive the handles' table.
    static engine::Engine* game = new engine::Engine(engine::EngineConfig{.headless = true});
    (void)game;
    static ServerTime* clock = [] {
        auto* c = engine::GameObject::Create("ServerTime")->AddComponent<ServerTime>();
        c->url = "https://user:pw@time.example/now?key=k";
        return c;
    }();
    if (size < 2) return 0;
    engine::WebResponse answer;
    answer.status = static_cast<long>(data[0]) * 4;
    const std::string_view rest = gffuzz::Text(data + 1, size - 1);
    const auto split = rest.find('\n');
    answer.body = std::string(rest.substr(0, split));
    if (split != std::string_view::npos) clock->TestDate = std::string(rest.substr(split + 1));
    clock->Apply(answer);
    return 0;
}
