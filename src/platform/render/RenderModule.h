#pragma once
// The drawing stage of the frame: clears with the main camera's background, draws every active
// renderer in sorting order through that camera, then the screen-space overlay passes (the UI)
// in their order, then presents. Overlay passes with a negative order draw before the world.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Math.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"

namespace engine {

class Renderer;

class RenderModule : public EngineModule {
public:
    using OverlayPass = std::function<void(RenderBackend&)>;

    // Without a backend nothing is drawn (Screenshot fails, ReadPixels is empty).
    explicit RenderModule(std::unique_ptr<RenderBackend> backend);
    ~RenderModule() override;

    // The common headless set-up: an offscreen backend of that size.
    static std::unique_ptr<RenderBackend> Offscreen(int width = 720, int height = 1280) {
        return CreateOffscreenBackend(width, height);
    }

    RenderBackend* backend() const { return backend_.get(); }
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    // Headless runs may draw only when a picture is asked for.
    void set_drawEveryFrame(bool value) { drawEveryFrame_ = value; }
    bool drawEveryFrame() const { return drawEveryFrame_; }
    // Shown when the scene has no camera.
    Color fallbackBackground{0, 0, 0, 1};

    int AddOverlayPass(int order, OverlayPass pass);
    void RemoveOverlayPass(int id);

    // Output resized (window): the backend follows and Screen reports the new size.
    void OnResize(int width, int height);

    void OnDraw() override;
    // Draws the whole frame and presents it.
    void DrawFrame();
    // Draws the frame and returns its pixels / writes it as PNG (true on success).
    Image ReadPixels();
    bool Screenshot(const std::string& path);

    // Renderers drawn in the last frame, in drawing order (valid until the scene changes).
    const std::vector<Renderer*>& lastDrawOrder() const { return drawOrder_; }

private:
    void DrawScene();

    std::unique_ptr<RenderBackend> backend_;
    struct Pass {
        int id;
        int order;
        OverlayPass fn;
    };
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
    bool drawEveryFrame_ = true;
    std::vector<Renderer*> drawOrder_;
};

}  // namespace engine
