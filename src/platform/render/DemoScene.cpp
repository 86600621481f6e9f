/*
 * Paints small test pictures in memory, then builds a fixed scene from them, one group of objects
 * for each drawing feature. The picture helpers fill an Image through Put and hand it over to a
 * Sprite; AddSprite and AddText wrap the creation of an object and return the new component, so
 * the scene code can adjust it further. World objects are placed once, while the screen text is
 * drawn by a callback that works out its layout on each run. Positions are tuned to a view 12.8
 * units high, so a change to the camera size affects every group.
 */
#include "platform/render/DemoScene.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Beam.h"
#include "platform/render/Camera.h"
#include "platform/render/ClipRect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace engine {
namespace {

// Overwrites the pixel instead of blending with it, so the last write wins. Coverage scales only
// alpha, which keeps the colour straight as Image expects. x and y must lie inside the image.
void Put(Image& img, int x, int y, Color c, float cover = 1) {
    uint8_t* p = img.pixel(x, y);
    p[0] = ColorByte(c.r);
    p[1] = ColorByte(c.g);
    p[2] = ColorByte(c.b);
    p[3] = ColorByte(c.a * cover);
}

SpriteRef Disc(const char* name, Color c, int n = 96) {
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The half-pixel offset measures from the pixel's centre, which makes the disc
            // symmetrical for an even n.
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Gives the rim a soft edge one pixel wide: with n = 96 the radius is 48, so a
            // distance of 47.4 gives coverage 0.6 and 48 or more gives 0.
            const float cover = std::clamp(n / 2.0f - d, 0.0f, 1.0f);
            // Row 0 is the top of the picture, so the factor falls from almost 1 there to about
            // 0.75 in the last row.
            const float shade = 0.75f + 0.25f * (1 - (dy + n / 2.0f) / n);  // lighter towards the top row
            Put(img, x, y, {c.r * shade, c.g * shade, c.b * shade, 1}, cover);
        }
    }
    return Sprite::FromImage(std::move(img), name, {0.5f, 0.5f}, 100);
}

SpriteRef Square(const char* name, Color c, int n = 80) {
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // A rim 4 px wide at half brightness keeps overlapping squares apart to the eye. It is
            // opaque even when c is not.
            const bool edge = x < 4 || y < 4 || x >= n - 4 || y >= n - 4;
            Put(img, x, y, edge ? Color{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1} : c);
        }
    }
    return Sprite::FromImage(std::move(img), name, {0.5f, 0.5f}, 100);
}

// An arrow pointing right, red tail and yellow head: shows rotation and flipping.
SpriteRef Arrow() {
    const int w = 120, h = 60;
    // The image starts fully transparent, so pixels outside the shaft and head need no write.
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float cy = std::fabs(y + 0.5f - h / 2.0f);
            const bool shaft = x < 70 && cy < 12;
            // The head's half height shrinks from 30 px at x = 70, the full half of the image, to
            // 0.6 px at the last column, which leaves a pointed tip.
            const bool head = x >= 70 && cy < (w - x) * 0.6f;
            if (shaft) Put(img, x, y, {0.9f, 0.2f, 0.2f, 1});
            if (head) Put(img, x, y, {1.0f, 0.85f, 0.1f, 1});
        }
    }
    return Sprite::FromImage(std::move(img), "DemoArrow", {0.5f, 0.5f}, 100);
}

// A rounded panel with a 16 px border for nine-slicing.
SpriteRef Panel() {
    const int n = 64, r = 14;
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // (cx, cy) is the nearest point of the inner rectangle from 14 to 50, so d is 0 inside
            // it and grows towards the edge. In the corners this distance gives the rounding, with
            // the same one-pixel soft edge as in Disc.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, static_cast<float>(r), static_cast<float>(n - r));
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, static_cast<float>(r), static_cast<float>(n - r));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float cover = std::clamp(r - d, 0.0f, 1.0f);
            const bool rim = d > r - 5 || x < 5 || y < 5 || x >= n - 5 || y >= n - 5;
            Put(img, x, y, rim ? Color{0.95f, 0.8f, 0.3f, 1} : Color{0.25f, 0.15f, 0.45f, 0.92f}, cover);
        }
    }
    // The border of 16 px must stay at least as large as the radius of 14, or the rounded corners
    // would reach into the parts that stretch.
    return Sprite::FromImage(std::move(img), "DemoPanel", {0.5f, 0.5f}, 100, {16, 16, 16, 16});
}

