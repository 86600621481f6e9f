/*
 * Enabled drops register themselves in a shared list per group, and a renderer reads the list of
 * its own group when it draws. Draw turns the drops into screen-space blobs, sums their falloff on
 * a grid that covers only their visible bounds, then sorts each cell into a colour band and emits
 * runs of equal cells as untextured triangles. The field and vertex buffers are members, so their
 * storage is reused from frame to frame.
 */
#include "platform/render/LiquidRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/render/RenderBackend.h"

namespace engine {

namespace {
std::map<int, std::vector<LiquidDrop*>>& Groups() {
    static std::map<int, std::vector<LiquidDrop*>> g;
    return g;
}
}  // namespace

void LiquidDrop::OnEnable() {
    auto& list = Groups()[group];
    index_ = list.size();
    list.push_back(this);
    listed_ = true;
}

// Swap-remove: the last drop moves into the freed slot and takes over its index_, so removal costs
// the same for any list length but doesn't keep the order. listed_ makes a second call do nothing.
void LiquidDrop::OnDisable() {
    if (!listed_) return;
    auto& list = Groups()[group];
    if (index_ < list.size() && list[index_] == this) {
        list[index_] = list.back();
        list[index_]->index_ = index_;
        list.pop_back();
    }
    listed_ = false;
}

const std::vector<LiquidDrop*>& LiquidDrop::Drops(int group) { return Groups()[group]; }

void LiquidRenderer::Draw(RenderBackend& backend, const CameraView& view) {
    // Reset ahead of the early returns, so filledCells() gives 0 when nothing is drawn.
    filled_ = 0;
    const auto& drops = LiquidDrop::Drops(group);
    if (drops.empty()) return;
    const float cell = static_cast<float>(std::max(1, cellPixels));
    struct Blob {
        Vector2 p;
        float r;
    };
    std::vector<Blob> blobs;
    blobs.reserve(drops.size());
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const LiquidDrop* d : drops) {
        const Vector3 w = d->transform()->position();
        const Vector3 s = d->transform()->lossyScale();
        // Reach in pixels: radius 0.15 at scale 1, 100 pixels per unit and reach 2.4 gives 36. The
        // larger of the two scale axes counts, so blobs stay round.
        const float r = d->radius * std::max(std::fabs(s.x), std::fabs(s.y)) * view.pixelsPerUnit * reach;
        const Vector2 p = view.WorldToScreen({w.x, w.y});
        blobs.push_back({p, r});
        minX = std::min(minX, p.x - r);
        minY = std::min(minY, p.y - r);
        maxX = std::max(maxX, p.x + r);
        maxY = std::max(maxY, p.y + r);
    }
    // Cutting the bounds to the screen limits the grid size however far the drops spread; bounds
    // wholly off screen come out inverted or empty and end the draw.
    minX = std::max(minX, 0.0f);
    minY = std::max(minY, 0.0f);
    maxX = std::min(maxX, static_cast<float>(view.width));
    maxY = std::min(maxY, static_cast<float>(view.height));
    if (maxX <= minX || maxY <= minY) return;
    const int cols = static_cast<int>(std::ceil((maxX - minX) / cell)) + 1;
    const int rows = static_cast<int>(std::ceil((maxY - minY) / cell)) + 1;
    field_.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0.0f);
    for (const Blob& b : blobs) {
        const int c0 = std::max(0, static_cast<int>((b.p.x - b.r - minX) / cell));
        const int c1 = std::min(cols - 1, static_cast<int>((b.p.x + b.r - minX) / cell) + 1);
        const int r0 = std::max(0, static_cast<int>((b.p.y - b.r - minY) / cell));
        const int r1 = std::min(rows - 1, static_cast<int>((b.p.y + b.r - minY) / cell) + 1);
        const float inv = 1.0f / (b.r * b.r);
        for (int r = r0; r <= r1; ++r) {
            const float dy = minY + (static_cast<float>(r) + 0.5f) * cell - b.p.y;
            float* row = &field_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols)];
            for (int c = c0; c <= c1; ++c) {
                const float dx = minX + (static_cast<float>(c) + 0.5f) * cell - b.p.x;
                // The falloff is 1 at the centre and 0 at the reach. At 0.6 of the reach one blob
                // gives (1 - 0.36)^2 = 0.41, under the default threshold of 0.45, but two such
                // blobs add up to 0.82 and fill the gap between them.
                const float q = 1.0f - (dx * dx + dy * dy) * inv;
                if (q > 0) row[c] += q * q;
            }
        }
    }
    vertices_.clear();
    auto at = [&](int c, int r) {
        return c < 0 || r < 0 || c >= cols || r >= rows ? 0.0f : field_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
    };
    // A few depth bands, so each row is filled with a handful of runs instead of one quad a cell.
    constexpr int kBands = 4;
    Color bands[kBands + 1];
    bands[0] = surfaceColor;
    for (int i = 1; i <= kBands; ++i) bands[i] = Color::Lerp(edgeColor, coreColor, static_cast<float>(i - 1) / (kBands - 1));
    // Gives -1 for an empty cell, 0 for the surface and 1 to kBands from rim to core. With
    // threshold 0.45, a field of 0.9 has depth 0.45 / 1.125 = 0.4 and lands in band 2. The min
    // keeps depth 1 inside the last band. Rows count upwards, and cells outside the grid read as
    // 0.
    auto band = [&](int c, int r) {
        const float f = at(c, r);
        if (f < threshold) return -1;
        if (at(c, r + 1) < threshold || at(c, r + 2) < threshold) return 0;  // the top of the liquid
        const float depth = std::clamp((f - threshold) / (threshold * 2.5f), 0.0f, 1.0f);
        return 1 + std::min(kBands - 1, static_cast<int>(depth * kBands));
    };
    for (int r = 0; r < rows; ++r) {
        const float y0 = minY + static_cast<float>(r) * cell, y1 = y0 + cell;
        int c = 0;
        while (c < cols) {
            const int b0 = band(c, r);
            if (b0 < 0) {
                ++c;
                continue;
            }
            // Neighbours of the same band share one quad, while filled_ still counts cells: a run
            // of ten adds ten cells but six vertices.
            int end = c + 1;
            while (end < cols && band(end, r) == b0) ++end;
            const Color col = bands[b0];
            const float x0 = minX + static_cast<float>(c) * cell, x1 = minX + static_cast<float>(end) * cell;
            vertices_.push_back({{x0, y0}, col, {}});
            vertices_.push_back({{x1, y0}, col, {}});
            vertices_.push_back({{x1, y1}, col, {}});
            vertices_.push_back({{x0, y0}, col, {}});
            vertices_.push_back({{x1, y1}, col, {}});
            vertices_.push_back({{x0, y1}, col, {}});
            filled_ += static_cast<std::size_t>(end - c);
            c = end;
        }
    }
    if (!vertices_.empty()) backend.DrawTriangles(nullptr, vertices_);
}

}  // namespace engine
