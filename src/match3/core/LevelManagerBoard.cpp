// The level controller's queries on the current board, used by the match rules and bonus pieces.
#include <algorithm>
#include <cmath>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace Glintfield::Scripts::Core {

using Blocks::Square;
using Items::Item;

Square* LevelManager::GetSquare(int col, int row, bool safe) const {
    const Blocks::FieldBoard* board = field();
    return board ? board->GetSquare(col, row, safe) : nullptr;
}

std::vector<Square*> LevelManager::GetRowSquare(int row) const {
    std::vector<Square*> out;
    if (const Blocks::FieldBoard* board = field()) {
        for (int c = 0; c < board->maxCols(); ++c) {
            if (Square* s = board->GetSquare(c, row); s && !s->IsNone()) out.push_back(s);
        }
    }
    return out;
}

std::vector<Square*> LevelManager::GetColumnSquare(int col) const {
    std::vector<Square*> out;
    if (const Blocks::FieldBoard* board = field()) {
        for (int r = 0; r < board->maxRows(); ++r) {
            if (Square* s = board->GetSquare(col, r); s && !s->IsNone()) out.push_back(s);
        }
    }
    return out;
}

std::vector<Item*> LevelManager::GetRow(int row) const {
    std::vector<Item*> out;
    for (Square* s : GetRowSquare(row)) {
        if (Item* it = s->item()) out.push_back(it);
    }
    return out;
}

std::vector<Item*> LevelManager::GetColumn(int col) const {
    std::vector<Item*> out;
    for (Square* s : GetColumnSquare(col)) {
        if (Item* it = s->item()) out.push_back(it);
    }
    return out;
}

std::vector<Square*> LevelManager::GetSquaresAroundSquare(const Square& square) const {
    std::vector<Square*> out;
    const Blocks::FieldBoard* board = field();
    for (int r = square.row - 1; r <= square.row + 1; ++r) {
        for (int c = square.col - 1; c <= square.col + 1; ++c) out.push_back(board ? board->GetSquare(c, r) : nullptr);
    }
    return out;
}

std::vector<Item*> LevelManager::GetItemsAround8(const Square& square) const {
    std::vector<Item*> out;
    auto add = [&out](Item* it) {
        if (it && std::find(out.begin(), out.end(), it) == out.end()) out.push_back(it);
    };
    const engine::Vector3 from3 = square.GetPosition();
    const engine::Vector2 from{from3.x, from3.y};
    const float width = squareWidth > 0 ? squareWidth : 1.2f;
    engine::Physics2D::SyncTransforms();
    for (Square* s : GetSquaresAroundSquare(square)) {
        if (!s || s == &square || s->IsNone()) continue;
        const engine::Vector3 to3 = s->GetPosition();
        const engine::Vector2 to{to3.x, to3.y};
        // The line finds pieces where they are, moving ones included; the hit nearest to the
        // square counts, and only when it is on or next to that square.
        Item* best = nullptr;
        float bestDistance = 0.75f * width;
        int hits = 0;
        for (const auto& hit : engine::Physics2D::LinecastAll(from, to, engine::LayerMask::GetMask("Item"))) {
            if (++hits > 3) break;
            engine::Collider2D* c = hit.collider();
            Item* it = c ? c->GetComponentInParent<Item>() : nullptr;
            if (!it || it->square.get() == &square) continue;
            const engine::Vector3 p = it->transform()->position();
            const float d = engine::Vector2::Distance({p.x, p.y}, to);
            if (d < bestDistance) {
                bestDistance = d;
                best = it;
            }
        }
        // Without a physics world (headless tools) the square's own piece stands in.
        add(best ? best : s->item());
    }
    return out;
}

std::vector<Item*> LevelManager::GetItemsAround9(const Square& square) const {
    std::vector<Item*> out = GetItemsAround8(square);
    if (Item* own = square.item(); own && std::find(out.begin(), out.end(), own) == out.end()) out.push_back(own);
    return out;
}

void LevelManager::StripedShow(engine::GameObject& obj, bool horrizontal) {
    if (stripesEffect.empty() || !engine::Prefabs::Has(stripesEffect)) return;
    const engine::Vector3 p = obj.transform()->position();
    if (auto* fx = engine::Prefabs::Instantiate(stripesEffect, {p.x, p.y, p.z - 0.5f}, horrizontal ? 0.0f : 90.0f))
        engine::Destroy(fx, 1.0f);
}

}  // namespace Glintfield::Scripts::Core