SpriteRef Checker() {
    const int n = 64;
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The picture holds two cells of 32 px each way, so the pattern carries on without a
            // seam when tiled.
            const bool dark = ((x / 32) + (y / 32)) % 2 == 0;
            Put(img, x, y, dark ? Color{0.16f, 0.2f, 0.3f, 1} : Color{0.2f, 0.25f, 0.36f, 1});
        }
    }
    return Sprite::FromImage(std::move(img), "DemoChecker", {0.5f, 0.5f}, 100);
}

SpriteRenderer* AddSprite(const char* name, SpriteRef sprite, Vector3 pos, int order = 0, const char* layer = "Default",
                          Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    // The position is relative to the parent when there is one; the board pieces rely on this.
    g->transform()->SetLocalPosition(pos);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    sr->sortingLayerName = layer;
    return sr;
}

TextMesh* AddText(const char* text, Vector3 pos, float size, Color color, float outline = 0) {
    GameObject* g = GameObject::Create(std::string("Text ") + text);
    g->transform()->SetLocalPosition(pos);
    auto* t = g->AddComponent<TextMesh>();
    t->text = text;
    t->characterSize = size;
    t->color = color;
    t->outlineWidth = outline;
    // Higher than any other order set in this scene, so text is not hidden by sprites, lines or
    // particles of the same layer.
    t->sortingOrder = 50;
    return t;
}

}  // namespace

