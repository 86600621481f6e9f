/*
 * Cuts an outline into convex pieces in stages. Split cleans the corners, makes the order
 * counter-clockwise and returns a convex outline straight away, divided only if it has too many
 * corners. A concave outline is cut into triangles, which are then merged across shared edges
 * while the result stays convex and within the corner limit. Triangles and merged pieces are lists
 * of indices into the cleaned points, so those points must not change once triangulation has
 * begun. Coordinates are copied out at the very end.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Absolute tolerance for cross products, in squared outline units, so how strict it is depends on
// the size of the outline.
constexpr float kEps = 1e-7f;

// Twice the signed area of the triangle o, a, b, positive when the path turns left: (0,0), (1,0),
// (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops repeated and collinear corners.
std::vector<Vector2> Clean(const std::vector<Vector2>& in) {
    std::vector<Vector2> pts;
    for (Vector2 p : in) {
        // A NaN or infinite corner would spoil the area and the cross products; dropping it joins
        // its neighbours directly.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Compares squared distances with the last kept point, so corners closer than about 1e-5
        // units collapse into one.
        if (pts.empty() || (p - pts.back()).SqrMagnitude() > 1e-10f) pts.push_back(p);
    }
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrMagnitude() <= 1e-10f) pts.pop_back();
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            const float scale = std::max((b - a).SqrMagnitude(), (c - b).SqrMagnitude());
            // Scaling by the longer neighbouring edge makes this a test of shape rather than size.
            // It also removes a spike that doubles straight back.
            if (std::fabs(Cross(a, b, c)) <= 1e-6f * scale) {
                // Removing a corner gives its neighbours a new angle, so the scan starts again
                // from the first corner.
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    return pts;
}

// Needs a counter-clockwise triangle. Points on the border count as inside, so an ear that merely
// touches another corner is blocked.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= -kEps && Cross(b, c, p) >= -kEps && Cross(c, a, p) >= -kEps;
}

// Ear clipping on a counter-clockwise outline; false when no ear can be found (self-crossing).
bool Triangulate(const std::vector<Vector2>& pts, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(pts.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        bool found = false;
        const std::size_t n = idx.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            const Vector2 a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
                          c = pts[static_cast<std::size_t>(ic)];
            if (Cross(a, b, c) <= kEps) continue;  // reflex or flat corner
            bool blocked = false;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                const Vector2 p = pts[static_cast<std::size_t>(j)];
                // Different indices can share a position where the outline touches itself; without
                // this skip such a twin would block the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
            break;
        }
        // Ears already found stay in tris on failure, so the caller has to clear it.
        if (!found) return false;
    }
    tris.push_back(idx);
    return true;
}

std::vector<Vector2> ToPoints(const std::vector<Vector2>& pts, const std::vector<int>& poly) {
    std::vector<Vector2> out;
    out.reserve(poly.size());
    for (int i : poly) out.push_back(pts[static_cast<std::size_t>(i)]);
    return out;
}

// Merges two pieces across their shared edge (u -> v in a, v -> u in b) when the result is convex.
bool TryMerge(const std::vector<Vector2>& pts, std::vector<int>& a, const std::vector<int>& b, int maxVertices) {
    // The two shared corners are counted once: two triangles make 3 + 3 - 2 = 4 corners.
    if (static_cast<int>(a.size() + b.size()) - 2 > maxVertices) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int u = a[i], v = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            // a up to u, then b from after u around to before v, then v and the rest of a.
            std::vector<int> merged;
            // With a = {0,1,2} and b = {0,2,3}, the shared edge is 2 to 0 in a, and the result is
            // {0,1,2,3}.
            for (std::size_t k = 0; k <= i; ++k) merged.push_back(a[k]);
            for (std::size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            for (std::size_t k = i + 1; k < a.size(); ++k) merged.push_back(a[k]);
            // The piece a is replaced only after this test, so a refused merge leaves it intact.
            if (!ConvexDecomposition::IsConvex(ToPoints(pts, merged))) return false;
            a = std::move(merged);
            return true;
        }
    }
    return false;
}

// A convex outline with too many corners becomes a fan of convex pieces sharing the first corner.
void SplitConvex(const std::vector<Vector2>& pts, int maxVertices, std::vector<std::vector<Vector2>>& out) {
    if (static_cast<int>(pts.size()) <= maxVertices) {
        out.push_back(pts);
        return;
    }
    std::size_t start = 1;
    while (start + 1 < pts.size()) {
        std::vector<Vector2> piece{pts[0]};
        for (std::size_t k = start; k < pts.size() && static_cast<int>(piece.size()) < maxVertices; ++k) piece.push_back(pts[k]);
        // The next piece starts at the last corner of this one, so they share an edge. Ten corners
        // with a limit of 8 give 0..7 and then 0,7,8,9. A limit below 3 would never advance.
        start += piece.size() - 2;
        out.push_back(std::move(piece));
    }
}

}  // namespace

float ConvexDecomposition::SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool ConvexDecomposition::IsConvex(const std::vector<Vector2>& p) {
    if (p.size() < 3) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -kEps) return false;
    }
    return true;
}

std::vector<std::vector<Vector2>> ConvexDecomposition::Split(const std::vector<Vector2>& outline, int maxVertices) {
    // Fewer than 3 corners cannot form a piece, and SplitConvex would loop forever.
    maxVertices = std::max(3, maxVertices);
    std::vector<std::vector<Vector2>> out;
    std::vector<Vector2> pts = Clean(outline);
    if (pts.size() < 3) return out;
    const float area = SignedArea(pts);
    if (std::fabs(area) < 1e-9f) return out;
    // The convexity and ear tests read a left turn as convex, which holds only for
    // counter-clockwise order.
    if (area < 0) std::reverse(pts.begin(), pts.end());
    if (IsConvex(pts)) {
        SplitConvex(pts, maxVertices, out);
        return out;
    }
    std::vector<std::vector<int>> pieces;
    if (!Triangulate(pts, pieces)) {
        pieces.clear();
        for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
            // Fan triangles that are flat or clockwise are left out, so the pieces handed to the
            // merge are counter-clockwise.
            if (Cross(pts[0], pts[i], pts[i + 1]) > kEps) pieces.push_back({0, static_cast<int>(i), static_cast<int>(i + 1)});
        }
    }
    // Each merge restarts the search, because the grown piece may now fit one it was refused
    // before. The loop ends since every merge removes a piece.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (TryMerge(pts, pieces[i], pieces[j], maxVertices)) {
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    for (const auto& p : pieces) out.push_back(ToPoints(pts, p));
    return out;
}

}  // namespace engine
