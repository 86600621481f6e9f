// The idle hint of fall directions: on boards whose squares fall more than one way, the pieces of
// each square group nudge along their flow in turn, highest in the fall order first.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Core {

namespace {

int DirectionCount(const Blocks::FieldBoard& board) {
    std::set<std::pair<int, int>> dirs;
    for (Blocks::Square* s : board.GetSquares()) {
        if (s->IsNone()) continue;
        dirs.insert({static_cast<int>(std::lround(s->direction.x)), static_cast<int>(std::lround(s->direction.y))});
    }
    return static_cast<int>(dirs.size());
}

std::vector<std::vector<engine::Handle<Items::Item>>> Groups(const Blocks::FieldBoard& board) {
    struct Group {
        int order = -1;
        std::vector<engine::Handle<Items::Item>> items;
    };
    // Keyed by where the group's square stands, not by its address, so groups of the same fall order
    // take their turns in the same order in every run.
    std::map<std::pair<int, int>, Group> byKey;
    for (Items::Item* it : board.GetItems()) {
        const Blocks::Square* sq = it->square.get();
        if (!sq || it->destroying) continue;
        const Blocks::Square* key = sq;
        for (const auto& h : sq->squaresGroup) {
            if (const Blocks::Square* g = h.get()) {
                key = g;
                break;
            }
        }
        Group& group = byKey[{key->row, key->col}];
        group.order = std::max(group.order, sq->orderInSequence);
        group.items.emplace_back(it);
    }
    std::vector<Group> ordered;
    for (auto& [key, g] : byKey) ordered.push_back(std::move(g));
    std::stable_sort(ordered.begin(), ordered.end(), [](const Group& a, const Group& b) { return a.order > b.order; });
    std::vector<std::vector<engine::Handle<Items::Item>>> out;
    for (auto& g : ordered) out.push_back(std::move(g.items));
    return out;
}

}  // namespace

engine::Routine LevelManager::IdleItemsDirection() {
    if (!field() || DirectionCount(*field()) < 2) co_return;
    while (true) {
        co_await engine::WaitForSeconds(3.0f);
        if (GameStatus != GameState::Playing || findMatchesStarted || !field()) {
            co_await engine::WaitForSeconds(1.0f);
            continue;
        }
        idleGroups_ = Groups(*field());
        for (idleGroupIndex_ = 0; idleGroupIndex_ < idleGroups_.size(); ++idleGroupIndex_) {
            idleGroupDone_ = false;
            bool started = false;
            for (const auto& h : idleGroups_[idleGroupIndex_]) {
                Items::Item* it = h.get();
                if (!it || it->destroying || !it->square.get()) continue;
                StartCoroutine(DirectionNudge(h, it->square.get()->direction));
                started = true;
            }
            if (!started) continue;
            while (!idleGroupDone_) co_await engine::NextFrame();
        }
        idleGroups_.clear();
        co_await engine::WaitForSeconds(1.0f);
    }
}

// Nudges the piece's picture 0.1 units along `dir` and back over 0.5 s; reports once a tenth of
// the time has passed, and stops at once when the piece falls, goes, or input is blocked.
engine::Routine LevelManager::DirectionNudge(engine::Handle<Items::Item> item, engine::Vector2 dir) {
    constexpr float kDuration = 0.5f;
    float t = 0;
    bool reported = false;
    while (t < kDuration) {
        Items::Item* it = item.get();
        if (!it || it->falling() || it->destroying || dragBlocked) break;
        engine::GameObject* anim = it->itemAnimTransform.get();
        if (!anim) break;
        const float offset = 0.1f * std::sin(3.14159265f * t / kDuration);
        const engine::Vector3 base = it->transform()->position();
        anim->transform()->SetPosition({base.x + dir.x * offset, base.y + dir.y * offset, anim->transform()->position().z});
        if (!reported && t >= kDuration / 10) {
            reported = true;
            idleGroupDone_ = true;
        }
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    if (Items::Item* it = item.get()) {
        if (engine::GameObject* anim = it->itemAnimTransform.get()) {
            const engine::Vector3 base = it->transform()->position();
            anim->transform()->SetPosition({base.x, base.y, anim->transform()->position().z});
        }
    }
    if (!reported) idleGroupDone_ = true;
}

}  // namespace Glintfield::Scripts::Core