void BuildRenderDemoScene(RenderModule& module) {
    GameObject* camObj = GameObject::Create("Main Camera");
    // Camera::main() prefers this tag over any other enabled camera.
    camObj->set_tag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = {0.08f, 0.09f, 0.14f, 1};

    // Tiled background behind everything.
    auto* bg = AddSprite("Background", Checker(), {0, 0, 5}, -100);
    bg->drawMode = SpriteDrawMode::Tiled;
    // Matches the view: 2 * 6.4 = 12.8 units high, and 7.2 wide on a 9:16 screen. A wider screen
    // shows the background colour at the sides.
    bg->size = {7.2f, 12.8f};

    // Sorting: red < green < blue by order; yellow is on "Item mask" (above Default) with a
    // negative order; white on "UI" above all. Larger z is drawn first: the far grey square hides
    // behind the near purple one although it was created later.
    AddSprite("Red", Disc("DemoRed", {0.9f, 0.2f, 0.2f, 1}), {-2.4f, 4.2f}, 0);
    AddSprite("Green", Disc("DemoGreen", {0.2f, 0.8f, 0.3f, 1}), {-1.8f, 4.2f}, 1);
    AddSprite("Blue", Disc("DemoBlue", {0.25f, 0.4f, 0.95f, 1}), {-1.2f, 4.2f}, 2);
    AddSprite("Yellow", Disc("DemoYellow", {1.0f, 0.85f, 0.1f, 1}), {-0.6f, 4.2f}, -5, "Item mask");
    auto* ui = AddSprite("White", Square("DemoWhite", {0.95f, 0.95f, 0.95f, 1}, 60), {-0.1f, 4.2f}, -10, "UI");
    ui->transform()->SetEulerZ(45);
    // Near and Far share order 0 and the default layer, so only z separates them.
    AddSprite("Near", Square("DemoPurple", {0.6f, 0.3f, 0.8f, 1}), {1.3f, 4.2f, 0}, 0);
    AddSprite("Far", Square("DemoGrey", {0.55f, 0.55f, 0.55f, 1}), {1.8f, 4.5f, 1}, 0);

    // Tint and alpha: one white square drawn in three tints, the last half transparent over the row.
    const SpriteRef white = Square("DemoTintBase", {1, 1, 1, 1}, 60);
    // Both squares share one picture; the separate orders put the half-transparent cyan one over
    // the red one.
    AddSprite("TintRed", white, {2.5f, 4.6f}, 3)->color = {1, 0.3f, 0.3f, 1};
    AddSprite("TintCyan", white, {2.9f, 4.2f}, 4)->color = {0.3f, 1, 1, 0.5f};

    // Rotation and flips.
    AddSprite("Arrow", Arrow(), {-2.4f, 2.6f});
    AddSprite("ArrowTurned", Arrow(), {-1.0f, 2.6f})->transform()->SetEulerZ(30);
    AddSprite("ArrowFlipped", Arrow(), {0.4f, 2.6f})->flipX = true;
    auto* big = AddSprite("ArrowScaled", Arrow(), {2.2f, 2.6f});
    big->transform()->SetLocalScale({1.4f, 0.8f, 1});

    // A nine-sliced panel stretched wide, with screen-text on top drawn by the overlay pass.
    auto* panel = AddSprite("Panel", Panel(), {0, 0.2f}, -1);
    // Sliced mode uses the border given in Panel(), so the rim keeps its thickness at this size.
    panel->drawMode = SpriteDrawMode::Sliced;
    panel->size = {6.8f, 3.2f};

    // World text (score pop-up style).
    AddText("+120", {2.6f, -2.0f}, 0.55f, {1, 0.9f, 0.2f, 1}, 0.05f)->bold = true;
    AddText("world text", {2.3f, -2.7f}, 0.3f, {0.8f, 0.95f, 1, 1});

    // Particles: a burst advanced a little so it has spread.
    GameObject* fx = GameObject::Create("Burst");
    fx->transform()->SetPosition({-2.0f, -2.3f, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // The burst is started by hand below, once its settings are complete.
    ps->playOnAwake = false;
    ps->bursts = {{0, 60}};
    ps->startSpeed = {0.6f, 1.8f};
    ps->startSize = {0.12f, 0.3f};
    ps->startLifetime = {0.8f, 1.2f};
    ps->gravity = {0, -1.5f};
    ps->startColor = {1, 0.95f, 0.5f, 1};
    ps->endColor = {1, 0.3f, 0.1f, 0.2f};
    ps->sortingOrder = 20;
    ps->Play();
    // Eighteen steps of 1/60 s make 0.3 s, well under the shortest lifetime of 0.8 s, so the whole
    // burst is still alive in the first picture.
    for (int i = 0; i < 18; ++i) ps->Simulate(1.0f / 60.0f);

    // A beam with a glow and a tapered, colour-blended line strip.
    GameObject* beamObj = GameObject::Create("Beam");
    auto* beam = beamObj->AddComponent<Beam>();
    beam->start = {-3.2f, -3.6f};
    beam->end = {3.2f, -3.3f};
    beam->width = 0.08f;
    // The faint band becomes 0.08 * (1 + 2) = 0.24 units wide.
    beam->glow = 2.0f;
    beam->color = {0.6f, 0.9f, 1, 1};
    beam->sortingOrder = 10;
    GameObject* lineObj = GameObject::Create("Line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    // Thirteen points zigzag between y = -4.2 for even i and y = -3.75 for odd i, from x = -3.2 to
    // 3.16.
    for (int i = 0; i <= 12; ++i) line->positions.push_back({-3.2f + i * 0.53f, -4.1f + (i % 2 ? 0.35f : -0.1f)});
    line->startWidth = 0.18f;
    line->endWidth = 0.04f;
    line->startColor = {1, 0.4f, 0.8f, 1};
    line->endColor = {0.4f, 1, 0.5f, 1};
    line->sortingOrder = 10;

    // A clipped board: a 6 x 3 grid of pieces on a group that shows only 2.8 x 1.6 units.
    GameObject* board = GameObject::Create("Board");
    board->transform()->SetPosition({0, -5.3f, 0});
    auto* clip = board->AddComponent<ClipRect>();
    // Local to the board, so in world units it spans y from -6.1 to -4.5.
    clip->rect = {-1.4f, -0.8f, 2.8f, 1.6f};
    const Color colors[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.25f, 0.4f, 0.95f, 1}, {1, 0.85f, 0.1f, 1}};
    const char* names[] = {"DemoPieceR", "DemoPieceG", "DemoPieceB", "DemoPieceY"};
    SpriteRef pieces[4];
    for (int i = 0; i < 4; ++i) pieces[i] = Disc(names[i], colors[i], 64);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 6; ++col) {
            // The outer columns are centred at x = -1.75 and 1.75, beyond the clip edge at 1.4, so
            // a working clip visibly cuts them. Being children of the board puts the pieces under
            // its ClipRect.
            AddSprite("Piece", pieces[(row + col) % 4], {-1.75f + col * 0.7f, -0.7f + row * 0.7f}, 5, "Default", board->transform());
        }
    }
    // A separate root object, so the clip does not cut the line that runs along its edge. The
    // corners below repeat the clip's world rectangle and must change with it.
    GameObject* frame = GameObject::Create("BoardFrame");
    auto* outline = frame->AddComponent<LineRenderer>();
    outline->positions = {{-1.4f, -6.1f}, {1.4f, -6.1f}, {1.4f, -4.5f}, {-1.4f, -4.5f}};
    outline->loop = true;
    outline->SetWidth(0.04f);
    outline->SetColor({1, 1, 1, 0.8f});
    outline->sortingOrder = 30;

    // Screen-space text: sizes, colours, outlines and the three alignments in outlined boxes.
    module.AddOverlayPass(0, [](RenderBackend& b) {
        const float w = static_cast<float>(b.width()), h = static_cast<float>(b.height());
        TextStyle title;
        title.size = 44;
        title.bold = true;
        title.outlineWidth = 3;
        title.outlineColor = {0.3f, 0.1f, 0.4f, 1};
        title.horizontal = HorizontalAlign::Center;
        // Screen y grows upwards: the box starts 90 px below the top and is 80 high, which leaves
        // a gap of 10. Its full width centres the title on the screen.
        b.DrawText(title, "Glintfield render demo", {0, h - 90, w, 80});

        const Rect box{60, h * 0.5f - 150, w - 120, 280};
        const char* labels[] = {"Left aligned", "Centred, outlined", "Right aligned"};
        const HorizontalAlign aligns[] = {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right};
        const Color fills[] = {{1, 1, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.5f, 1, 0.7f, 1}};
        for (int i = 0; i < 3; ++i) {
            TextStyle s;
            s.size = 24.0f + 6.0f * i;
            s.color = fills[i];
            s.horizontal = aligns[i];
            s.vertical = VerticalAlign::Middle;
            s.outlineWidth = i == 1 ? 2.0f : 0.0f;
            // Rows go down in steps of 60 px with boxes 50 high. On a 1280 px screen box.yMax() is
            // 770, so the first row starts at y = 690 and the last at 570.
            const Rect r{box.x + 20, box.yMax() - 20 - 60.0f * (i + 1), box.width - 40, 50};
            b.DrawRectOutline(r, 1, {1, 1, 1, 0.3f});
            b.DrawText(s, labels[i], r);
        }
        TextStyle para;
        para.size = 20;
        para.wrap = true;
        para.color = {0.85f, 0.85f, 0.95f, 1};
        para.vertical = VerticalAlign::Bottom;
        b.DrawText(para, "A paragraph that wraps inside its box, word by word, and sits at the bottom.",
                   {box.x + 20, box.y + 10, box.width - 40, 80});
        TextStyle turned;
        turned.size = 22;
        turned.rotation = 12;
        turned.color = {1, 0.6f, 0.6f, 1};
        turned.horizontal = HorizontalAlign::Center;
        turned.vertical = VerticalAlign::Middle;
        // The box follows the screen's width but stays at a fixed height of 430 px.
        b.DrawText(turned, "turned 12 degrees", {w * 0.5f - 150, 430, 300, 40});
    });
}

}  // namespace engine
