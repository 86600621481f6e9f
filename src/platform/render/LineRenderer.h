#pragma once
// A strip of connected segments with a width and a colour blended from start to end.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace engine {

class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // false: positions are local to the transform
    bool loop = false;
    float startWidth = 0.1f;    // world units
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }
    void SetPosition(int index, Vector3 p) {
        if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
    }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }

    void Draw(RenderBackend& backend, const CameraView& view) override;
    float GetAlpha() const override { return startColor.a; }
    void SetAlpha(float alpha) override { startColor.a = endColor.a = alpha; }
};

}  // namespace engine
