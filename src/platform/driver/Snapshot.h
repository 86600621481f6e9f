#pragma once
// The JSON snapshot of a running game (--dump, script "dump" and "wait_until"). The platform fills
// scene, time, frame, prefs, objects and log; other modules and the game add named sections.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Snapshot {
public:
    using Section = std::function<nlohmann::json()>;
    // A section named "a.b" lands at snapshot["a"]["b"], so the game can add under "match3".
    void AddSection(std::string name, Section section);
    nlohmann::json Take() const;
    // Value at a dotted path ("match3.state", "objects.3"); null when absent.
    static const nlohmann::json* At(const nlohmann::json& root, std::string_view dottedPath);

private:
    std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace engine
