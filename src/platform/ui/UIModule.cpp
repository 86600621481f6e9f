#include "platform/ui/UIModule.h"
#include "platform/ui/PhysicsPicker.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "platform/ui/DragHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

UIModule* g_current = nullptr;

Rect Intersect(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Usable(const GameObject* o) { return o && o->activeInHierarchy() && !o->destroying(); }

template <class I>
bool Takes(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    }
    return false;
}

// The hit object or its nearest parent with a live component taking I.
template <class I>
GameObject* FindHandler(GameObject* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (Usable(&o) && Takes<I>(o)) return &o;
    }
    return nullptr;
}

// Calls every live component of the object that takes I. Handlers may change the scene meanwhile.
template <class I, class Fn>
void Send(GameObject* o, Fn&& fn) {
    if (!Usable(o)) return;
    std::vector<Handle<Component>> targets;
    for (const auto& c : o->components()) {
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    }
    for (const auto& h : targets) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled() || !Usable(c->gameObject())) continue;
        fn(*dynamic_cast<I*>(c));
    }
}

bool Contains(const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}

}  // namespace

UIModule::UIModule() : picker_(&UIModule::DefaultWorldPick) { g_current = this; }

UIModule::~UIModule() {
    if (g_current == this) g_current = nullptr;
}

UIModule* UIModule::Current() { return g_current; }

GameObject* UIModule::DefaultWorldPick(Vector2 worldPoint) { return PickTopmostCollider(worldPoint); }

void UIModule::AttachTo(RenderModule& render) {
    if (attached_ == &render) return;
    attached_ = &render;
    passId_ = render.AddOverlayPass(kOverlayOrder, [this](RenderBackend& backend) { Draw(backend); });
}

void UIModule::AttachToEngineRenderer() {
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    if (RenderModule* r = e->GetModule<RenderModule>()) AttachTo(*r);
}

void UIModule::Collect(int screenWidth, int screenHeight) {
    items_.clear();
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    std::vector<Canvas*>& canvases = canvases_;
    canvases.clear();
    e->AppendObjectsOfType(canvases);
    std::erase_if(canvases, [](const Canvas* c) { return !c->enabled() || !c->drawsOnItsOwn(); });
    // World-space canvases first (they belong to the scene), then by sorting order; ties keep
    // creation order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        const bool wa = a->effectiveRenderMode() == RenderMode::WorldSpace;
        const bool wb = b->effectiveRenderMode() == RenderMode::WorldSpace;
        if (wa != wb) return wa;
        return a->sortingOrder < b->sortingOrder;
    });
    // What the layout read is marked, so a change to it reruns the pass.
    if (Camera* cam = Camera::main()) cam->transform()->MarkInterface();
    for (Canvas* c : canvases) {
        c->transform()->MarkInterface();
        c->Refresh(screenWidth, screenHeight);
        const std::optional<CanvasSpace> space = c->Space();
        if (!space) continue;
        CanvasGroup::State state;
        if (const Transform* parent = c->transform()->parent()) state = CanvasGroup::Resolve(parent->gameObject());
        Traverse(*c->transform(), *c, *space, state, std::nullopt);
    }
}

void UIModule::Traverse(Transform& t, const Canvas& canvas, const CanvasSpace& space, CanvasGroup::State state,
                        std::optional<Rect> clip) {
    GameObject& o = t.gameObject();
    if (!Usable(&o)) return;
    if (const Canvas* own = o.GetComponent<Canvas>(); own && own != &canvas) {
        if (!own->enabled() || own->drawsOnItsOwn()) return;  // hidden, or drawn in its own batch
    }
    t.MarkInterface(false);  // its parents were marked on the way down
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (rt) rt->Sync();
    for (LayoutGroup* layout : o.GetComponents<LayoutGroup>()) {
        if (layout->enabled()) layout->Arrange();
    }
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (g->enabled()) state = g->Apply(state);
    }
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->enabled()) items_.push_back(Item{g, space, state.alpha, state.blocksRaycasts, clip});
    }
    if (rt) {
        for (const RectMask2D* m : o.GetComponents<RectMask2D>()) {
            if (m->enabled()) clip = Intersect(clip, UIPlacement::Of(t, space).ScreenBounds(rt->rect()));
        }
    }
    // Children may be reordered by handlers later; this frame's order is fixed here. The list is
    // kept on one shared stack that deeper levels grow and shrink again.
    const std::size_t first = children_.size();
    children_.insert(children_.end(), t.children().begin(), t.children().end());
    const std::size_t last = children_.size();
    for (std::size_t i = first; i < last; ++i) Traverse(*children_[i], canvas, space, state, clip);
    children_.resize(first);
}

