// How a piece falls: when it starts, the path along the flow, the look-ahead that keeps it behind
// the piece in front, the diagonal slide and the landing.
#include <algorithm>
#include <array>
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
// Multiplies the falling curve on every leg, straight falls as well as side slides.
constexpr float kSideFallSpeed = 2.0f;

// Falls of the piece's board are held by a blocker.
bool Held(const Item& item) {
    // A piece without a Turn is never held.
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

// The straight way out comes first; side squares are tried only when that left the piece neither
// falling nor marked to fall.
void Item::CheckSquareBelow() {
    Square* sq = square.get();
    if (!sq || swapping()) return;
    sq->CheckFallOut();
    if (!falling() && !needFall) CheckNearEmptySquares();
}

// Claims the target before the piece moves, so the board's record runs ahead of the picture. The
// old square is emptied only if it still names this piece, since another may have claimed it
// already.
void Item::ReplaceCurrentSquareToFalling(Square* target) {
    Square* old = square.get();
    if (!target) return;
    target->set_item(this);
    if (old && old != target && old->item() == this) old->set_item(nullptr);
    previousSquare = engine::Handle<Square>(old);
    square = engine::Handle<Square>(target);
    needFall = true;
    // needFall has to be set by now, because StartFallingTo refuses without it. A just created
    // piece of type NONE is only marked here and gets its fall started elsewhere.
    if (!(justCreatedItem && currentType == ItemsTypes::NONE)) StartFallingTo(GenerateWaypoints(target));
}

void Item::StartFalling() { StartFallingTo(GenerateWaypoints(square.get())); }

// Tries the route from the previous square, then the route from the target's enter square, and
// last a path made of the target's own position, so a non-null target always yields waypoints.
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
    // A running fall shows in the flag or in fallingID, and either one refuses a second coroutine
    // for the same piece. The flag is raised before the coroutine starts, so the gap until
    // BeginFall is covered too.
    if (falling() || !needFall || fallingID != 0) return;
    SetFalling(true);
    StartCoroutine(FallingCor(std::move(waypoints), animate, std::move(callback)));
}

void Item::StartFallingSides() {
    if (falling() || !needFall || fallingID != 0 || destroying) return;
    Square* sq = square.get();
    if (!sq) return;
    std::vector<Waypoint> path{{transform()->position(), {}, false}, {sq->GetPosition(), {}, false}};
    SetFalling(true);
    StartCoroutine(FallingCor(std::move(path), true, nullptr));
}

void Item::TeleportationEffect(Square* sq) {
    if (!sq) return;
    ++teleportsPassed;
}

// True when the piece must wait: the nearest body ahead is itself falling the same way, towards a
// square farther off than this piece's own. Waiting keeps the pair in order along the flow.
bool Item::BlockedAhead(Vector3 segmentStart, Vector3 travelDir3) const {
    const Square* own = square.get();
    if (!own) return false;
    const Vector2 travel{travelDir3.x, travelDir3.y};
    const Vector3 p = transform()->position();
    const Vector2 toSquare = (Vector2{own->GetPosition().x, own->GetPosition().y} - Vector2{segmentStart.x, segmentStart.y}).Normalized();
    // Only travel straight along the square's flow looks ahead; a diagonal slide is never blocked.
    if (!SameDir(travel, toSquare) || !SameDir(travel, own->direction)) return false;
    const FieldBoard* board = field.get();
    if (!board) return false;
    // The ray starts half a step behind the piece and reaches kLookAhead along its travel.
    const Vector2 origin = Vector2{p.x, p.y} - travel * 0.05f;
    const float ownDist = Vector2::Distance({p.x, p.y}, {own->GetPosition().x, own->GetPosition().y});
    const Item* first = nullptr;
    float best = 1e9f;
    board->ForEachPiece([&](const Item& other) {
        if (&other == this) return;
        const Vector3 q3 = other.transform()->position();
        const Vector2 rel = Vector2{q3.x, q3.y} - origin;
        const float along = Vector2::Dot(rel, travel);
        if (along < -kBodyRadius || along > kLookAhead + kBodyRadius) return;
        const Vector2 side = rel - travel * along;
        if (side.SqrMagnitude() > kBodyRadius * kBodyRadius) return;
        // Distance at which the ray enters the other's round body. A piece 1.0 ahead and 0.3 aside
        // is entered at 1.0 - sqrt(0.2304 - 0.09), about 0.63, which is within reach.
        const float hit = std::max(0.0f, along - std::sqrt(std::max(0.0f, kBodyRadius * kBodyRadius - side.SqrMagnitude())));
        if (hit > kLookAhead) return;
        if (hit < best) {
            best = hit;
            first = &other;
        }
    });
    // A nearest piece at rest does not block, and the pieces behind it are not considered.
    if (!first || !first->falling()) return false;
    const Square* theirs = first->square.get();
    if (!theirs || !SameDir(theirs->direction, own->direction)) return false;
    // Both distances are measured from this piece. With its own square 1.2 away and the other's
    // 2.4 away it waits; if the other's were nearer it would go on.
    const float theirDist = Vector2::Distance({p.x, p.y}, {theirs->GetPosition().x, theirs->GetPosition().y});
    return theirDist > ownDist;
}

