/*
 * Draws a frame in a fixed order: background, overlay passes with a negative order, the active
 * renderers sorted back to front, then the remaining passes. DrawFrame, ReadPixels and Screenshot
 * share DrawScene and must each call EndFrame after it. Screen is kept at the backend's size.
 * Without a backend nothing is drawn, and without a main camera or a current engine only the
 * background and the passes appear.
 */
#include "platform/render/RenderModule.h"

#include <algorithm>
#include <optional>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"

namespace engine {
namespace {

// An empty optional means no limit, while a rectangle of zero size lets nothing through. Spans 0
// to 10 and 20 to 30 give a width of max(0, 10 - 20) = 0, not a negative one.
std::optional<Rect> Intersect(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The world rectangle every ClipRect above (and on) this object allows.
std::optional<Rect> ClipOf(const Renderer& r) {
    std::optional<Rect> clip;
    for (const Transform* t = r.transform(); t; t = t->parent()) {
        for (ClipRect* c : t->gameObject().GetComponents<ClipRect>()) {
            if (c->enabled()) clip = Intersect(clip, c->WorldRect());
        }
    }
    return clip;
}

}  // namespace

RenderModule::RenderModule(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (backend_) Screen::SetSize(backend_->width(), backend_->height());
}

RenderModule::~RenderModule() = default;

void RenderModule::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = std::move(backend);
    if (backend_) Screen::SetSize(backend_->width(), backend_->height());
}

int RenderModule::AddOverlayPass(int order, OverlayPass pass) {
    const int id = nextPassId_++;
    passes_.push_back({id, order, std::move(pass)});
    // The stable sort keeps passes of equal order in the sequence they were added.
    std::stable_sort(passes_.begin(), passes_.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

void RenderModule::RemoveOverlayPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void RenderModule::OnResize(int width, int height) {
    if (!backend_) return;
    backend_->Resize(width, height);
    // Reads the size back because a window backend ignores the requested one.
    Screen::SetSize(backend_->width(), backend_->height());
}

void RenderModule::OnDraw() {
    if (drawEveryFrame_) DrawFrame();
}

void RenderModule::DrawFrame() {
    if (!backend_) return;
    DrawScene();
    backend_->EndFrame();
}

Image RenderModule::ReadPixels() {
    if (!backend_) return {};
    DrawScene();
    // Read before EndFrame, while the frame just drawn is still the current picture.
    Image img = backend_->ReadPixels();
    backend_->EndFrame();
    return img;
}

bool RenderModule::Screenshot(const std::string& path) {
    if (!backend_) {
        Debug::LogWarning("screenshot '" + path + "': nothing draws (no render backend)");
        return false;
    }
    DrawScene();
    const bool ok = backend_->SavePng(path);
    backend_->EndFrame();
    return ok;
}

void RenderModule::DrawScene() {
    RenderBackend& b = *backend_;
    Screen::SetSize(b.width(), b.height());
    Camera* cam = Camera::main();
    b.BeginFrame(cam ? cam->backgroundColor : fallbackBackground);
    // Passes copied: a pass may add or remove passes.
    const auto passes = passes_;
    for (const Pass& p : passes) {
        if (p.order < 0 && p.fn) p.fn(b);
    }
    drawOrder_.clear();
    if (Engine* e = Engine::TryCurrent(); e && cam) {
        const CameraView view = cam->View();
        struct Item {
            Renderer* r;
            int layer;
            int order;
            float z;
        };
        std::vector<Item> items;
        for (Renderer* r : e->FindObjectsOfType<Renderer>()) {
            if (!r->isActiveAndEnabled()) continue;
            items.push_back({r, SortingLayers::Order(r->sortingLayerName), r->sortingOrder, r->transform()->position().z});
        }
        // Later items cover earlier ones. Layer decides first, then sorting order, then z with the
        // larger value drawn first; full ties keep the order in which the engine listed them.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b2) {
            if (a.layer != b2.layer) return a.layer < b2.layer;
            if (a.order != b2.order) return a.order < b2.order;
            return a.z > b2.z;
        });
        std::optional<Rect> current;
        for (const Item& it : items) {
            std::optional<Rect> clip = ClipOf(*it.r);
            if (clip) clip = view.WorldRectToScreen(*clip);
            // ClipOf has already combined all the clips above an object, so at most one is pushed
            // here at a time. Consecutive renderers with an equal clip share a single push.
            if (clip != current) {
                if (current) b.PopClip();
                if (clip) b.PushClip(*clip);
                current = clip;
            }
            it.r->Draw(b, view);
            drawOrder_.push_back(it.r);
        }
        // Balances the last push, so the passes below aren't cut by a renderer's clip.
        if (current) b.PopClip();
    }
    // Runs over the copy, so a pass removed during this frame still runs in it and an added one
    // waits for the next.
    for (const Pass& p : passes) {
        if (p.order >= 0 && p.fn) p.fn(b);
    }
}

}  // namespace engine
