/*
 * Turns one outline into convex polygon shapes, splitting it on the first build and reusing the
 * cached pieces until the points change.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/engine/Debug.h"
#include "platform/physics/ConvexDecomposition.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::set_points(std::vector<Vector2> pts) {
    points_ = std::move(pts);
    // Cleared before ShapeChanged, so that a rebuild it leads to splits the new points.
    piecesValid_ = false;
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    if (!piecesValid_) {
        pieces_ = ConvexDecomposition::Split(points_, 8);
        piecesValid_ = true;
        if (pieces_.empty() && !points_.empty()) {
            Debug::LogWarning("PolygonCollider2D on '" + name() + "': the outline has no area; it collides with nothing");
        }
    }
    for (const auto& piece : pieces_) {
        ColliderShape shape;
        shape.kind = ColliderShape::Kind::Polygon;
        // The offset is added to the copy, not to the cache, so another offset needs no new split.
        for (Vector2 p : piece) shape.points.push_back(p + offset());
        out.push_back(std::move(shape));
    }
}

}  // namespace engine