// A fall, step by step: start, wait out a hold, travel each leg of the way (held, blocked or
// extended onto a free square below), land, settle, and match where the piece landed.
engine::Routine Item::FallingCor(std::vector<Waypoint> waypoints, bool animate, std::function<void()> callback) {
    if (!BeginFall()) co_return;
    // The fallback destination, used by Land when there are no waypoints to take one from.
    Vector3 destPos = waypoints.empty() ? (square.get() ? OnSquare(*square) : transform()->position())
                                        : Raised(waypoints.back().destPosition);
    auto held = [this] { return Held(*this); };
    if (held()) co_await engine::WaitWhile(held);
    // Created after the wait, so time spent held before the start does not speed up the fall.
    FallClock clock{engine::Time::time()};
    float lastLeg = 0;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        // Copied, because ExtendFallToNextSquare may append to the vector and move its storage.
        // The outer loop rereads the size for the same reason and so picks up the added leg.
        const Waypoint wp = waypoints[i];
        FallLeg leg = StartLeg(wp);
        destPos = leg.dest;
        // Too short to animate, but destPos is already set, so Land still puts the piece there.
        if (leg.distance < 0.2f) continue;
        lastLeg = leg.distance;
        while (true) {
            const float now = engine::Time::time();
            clock.ResumeAfterHold(now, held(), leg);
            if (BlockedAhead(leg.start, (leg.dest - leg.start).Normalized())) {
                // Something stands in the way: the leg starts again from here once it is gone.
                RestartLeg(leg, clock, now);
                co_await engine::NextFrame();
                continue;
            }
            const float travelled = MoveAlongLeg(leg, clock, now);
            // A successful re-entry has started a fresh fall for this piece, so this coroutine
            // must end without landing it.
            if (wp.instant && ReenterThroughTeleport(animate, callback)) co_return;
            // Past the middle of the last leg the piece looks for a free square further on, so a
            // long fall runs through without stopping at each square.
            if (travelled >= 0.5f && i + 1 == waypoints.size()) ExtendFallToNextSquare(waypoints, leg);
            // The last tenth is not travelled: the next leg starts from the real position, or Land
            // snaps the piece to its destination.
            if (travelled >= 0.9f) break;
            if (held()) {
                clock.Hold(engine::Time::time());
                co_await engine::WaitWhile(held);
            } else {
                co_await engine::NextFrame();
            }
        }
    }
    // On false the piece has been put back in the pool and no longer belongs to this fall.
    if (!Land(destPos, lastLeg, animate)) co_return;
    // Taken before CheckSquareBelow, which may give the piece another square.
    const Vector3 finalPos = OnSquare(*square);
    co_await engine::WaitWhile([this] { return falling(); });
    if (const Blocks::Turn* turn = GetTurn(); turn && turn->waitAfterFall > 0)
        co_await engine::WaitForSeconds(turn->waitAfterFall);
    CheckSquareBelow();
    if (callback) callback();
    if (!falling() && !swapping()) transform()->SetPosition(finalPos);
    // CheckSquareBelow or the callback may have begun a new fall, which then owns the position and
    // does its own matching.
    if (needFall || falling()) co_return;
    if (auto* a = itemAnimTransform.get()) a->transform()->SetLocalPosition({0, 0, 0});
    co_await engine::WaitForSeconds(0.2f);
    // The state is tested again because the piece may have moved, been destroyed or lost its
    // square during the pause. MatchWhereLanded relies on the square being there.
    if (falling() || needFall || destroying || !square.get()) co_return;
    MatchWhereLanded();
}

