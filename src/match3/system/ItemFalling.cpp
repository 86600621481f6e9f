// How a piece falls: when it starts, the path along the flow, the look-ahead that keeps it behind
// the piece in front, the diagonal slide and the landing.
#include <algorithm>
#include <cmath>

#include "core/ISoundEffects.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/blocks/Turn.h"
#include "match3/items/DestroyingPipeline.h"
#include "match3/items/Item.h"
#include "match3/system/BoardCombine.h"
#include "match3/system/ObjectPooler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Items {

using Blocks::FieldBoard;
using Blocks::Square;
using Core::GameState;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kTowardsViewer = 0.2f;
constexpr float kLookAhead = 0.8f;
// Radius a piece blocks the look-ahead with (its body, a little under half a square).
constexpr float kBodyRadius = 0.48f;
constexpr float kSideFallSpeed = 2.0f;

// Falls of the piece's board are held by a blocker.
bool Held(const Item& item) {
    const Blocks::Turn* turn = item.GetTurn();
    return turn && turn->StopFall();
}
Vector3 OnSquare(const Square& s) {
    const Vector3 p = s.GetPosition();
    return {p.x, p.y, p.z - kTowardsViewer};
}
Vector3 Raised(Vector3 p) { return {p.x, p.y, p.z - kTowardsViewer}; }
bool SameDir(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-4f; }
}  // namespace

void Item::CheckSquareBelow() {
    Square* sq = square.get();
    if (!sq) return;
    sq->CheckFallOut();
    if (!falling && !needFall) CheckNearEmptySquares();
}

void Item::ReplaceCurrentSquareToFalling(Square* target) {
    Square* old = square.get();
    if (!target) return;
    target->set_item(this);
    if (old && old != target && old->item() == this) old->set_item(nullptr);
    previousSquare = engine::Handle<Square>(old);
    square = engine::Handle<Square>(target);
    needFall = true;
    if (!(justCreatedItem && currentType == ItemsTypes::NONE)) StartFallingTo(GenerateWaypoints(target));
}

void Item::StartFalling() { StartFallingTo(GenerateWaypoints(square.get())); }

std::vector<Waypoint> Item::GenerateWaypoints(Square* target) const {
    std::vector<Waypoint> out;
    const FieldBoard* board = field.get();
    if (!target) return out;
    if (board) {
        if (Square* from = previousSquare.get()) out = board->GetWaypoints(from, target, {});
        if (out.empty() && !target->isEnterPoint) {
            if (Square* enter = target->enterSquare.get()) out = board->GetWaypoints(enter, target, {});
        }
    }
    if (out.empty()) {
        const Vector3 p = OnSquare(*target);
        out.push_back({p, {}, false});
        out.push_back({p, {}, false});
    }
    return out;
}

void Item::StartFallingTo(std::vector<Waypoint> waypoints, bool animate, std::function<void()> callback) {
    if (falling || !needFall || fallingID != 0) return;
    falling = true;
    StartCoroutine(FallingCor(std::move(waypoints), animate, std::move(callback)));
}

void Item::StartFallingSides() {
    if (falling || !needFall || fallingID != 0 || destroying) return;
    Square* sq = square.get();
    if (!sq) return;
    std::vector<Waypoint> path{{transform()->position(), {}, false}, {sq->GetPosition(), {}, false}};
    falling = true;
    StartCoroutine(FallingCor(std::move(path), true, nullptr));
}

void Item::TeleportationEffect(Square* sq) {
    if (!sq) return;
    ++teleportsPassed;
}

bool Item::BlockedAhead(Vector3 segmentStart, Vector3 travelDir3) const {
    const Square* own = square.get();
    if (!own) return false;
    const Vector2 travel{travelDir3.x, travelDir3.y};
    const Vector3 p = transform()->position();
    const Vector2 toSquare = (Vector2{own->GetPosition().x, own->GetPosition().y} - Vector2{segmentStart.x, segmentStart.y}).Normalized();
    if (!SameDir(travel, toSquare) || !SameDir(travel, own->direction)) return false;
    const FieldBoard* board = field.get();
    if (!board) return false;
    // The ray starts half a step behind the piece and reaches kLookAhead along its travel.
    const Vector2 origin = Vector2{p.x, p.y} - travel * 0.05f;
    const float ownDist = Vector2::Distance({p.x, p.y}, {own->GetPosition().x, own->GetPosition().y});
    const Item* first = nullptr;
    float best = 1e9f;
    for (Item* other : board->GetAllPieces()) {
        if (other == this) continue;
        const Vector3 q3 = other->transform()->position();
        const Vector2 rel = Vector2{q3.x, q3.y} - origin;
        const float along = Vector2::Dot(rel, travel);
        if (along < -kBodyRadius || along > kLookAhead + kBodyRadius) continue;
        const Vector2 side = rel - travel * along;
        if (side.SqrMagnitude() > kBodyRadius * kBodyRadius) continue;
        const float hit = std::max(0.0f, along - std::sqrt(std::max(0.0f, kBodyRadius * kBodyRadius - side.SqrMagnitude())));
        if (hit > kLookAhead) continue;
        if (hit < best) {
            best = hit;
            first = other;
        }
    }
    if (!first || !first->falling) return false;
    const Square* theirs = first->square.get();
    if (!theirs || !SameDir(theirs->direction, own->direction)) return false;
    const float theirDist = Vector2::Distance({p.x, p.y}, {theirs->GetPosition().x, theirs->GetPosition().y});
    return theirDist > ownDist;
}