void UIModule::Draw(RenderBackend& backend) {
    Collect(backend.width(), backend.height());
    for (const Item& item : items_) {
        Graphic* g = item.graphic;
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
        const UIPlacement placement = UIPlacement::Of(*g->transform(), item.space);
        const Rect rect = g->rectTransform().rect();
        if (item.clip) backend.PushClip(*item.clip);
        g->Draw(backend, placement, rect, item.alpha);
        if (item.clip) backend.PopClip();
    }
    items_.clear();
}

Graphic* UIModule::Raycast(Vector2 p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!it->blocksRaycasts || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (it->clip && !it->clip->Contains(p)) continue;
        const std::optional<Vector2> local = UIPlacement::Of(*g->transform(), it->space).Inverse(p);
        if (local && g->HitTest(*local, g->rectTransform().rect())) return g;
    }
    return nullptr;
}

Graphic* UIModule::RaycastInterface(Vector2 screenPoint) {
    Collect(Screen::width(), Screen::height());
    Graphic* g = Raycast(screenPoint);
    items_.clear();
    return g;
}

GameObject* UIModule::RaycastWorld(Vector2 screenPoint) const {
    if (!picker_) return nullptr;
    const Camera* cam = Camera::main();
    if (!cam) return nullptr;
    const Vector3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return picker_({w.x, w.y});
}

void UIModule::OnInput() {
    AttachToEngineRenderer();
    const Vector3 m = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    // Both in one frame: a quick tap (down, up) or a release and a new press (up, down). The
    // finger's phase tells them apart: a new press leaves it just begun.
    bool releaseFirst = false;
    if (down && up) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            if (t.fingerId == 0 && t.phase == TouchPhase::Began) releaseFirst = true;
        }
    }
    // A still pointer over an unchanged scene would find what it found last frame: the pass runs
    // only for a press, a release, a move, or a change to the scene or the screen. When only the
    // world moved (pieces falling, breathing), the layout stands: the pass runs only if another
    // world object has come under a pointer that is not over the interface.
    const Vector2 position{m.x, m.y};
    const bool moved = position != lastPosition_;
    const bool interfaceChanged = Transform::interfaceStamp() != seenInterfaceStamp_ || Screen::width() != seenWidth_ ||
                                  Screen::height() != seenHeight_;
    const bool worldChanged = Transform::sceneStamp() != seenStamp_;
    if (!down && !up && !moved && !interfaceChanged && passRan_ &&
        (!worldChanged || !havePosition_ || pointerOverInterface_ || SameWorldHit(position))) {
        seenStamp_ = Transform::sceneStamp();
        if (InputModule* in = InputModule::Current()) in->SetPointerOverInterface(pointerOverInterface_);
        return;
    }
    // Before the first pointer event there is no pointer to route, but layouts still settle.
    if (havePosition_ || down || up || m.x != 0 || m.y != 0) {
        ProcessPointer(position, down, up, releaseFirst);
    } else {
        Collect(Screen::width(), Screen::height());
        items_.clear();
    }
    passRan_ = true;
    // Handlers and layouts may have changed the scene during the pass; that is this frame's state.
    seenStamp_ = Transform::sceneStamp();
    seenInterfaceStamp_ = Transform::interfaceStamp();
    seenWidth_ = Screen::width();
    seenHeight_ = Screen::height();
    if (InputModule* in = InputModule::Current()) in->SetPointerOverInterface(pointerOverInterface_);
}