// fallingID is 0 at rest and 1 during a fall, so a second coroutine stops here. Clearing needFall
// lets a later true value mean a new request.
bool Item::BeginFall() {
    if (fallingID > 0) return false;
    fallingID = 1;
    if (Blocks::Turn* turn = GetTurn()) turn->FindMatches();
    needFall = false;
    SetFalling(true);
    return true;
}

void Item::FallClock::ResumeAfterHold(float now, bool stillHeld, FallLeg& leg) {
    if (!stopped || stillHeld) return;
    // The hold does not count as falling() time: both clocks move on by it.
    const float pause = now - pausedAt;
    // A leg started at 4.8 and held from 5.0 to 6.5 moves to 6.3, so on resuming it still counts
    // 0.2 seconds of travel.
    leg.startedAt += pause;
    fallStart += pause;
    stopped = false;
}

void Item::FallClock::Hold(float now) {
    pausedAt = now;
    stopped = true;
}

Item::FallLeg Item::StartLeg(const Waypoint& wp) {
    FallLeg leg;
    leg.start = transform()->position();
    leg.dest = Raised(wp.destPosition);
    leg.distance = Vector3::Distance(leg.start, leg.dest);
    // Returns with startedAt unset and no teleport counted; FallingCor skips such a leg by the
    // same 0.2 limit.
    if (leg.distance < 0.2f) return leg;
    if (Square* ws = wp.square.get(); ws && (ws->teleportDestination.get() || ws->teleportOrigin.get()))
        TeleportationEffect(ws);
    leg.startedAt = engine::Time::time();
    return leg;
}

// Both clocks restart, so the waiting time adds no travel and the speed curve begins anew. The
// lower bound on the distance keeps later divisions away from zero.
void Item::RestartLeg(FallLeg& leg, FallClock& clock, float now) const {
    leg.start = transform()->position();
    leg.startedAt = now;
    clock.fallStart = now;
    leg.distance = std::max(0.001f, Vector3::Distance(leg.start, leg.dest));
}

// Returns the share of the leg covered, which may pass 1; only the position is clamped. Curve
// value 3 after 0.1 seconds on a leg of 1.2 gives 3 * 2 * 0.1 / 1.2 = 0.5.
float Item::MoveAlongLeg(const FallLeg& leg, const FallClock& clock, float now) {
    const Blocks::Turn* turn = GetTurn();
    // Speed is read from the time of the whole fall, not of the leg, so it carries over from one
    // leg to the next.
    const float speed = turn ? turn->fallingCurve.Evaluate(now - clock.fallStart) : 1.0f;
    const float travelled = speed * kSideFallSpeed * (now - leg.startedAt) / std::max(leg.distance, 0.001f);
    Vector3 p = Vector3::Lerp(leg.start, leg.dest, engine::Mathf::Clamp01(travelled));
    // The piece keeps the depth it lands at: boards stand back from the camera, and a piece left
    // at depth 0 would make every later leg of its fall that much longer.
    p.z = leg.dest.z;
    transform()->SetPosition(p);
    return travelled;
}

