#pragma once
// Draws many small particles as one body of liquid: every LiquidDrop of a group adds a soft blob
// to a field on a coarse screen grid, and the cells above a threshold are filled, deeper cells in
// the core colour, the rim in the edge colour and the top surface with a light line. Drops need
// no sprite of their own.
#include <cstddef>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace engine {

class LiquidDrop : public Cloneable<LiquidDrop> {
public:
    int group = 0;
    float radius = 0.15f;  // world units, before the object's scale

    void OnEnable() override;
    void OnDisable() override;
    // The live drops of a group (valid within the frame).
    static const std::vector<LiquidDrop*>& Drops(int group);

private:
    std::size_t index_ = 0;
    bool listed_ = false;
};

class LiquidRenderer : public Cloneable<LiquidRenderer, Renderer> {
public:
    int group = 0;
    Color coreColor{0.1f, 0.45f, 0.95f, 0.92f};
    Color edgeColor{0.25f, 0.7f, 1.0f, 0.85f};
    Color surfaceColor{0.8f, 0.95f, 1.0f, 0.95f};
    // Blob reach as a multiple of a drop's radius, the fill threshold, and the grid cell in pixels.
    float reach = 2.4f;
    float threshold = 0.45f;
    int cellPixels = 4;

    void Draw(RenderBackend& backend, const CameraView& view) override;
    // Cells filled by the last Draw (tests and benchmarks).
    std::size_t filledCells() const { return filled_; }

private:
    std::vector<float> field_;
    std::vector<Vertex> vertices_;
    std::size_t filled_ = 0;
};

}  // namespace engine