bool UIModule::SameWorldHit(Vector2 position) const {
    GameObject* hit = RaycastWorld(position);
    return hover_.empty() ? hit == nullptr : hover_.front().get() == hit;
}

void UIModule::OnDraw() { AttachToEngineRenderer(); }

void UIModule::OnSceneUnloading() {
    hover_.clear();
    press_ = {};
    pointerOverInterface_ = false;
}

void UIModule::ProcessPointer(Vector2 position, bool down, bool up, bool releaseFirst) {
    Collect(Screen::width(), Screen::height());
    Graphic* ui = Raycast(position);
    items_.clear();
    pointerOverInterface_ = ui != nullptr;
    GameObject* hit = ui ? ui->gameObject() : RaycastWorld(position);

    PointerEventData e;
    e.position = position;
    e.delta = havePosition_ ? position - lastPosition_ : Vector2{};
    e.pressPosition = press_.active ? press_.pressPosition : position;
    const bool moved = havePosition_ && position != lastPosition_;
    lastPosition_ = position;
    havePosition_ = true;

    UpdateHover(hit, e);
    if (up && releaseFirst && press_.active) EndPress(hit, e);
    if (down) {
        if (press_.active) EndPress(hit, e);  // a release we never saw
        e.pressPosition = position;
        BeginPress(hit, e);
    } else if (press_.active && moved) {
        MovePress(e);
    }
    if (up && !releaseFirst && press_.active) EndPress(hit, e);
}

void UIModule::UpdateHover(GameObject* hit, const PointerEventData& e) {
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
    if (chain == hover_) return;
    const std::vector<Handle<GameObject>> old = std::move(hover_);
    hover_ = chain;
    for (const auto& h : old) {
        if (!Contains(chain, h)) Send<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!Contains(old, *it)) Send<IPointerEnterHandler>(it->get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
    }
}

void UIModule::BeginPress(GameObject* hit, const PointerEventData& e) {
    press_ = {};
    press_.active = true;
    press_.pressPosition = e.position;
    if (!hit) return;
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    GameObject* drag = FindHandler<IDragHandler>(hit);
    press_.pressed = down ? down : click;
    press_.click = click;
    press_.drag = drag;
    press_.eligibleForClick = true;
    if (drag) Send<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& x) { x.OnInitializePotentialDrag(e); });
    if (down) Send<IPointerDownHandler>(down, [&](IPointerDownHandler& x) { x.OnPointerDown(e); });
}

void UIModule::MovePress(const PointerEventData& e) {
    GameObject* drag = press_.drag.get();
    if (!drag) return;
    if (!press_.dragging) {
        if ((e.position - press_.pressPosition).SqrMagnitude() < dragThreshold * dragThreshold) return;
        press_.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& x) { x.OnBeginDrag(e); });
        // Dragging something other than what was pressed cancels the press (a list scrolled by
        // dragging one of its buttons does not tap that button).
        if (press_.pressed.get() != drag) {
            Send<IPointerUpHandler>(press_.pressed.get(), [&](IPointerUpHandler& x) { x.OnPointerUp(e); });
            press_.pressed.reset();
            press_.eligibleForClick = false;
        }
    }
    Send<IDragHandler>(drag, [&](IDragHandler& x) { x.OnDrag(e); });
}

void UIModule::EndPress(GameObject* hit, const PointerEventData& e) {
    const Press p = press_;
    press_ = {};
    Send<IPointerUpHandler>(p.pressed.get(), [&](IPointerUpHandler& x) { x.OnPointerUp(e); });
    GameObject* clickUp = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
    if (p.eligibleForClick && clickUp && p.click == clickUp) {
        Send<IPointerClickHandler>(clickUp, [&](IPointerClickHandler& x) { x.OnPointerClick(e); });
    }
    if (p.dragging) Send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& x) { x.OnEndDrag(e); });
}

}  // namespace engine