bool Item::ReenterThroughTeleport(bool animate, const std::function<void()>& callback) {
    Square* own = square.get();
    // A piece within 2 units of its square simply travels on, even on an instant waypoint.
    if (!own || Vector3::Distance(transform()->position(), own->GetPosition()) <= 2.0f) return false;
    // Through a teleport: reappear one square before the exit and fall in.
    const FieldBoard* board = field.get();
    const float h = board ? board->squareHeight : 1.2f;
    const Vector3 sp = own->GetPosition();
    // With direction (0, -1) and a height of 1.2 the piece reappears 1.2 above its square.
    transform()->SetPosition({sp.x - own->direction.x * h, sp.y - own->direction.y * h, sp.z - kTowardsViewer});
    JustCreatedItem(true);
    // These three resets are what StartFallingTo tests; without them it would refuse and the piece
    // would hang before the exit.
    needFall = true;
    fallingID = 0;
    SetFalling(false);
    TeleportationEffect(own);
    StartFallingTo({{own->GetPosition(), engine::Handle<Square>(own), false}}, animate, callback);
    return true;
}

// Moves the claim to the next square while the piece is still on its way, so no other piece takes
// that square. The current leg keeps its destination; the new square becomes a further waypoint,
// marked instant when it lies through a teleport.
void Item::ExtendFallToNextSquare(std::vector<Waypoint>& waypoints, FallLeg& leg) {
    Square* own = square.get();
    Square* next = own ? own->GetNextSquare() : nullptr;
    if (!next || next->item() || !next->IsFree()) return;
    if (own->item() == this) own->set_item(nullptr);
    next->set_item(this);
    square = engine::Handle<Square>(next);
    JustCreatedItem(false);
    const bool viaTeleport = own->teleportDestination.get() == next;
    waypoints.push_back({next->GetPosition(), engine::Handle<Square>(next), viaTeleport});
    leg.distance = std::max(0.001f, Vector3::Distance(leg.start, leg.dest));
}

// Ends the fall and reports whether the piece still owns its square.
bool Item::Land(Vector3 destPos, float lastLeg, bool animate) {
    JustCreatedItem(false);
    if (Square* prev = previousSquare.get(); prev && prev->item() == this) prev->set_item(nullptr);
    transform()->SetPosition(destPos);
    // Short hops and falls without animation land silently.
    if (lastLeg > 0.5f && animate) Core::ISoundEffects::Instance().PlayOneShot("drop");
    fallingID = 0;
    SetFalling(false);
    Square* sq = square.get();
    if (sq && sq->item() == this) return true;
    // Its square went to another piece meanwhile: this one leaves the board.
    PutBack();
    return false;
}

void Item::MatchWhereLanded() {
    // A neighbour of the same colour is still falling, so matching now could split a larger match;
    // this piece stops and leaves the check for later.
    for (Square* n : square->GetAllNeghborsCross()) {
        const Item* ni = n->item();
        if (ni && ni->falling() && ni->color() == color()) {
            OnStopFall();
            return;
        }
    }
    auto matches = GetMatchesAround();
    // A swap moving a piece of these matches made them: they are its own to clear, with its move
    // spent. Taken here, the swap would find its pair gone and the player's move would not count.
    for (const auto& m : matches) {
        for (const Item* it : m.Items()) {
            if (it->swapping()) {
                OnStopFall();
                return;
            }
        }
    }
    std::vector<Item*> bunch;
    for (const auto& m : matches) {
        if (m.Contains(this)) NextType(m.nextType);
        for (Item* it : m.Items()) {
            // A piece standing in two crossing matches is listed once, so it is destroyed once.
            if (std::find(bunch.begin(), bunch.end(), it) == bunch.end()) bunch.push_back(it);
        }
    }
    if (Blocks::Turn* turn = GetTurn(); turn && !bunch.empty()) turn->squaresToCheck.Invoke(bunch);
    // Destroying the bunch can recycle this very piece, so it is reached through a handle
    // afterwards.
    engine::Handle<Item> self(this);
    for (Item* it : bunch) it->DestroyItem(false, true);
    if (Item* me = self.get()) me->OnStopFall();
}

