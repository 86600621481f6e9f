/*
 * Gathers the engine's state and the registered sections into one JSON object, and reads values
 * back out of such JSON by dotted path. Take writes the platform's keys first and runs the section
 * callbacks last, so a section can extend or replace what is already there. Slot, used for
 * writing, creates the steps of a path as it goes, while At only reads.
 */
#include "platform/driver/Snapshot.h"

#include <charconv>
#include <variant>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"

namespace engine {
namespace {

// Depth first, parent before child: a root "A" with an active child "B" gives "A", then "A/B". An
// inactive child leaves out its whole subtree.
void CollectPaths(const Transform& t, const std::string& prefix, nlohmann::json& out) {
    const std::string path = prefix.empty() ? t.name() : prefix + "/" + t.name();
    out.push_back(path);
    for (const Transform* c : t.children()) {
        if (c->gameObject().activeInHierarchy()) CollectPaths(*c, path, out);
    }
}

// operator[] adds a missing key and turns null into an object, so "a.b" on an empty root makes
// "a", then "b" inside it. It throws when a step meets a string, number or array.
nlohmann::json& Slot(nlohmann::json& root, std::string_view dotted) {
    nlohmann::json* cur = &root;
    while (true) {
        const auto dot = dotted.find('.');
        const std::string key(dotted.substr(0, dot));
        cur = &(*cur)[key];
        if (dot == std::string_view::npos) return *cur;
        dotted.remove_prefix(dot + 1);
    }
}

}  // namespace

void Snapshot::AddSection(std::string name, Section section) {
    for (auto& [n, s] : sections_) {
        if (n == name) {
            // Replacing in place keeps the section's turn in Take.
            s = std::move(section);
            return;
        }
    }
    sections_.emplace_back(std::move(name), std::move(section));
}

nlohmann::json Snapshot::Take() const {
    nlohmann::json j;
    Engine* engine = Engine::TryCurrent();
    j["scene"] = engine ? engine->activeSceneName() : "";
    j["time"] = Time::time();
    j["frame"] = Time::frameCount();
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& entry : PlayerPrefs::AllEntries()) {
        std::visit([&](const auto& v) { prefs[entry.first] = v; }, entry.second);
    }
    j["prefs"] = std::move(prefs);
    nlohmann::json objects = nlohmann::json::array();
    if (engine) {
        for (GameObject* root : engine->RootObjects()) {
            if (root->activeInHierarchy()) CollectPaths(*root->transform(), "", objects);
        }
    }
    j["objects"] = std::move(objects);
    nlohmann::json log = nlohmann::json::array();
    for (const LogLine& l : Debug::Recent(50)) log.push_back(std::string(ToString(l.level)) + ": " + l.text);
    j["log"] = std::move(log);
    // Registration order matters: "a" followed by "a.b" adds b to a's value, while "a.b" followed
    // by "a" overwrites b.
    for (const auto& [name, section] : sections_) Slot(j, name) = section();
    return j;
}

// The result points into root, so it lives no longer than root does. An empty path gives root
// itself.
const nlohmann::json* Snapshot::At(const nlohmann::json& root, std::string_view dotted) {
    const nlohmann::json* cur = &root;
    while (!dotted.empty()) {
        const auto dot = dotted.find('.');
        const std::string_view key = dotted.substr(0, dot);
        if (cur->is_object()) {
            const auto it = cur->find(std::string(key));
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            std::size_t index = 0;
            const auto res = std::from_chars(key.data(), key.data() + key.size(), index);
            // "x" and "-1" fail to parse as an unsigned index, and in a list of 3 the index 3 is
            // already out of range.
            if (res.ec != std::errc{} || index >= cur->size()) return nullptr;
            cur = &(*cur)[index];
        } else {
            return nullptr;
        }
        if (dot == std::string_view::npos) break;
        dotted.remove_prefix(dot + 1);
    }
    return cur;
}

}  // namespace engine
