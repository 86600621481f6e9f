/*
 * Shared helpers for bonus pieces, in two groups that keep no state of their own. One works on the
 * board: picking squares, laying jelly and destroying the pieces an effect reaches. The other
 * shows timed effect objects from templates, which RegisterEffects must have registered
 * beforehand, or the effects are silently skipped.
 */
#include "match3/items/BonusRules.h"

#include <cmath>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/Item.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Items::BonusRules {

using Blocks::Square;
using Blocks::SquareTypes;

void Hit(Item* piece, Item* by, bool showScore, bool explEffect) {
    // A null `by` is allowed and simply excludes no piece. Inactive pieces are left alone.
    if (!piece || piece == by || !piece->isActiveAndEnabled()) return;
    if (piece->currentType == ItemsTypes::INGREDIENT) return;
    piece->DestroyItem(showScore, true, by, explEffect);
}

bool IsJelly(const Square* square) {
    if (!square) return false;
    if (square->type == SquareTypes::JellyBlock) return true;
    // Jelly may lie in one of the square's layers while its own type is something else, so both
    // are searched.
    for (Square* l : square->GetLayers()) {
        if (l->type == SquareTypes::JellyBlock) return true;
    }
    return false;
}

// Holes and squares that already have jelly are left as they are, so overlapping effects don't lay
// it twice.
void MakeJelly(Square* square) {
    if (square && !square->IsNone() && !IsJelly(square)) square->SetType(SquareTypes::JellyBlock, 1, SquareTypes::NONE, 1);
}

// Index 3 on a board 9 columns wide gives (0,3) to (8,3) when horizontal. Null squares are
// skipped, so a position in the result need not equal the column or row.
std::vector<Square*> Line(const Blocks::FieldBoard& board, int index, bool horizontal) {
    std::vector<Square*> out;
    const int n = horizontal ? board.maxCols() : board.maxRows();
    for (int i = 0; i < n; ++i) {
        if (Square* s = horizontal ? board.GetSquare(i, index) : board.GetSquare(index, i)) out.push_back(s);
    }
    return out;
}

// Drops nulls as well as holes and keeps the order.
std::vector<Square*> Real(const std::vector<Square*>& squares) {
    std::vector<Square*> out;
    for (Square* s : squares) {
        if (s && !s->IsNone()) out.push_back(s);
    }
    return out;
}

void ShowEffect(std::string_view path, engine::Vector3 at, float seconds, float eulerZ) {
    if (!engine::Prefabs::Has(path)) return;
    if (auto* fx = engine::Prefabs::Instantiate(path, at, eulerZ)) engine::Destroy(fx, seconds);
}

void Lightning(engine::Vector3 from, engine::Vector3 to) {
    if (!engine::Prefabs::Has(kLightning)) return;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The factor turns radians into degrees. From (0,0) to (3,4) the length is 5, the angle about
    // 53.13 and the centre (1.5,2); atan2 also copes with a vertical line, where dx is 0.
    const float angle = std::atan2(dy, dx) * 57.2957795f;
    auto* fx = engine::Prefabs::Instantiate(kLightning, {(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, from.z - 0.5f}, angle);
    if (!fx) return;
    // Replaces the template's scale, stretching along x, which the angle has turned toward the
    // target. The minimum of 0.1 keeps the spark from shrinking to nothing when both points
    // coincide.
    fx->transform()->SetLocalScale({std::max(length, 0.1f), 0.25f, 1});
    engine::Destroy(fx, 0.3f);
}

namespace {
void Sprite(engine::GameObject& root, const char* picture, engine::Vector3 scale, int order) {
    auto* sr = root.AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get(picture);
    sr->sortingOrder = order;
    root.transform()->SetLocalScale(scale);
}
}  // namespace

void RegisterEffects() {
    // The first template stands for the whole set, since all are registered in one go.
    if (engine::Prefabs::Has(kExplosionAround)) return;
    engine::Prefabs::Register(kExplosionAround, [](auto& r) { Sprite(r, "Particles/soft_dot", {3.6f, 3.6f, 1}, 5); });
    engine::Prefabs::Register(kLightning, [](auto& r) { Sprite(r, "Particles/spark", {1, 0.25f, 1}, 5); });
    engine::Prefabs::Register(kBombExplosion, [](auto& r) { Sprite(r, "Particles/smoke", {1.5f, 1.5f, 1}, 5); });
    engine::Prefabs::Register(kMarmaladeExplosion, [](auto& r) { Sprite(r, "Particles/sparkle", {1.2f, 1.2f, 1}, 5); });
    // A stripe is drawn along x; the level controller turns it for a vertical line.
    engine::Prefabs::Register(kStripes, [](auto& r) { Sprite(r, "Particles/spark", {12, 0.4f, 1}, 5); });
}

}  // namespace Glintfield::Scripts::Items::BonusRules