// ---- diagonal slide --------------------------------------------------------------------------------

bool Item::GetBarrierBefore(const Square& sq) {
    // True lets a side slide into sq go ahead, because the way leading to it is cut off. The walk
    // ends at the first square that decides: one that is not free, or one with no linked enter
    // square, gives true; a free enter point gives false, as pieces can arrive from there.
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

// A refusal hands back `detected` unchanged, so an earlier success is kept. On success the square
// is claimed first and the slide started after, as StartFallingSides reads its goal from `square`.
bool Item::CheckNearSquare(bool detected, Square* sq) {
    if (!sq || sq->IsNone() || !sq->CanGoInto() || sq->item() || falling() || sq->IsItemAbove()) return detected;
    Square* old = square.get();
    if (old && old->item() == this) old->set_item(nullptr);
    previousSquare = engine::Handle<Square>(old);
    sq->set_item(this);
    square = engine::Handle<Square>(sq);
    needFall = true;
    StartFallingSides();
    return true;
}

namespace {
// The two squares diagonally ahead of the flow that a resting piece may slide into, as grid steps.
// A board has a handful of flow directions, so the trigonometry is done once per direction.
std::array<std::pair<int, int>, 2> SideSteps(Vector2 dir) {
    struct Entry {
        Vector2 dir;
        std::array<std::pair<int, int>, 2> steps;
    };
    static std::vector<Entry> known;
    for (const Entry& e : known) {
        if (e.dir.x == dir.x && e.dir.y == dir.y) return e.steps;
    }
    const Vector2 down{0, -1};
    // Rounding can push the dot product just past 1, where acos has no result.
    const float cosA = std::clamp(Vector2::Dot(down, dir.Normalized()), -1.0f, 1.0f);
    float a = std::acos(cosA) * engine::kRad2Deg;
    // z of (1, 1, 0) x direction
    if (1.0f * dir.y - 1.0f * dir.x < 0) a = 360.0f - a;
    auto turned = [](float degrees) {
        const float r = degrees * engine::kDeg2Rad;
        const float c = std::cos(r), s = std::sin(r);
        return std::pair<int, int>{static_cast<int>(std::lround(c - s)), static_cast<int>(std::lround(s + c))};
    };
    // Turns the diagonal (1, 1) by the flow's angle. For flow (0, -1) the angle becomes 360,
    // giving (1, 1) and (-1, 1): one row down, right and left, as rows grow downwards.
    const std::array<std::pair<int, int>, 2> steps{turned(a), turned(a + 90.0f)};
    // Past 16 directions the steps are still right, just worked out at each call.
    if (known.size() < 16) known.push_back({dir, steps});
    return steps;
}
}  // namespace

bool Item::CheckNearEmptySquares() {
    Square* sq = square.get();
    if (!sq || !sq->CanGoOut() || Held(*this) || destroying) return false;
    const FieldBoard* board = field.get();
    if (!board) return false;
    bool detected = false;
    for (const auto [dc, dr] : SideSteps(sq->direction)) {
        Square* cand = board->GetSquare(sq->col + dc, sq->row + dr);
        // The cheap refusals first: most side squares of a resting piece hold a piece.
        if (!cand || cand->item() || cand->IsNone() || !cand->CanGoInto() || falling()) continue;
        if (cand->IsItemAbove() || !GetBarrierBefore(*cand)) continue;
        // Once the first slide starts, falling() turns true and the second side is refused, so a
        // piece slides one way only.
        detected = CheckNearSquare(detected, cand);
    }
    return detected;
}

}  // namespace Glintfield::Scripts::Items