engine::Routine Item::FallingCor(std::vector<Waypoint> waypoints, bool animate, std::function<void()> callback) {
    if (fallingID > 0) co_return;
    fallingID = 1;
    if (Blocks::Turn* turn = GetTurn()) turn->FindMatches();
    needFall = false;
    falling = true;
    Vector3 destPos = waypoints.empty() ? (square.get() ? OnSquare(*square) : transform()->position())
                                        : Raised(waypoints.back().destPosition);
    auto held = [this] { return Held(*this); };
    if (held()) co_await engine::WaitWhile(held);
    float fallStart = engine::Time::time();
    float lastSegment = 0;
    bool fallStopped = false;
    float pauseTime = 0;
    float totalPauseTime = 0;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const Waypoint wp = waypoints[i];
        Vector3 startPos = transform()->position();
        const Vector3 dest = Raised(wp.destPosition);
        destPos = dest;
        if (Vector3::Distance(startPos, dest) < 0.2f) continue;
        if (Square* ws = wp.square.get(); ws && (ws->teleportDestination.get() || ws->teleportOrigin.get()))
            TeleportationEffect(ws);
        float distance = Vector3::Distance(startPos, dest);
        lastSegment = distance;
        float segStart = engine::Time::time();
        float fracJourney = 0;
        while (true) {
            const float now = engine::Time::time();
            if (fallStopped && !held()) {
                const float pause = now - pauseTime;
                totalPauseTime += pause;
                segStart += pause;
                fallStart += pause;
                fallStopped = false;
            }
            const Blocks::Turn* turn = GetTurn();
            const float w = turn ? turn->fallingCurve.Evaluate(now - fallStart) : 1.0f;
            const Vector3 travel = (dest - startPos).Normalized();
            if (BlockedAhead(startPos, travel)) {
                startPos = transform()->position();
                segStart = now;
                fallStart = now;
                distance = std::max(0.001f, Vector3::Distance(startPos, dest));
                co_await engine::NextFrame();
                continue;
            }
            fracJourney = w * kSideFallSpeed * (now - segStart) / std::max(distance, 0.001f);
            Vector3 p = Vector3::Lerp(startPos, dest, engine::Mathf::Clamp01(fracJourney));
            // The piece keeps the depth it lands at: boards stand back from the camera, and a
            // piece left at depth 0 would make every later segment of its fall that much longer.
            p.z = dest.z;
            transform()->SetPosition(p);
            Square* own = square.get();
            if (wp.instant && own && Vector3::Distance(transform()->position(), own->GetPosition()) > 2.0f) {
                // Through a teleport: reappear one square before the exit and fall in.
                const FieldBoard* board = field.get();
                const float h = board ? board->squareHeight : 1.2f;
                const Vector3 sp = own->GetPosition();
                transform()->SetPosition({sp.x - own->direction.x * h, sp.y - own->direction.y * h, sp.z - kTowardsViewer});
                JustCreatedItem(true);
                needFall = true;
                fallingID = 0;
                falling = false;
                TeleportationEffect(own);
                StartFallingTo({{own->GetPosition(), engine::Handle<Square>(own), false}}, animate, callback);
                co_return;
            }
            if (fracJourney >= 0.5f && i + 1 == waypoints.size() && own) {
                Square* next = own->GetNextSquare();
                if (next && !next->item() && next->IsFree()) {
                    if (own->item() == this) own->set_item(nullptr);
                    next->set_item(this);
                    square = engine::Handle<Square>(next);
                    JustCreatedItem(false);
                    const bool viaTeleport = own->teleportDestination.get() == next;
                    waypoints.push_back({next->GetPosition(), engine::Handle<Square>(next), viaTeleport});
                    distance = std::max(0.001f, Vector3::Distance(startPos, dest));
                }
            }
            if (fracJourney < 0.9f) {
                if (held()) {
                    pauseTime = engine::Time::time();
                    fallStopped = true;
                    co_await engine::WaitWhile(held);
                } else {
                    co_await engine::NextFrame();
                }
                continue;
            }
            break;
        }
    }
    (void)totalPauseTime;
    JustCreatedItem(false);
    if (Square* prev = previousSquare.get(); prev && prev->item() == this) prev->set_item(nullptr);
    transform()->SetPosition(destPos);
    if (lastSegment > 0.5f && animate) Core::ISoundEffects::Instance().PlayOneShot("drop");
    fallingID = 0;
    falling = false;
    Square* sq = square.get();
    if (!sq || sq->item() != this) {
        PutBack();
        co_return;
    }
    const Vector3 finalPos = OnSquare(*sq);
    co_await engine::WaitWhile([this] { return falling; });
    if (const Blocks::Turn* turn = GetTurn(); turn && turn->waitAfterFall > 0)
        co_await engine::WaitForSeconds(turn->waitAfterFall);
    CheckSquareBelow();
    if (callback) callback();
    if (!falling) transform()->SetPosition(finalPos);
    if (needFall || falling) co_return;
    if (auto* a = itemAnimTransform.get()) a->transform()->SetLocalPosition({0, 0, 0});
    co_await engine::WaitForSeconds(0.2f);
    if (falling || needFall || destroying || !square.get()) co_return;
    for (Square* n : square->GetAllNeghborsCross()) {
        const Item* ni = n->item();
        if (ni && ni->falling && ni->color() == color()) {
            OnStopFall();
            co_return;
        }
    }
    auto matches = GetMatchesAround();
    std::vector<Item*> bunch;
    for (const auto& m : matches) {
        if (m.Contains(this)) NextType(m.nextType);
        for (Item* it : m.Items()) {
            if (std::find(bunch.begin(), bunch.end(), it) == bunch.end()) bunch.push_back(it);
        }
    }
    if (Blocks::Turn* turn = GetTurn(); turn && !bunch.empty()) turn->squaresToCheck.Invoke(bunch);
    engine::Handle<Item> self(this);
    for (Item* it : bunch) it->DestroyItem(false, true);
    if (Item* me = self.get()) me->OnStopFall();
}

// ---- diagonal slide --------------------------------------------------------------------------------

bool Item::GetBarrierBefore(const Square& sq) {
    if (sq.sequenceBeforeThisSquare.empty()) return true;
    for (const auto& h : sq.sequenceBeforeThisSquare) {
        const Square* s = h.get();
        if (!s) continue;
        if (!s->IsFree()) return true;
        if (s->isEnterPoint) return false;
        if (!s->linkedEnterSquare) return true;
    }
    return false;
}

bool Item::CheckNearSquare(bool detected, Square* sq) {
    if (!sq || sq->IsNone() || !sq->CanGoInto() || sq->item() || falling || sq->IsItemAbove()) return detected;
    Square* old = square.get();
    if (old && old->item() == this) old->set_item(nullptr);
    previousSquare = engine::Handle<Square>(old);
    sq->set_item(this);
    square = engine::Handle<Square>(sq);
    needFall = true;
    StartFallingSides();
    return true;
}

bool Item::CheckNearEmptySquares() {
    Square* sq = square.get();
    if (!sq || !sq->CanGoOut() || Held(*this) || destroying) return false;
    const FieldBoard* board = field.get();
    if (!board) return false;
    const Vector2 dir = sq->direction;
    const Vector2 down{0, -1};
    const float cosA = std::clamp(Vector2::Dot(down, dir.Normalized()), -1.0f, 1.0f);
    float a = std::acos(cosA) * engine::kRad2Deg;
    // z of (1, 1, 0) x direction
    if (1.0f * dir.y - 1.0f * dir.x < 0) a = 360.0f - a;
    auto turned = [](float degrees) {
        const float r = degrees * engine::kDeg2Rad;
        const float c = std::cos(r), s = std::sin(r);
        return std::pair<int, int>{static_cast<int>(std::lround(c - s)), static_cast<int>(std::lround(s + c))};
    };
    bool detected = false;
    for (float extra : {0.0f, 90.0f}) {
        const auto [dc, dr] = turned(a + extra);
        Square* cand = board->GetSquare(sq->col + dc, sq->row + dr);
        if (!cand || cand->IsItemAbove() || !GetBarrierBefore(*cand)) continue;
        detected = CheckNearSquare(detected, cand);
    }
    return detected;
}

}  // namespace Glintfield::Scripts::Items
