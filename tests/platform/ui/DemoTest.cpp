// A menu screen drawn through the render module's overlay pass, saved for a look.
#include <gtest/gtest.h>

#include <string>

#include "UITestScene.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISprites.h"

using namespace engine;
using namespace uitest;

namespace {

// Art when the sprite cache knows it, a tinted rounded rectangle otherwise.
struct Look {
    // Sprite and colour belong together: found art comes with white, which leaves its own colours
    // alone, while the generated shape comes with the fallback tint. Pass both on to the same
    // image.
    SpriteRef sprite;
    Color color;
};
Look Art(const char* name, Color fallback, int radius = 18) {
    // The radius matters only when the lookup gives nothing; found art keeps whatever corners it
    // was drawn with.
    if (SpriteRef s = SpriteCache::Find(name)) return {s, Color::white()};
    return {UISprites::RoundedRect(radius), fallback};
}

// Returns the text so that callers can set what the parameters leave out, such as bold or an
// outline.
Text* Label(Transform* parent, const std::string& name, const std::string& text, float size, Vector2 box, Vector2 at,
            TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::white()) {
    Text* t = UIBuilder::CreateText(parent, name, text, size, box, at, align, color);
    return t;
}

// Builds the whole screen first, runs one frame, and only then looks at pixels and taps. The
// canvas is 720 x 1280 units, one per pixel, so layout offsets can be read as pixels from the
// centre (360, 640).
TEST(UIDemo, MenuWithButtonsTextsAndAScrollList) {
    UIScene scene;
    // The backend has the same 720 x 1280 size as the scene, which lets the pixel check below use
    // screen coordinates without rescaling.
    auto& render = scene.engine().AddModule<RenderModule>(CreateOffscreenBackend(720, 1280));
    render.fallbackBackground = Color::FromBytes(24, 30, 58);
    Canvas* canvas = UIBuilder::CreateCanvas("CanvasGlobal");
    Transform* root = canvas->transform();

    // Header: coins and a progress bar.
    const Look header = Art("UI/panel", Color::FromBytes(44, 56, 104), 24);
    RectTransform* top = UIBuilder::CreateElement(root, "Header", {680, 110});
    // Anchors and pivot both sit at the top centre, so the position is the gap under the window's
    // top edge: the header covers y 1150 to 1260.
    top->SetAnchors({0.5f, 1}, {0.5f, 1});
    top->SetPivot({0.5f, 1});
    top->SetAnchoredPosition({0, -20});
    auto* topImg = top->gameObject()->AddComponent<UIImage>();
    topImg->sprite = header.sprite;
    topImg->color = header.color;
    topImg->type = ImageType::Sliced;
    UIImage* coin = UIBuilder::CreateImage(top->transform(), "Coin", UISprites::Circle(64), {56, 56}, {-290, 0},
                                           Color::FromBytes(255, 200, 40));
    coin->preserveAspect = true;
    // The box runs from -250 to -50 and the text starts at its left end, 12 units past the coin's
    // right edge at -262.
    Text* coins = Label(top->transform(), "CoinText", "1,250", 40, {200, 60}, {-150, 0}, TextAnchor::MiddleLeft);
    coins->bold = true;
    UIImage* barBack = UIBuilder::CreateImage(top->transform(), "BarBack", UISprites::RoundedRect(14), {300, 36}, {150, 0},
                                              Color::FromBytes(20, 24, 48));
    barBack->type = ImageType::Sliced;
    // 292 x 28 inside 300 x 36 leaves a 4 unit rim of the dark back around the fill.
    UIImage* bar = UIBuilder::CreateImage(barBack->transform(), "Fill", UISprites::RoundedRect(14), {292, 28}, {},
                                          Color::FromBytes(90, 210, 110));
    bar->type = ImageType::Filled;
    // Shows 0.65 of 292, about 190 units. The caption below is a separate string, so both need
    // changing together.
    bar->set_fillAmount(0.65f);
    // Created after the fill under the same parent, so it draws over it.
    Text* barText = Label(barBack->transform(), "Value", "65%", 24, {300, 36}, {});
    barText->bold = true;
    barText->outlineWidth = 2;

    // Popup: title, wrapped text, toggle, drop-down, two buttons.
    const Look frame = Art("UI/popup_frame", Color::FromBytes(250, 246, 236), 30);
    // Centred at y 875 and 510 high, the popup covers 620 to 1130. That leaves 20 units to the
    // header above and 20 to the list below, which ends at 600.
    UIImage* popup = UIBuilder::CreateImage(root, "MenuPlay", frame.sprite, {640, 510}, {0, 235}, frame.color);
    popup->type = ImageType::Sliced;
    Transform* p = popup->transform();
    Text* title = Label(p, "Title", "Level 12", 56, {560, 80}, {0, 185}, TextAnchor::MiddleCenter,
                        Color::FromBytes(70, 50, 140));
    title->bold = true;
    Label(p, "Description", "Collect 30 red pieces and clear every jelly square within 25 moves.", 30, {540, 100}, {0, 95},
          TextAnchor::MiddleCenter, Color::FromBytes(60, 60, 80));
    Toggle* sound = UIBuilder::CreateToggle(p, "Sound", "Sound", {240, 56}, {-150, 10}, true);
    // Dark like the description, to be readable on the light popup frame.
    sound->GetComponentInChildren<Text>()->color = Color::FromBytes(60, 60, 80);
    Dropdown* language = UIBuilder::CreateDropdown(p, "Language", {"English", "Deutsch", "Francais"}, {250, 64}, {150, 10});
    language->GetComponent<UIImage>()->color = Color::FromBytes(226, 230, 244);
    const Look green = Art("UI/button_green", Color::FromBytes(76, 186, 84));
    const Look red = Art("UI/button_red", Color::FromBytes(222, 78, 70));
    // The two buttons are 250 wide and centred at 130 and -130, so they leave a 10 unit gap in the
    // middle.
    Button* play = UIBuilder::CreateButton(p, "Play", "Play", {250, 100}, {130, -160}, green.sprite, green.color, 44);
    Button* close = UIBuilder::CreateButton(p, "Close", "Close", {250, 100}, {-130, -160}, red.sprite, red.color, 44);
    int plays = 0;
    // Counts by reference into a local, which the tap at the end reads back.
    play->onClick.AddListener([&] { ++plays; });
    // Puts a non-interactable button next to an interactable one in the saved picture.
    close->set_interactable(false);
    Text* moves = Label(p, "Moves", "Moves: 25", 28, {300, 40}, {0, -80}, TextAnchor::MiddleCenter,
                        Color::FromBytes(90, 90, 110));
    moves->bold = true;

    // Shop list: 30 rows in a scroll view.
    const Look listBack = Art("UI/panel", Color::FromBytes(36, 46, 88), 24);
    // Each row takes 96 units, 88 of picture and 8 of gap, and the extra 8 is the gap at the other
    // end: 30 * 96 + 8 = 2888.
    ScrollRect* list = UIBuilder::CreateScrollView(root, "Scroll View", {640, 580}, {0, -330}, 30 * 96 + 8,
                                                   listBack.color);
    // The builder call takes only a colour, so the sprite and its slicing are set afterwards.
    list->GetComponent<UIImage>()->sprite = listBack.sprite;
    list->GetComponent<UIImage>()->type = ImageType::Sliced;
    RectTransform& view = RectTransform::Of(list->viewport->gameObject()[0]);
    // Keeps the rows 10 units inside the list's frame on each side.
    view.Stretch({10, 10, 10, 10});
    const Look row = Art("UI/panel", Color::FromBytes(58, 72, 130), 14);
    const Look buy = Art("UI/button_blue", Color::FromBytes(60, 140, 230));
    for (int i = 0; i < 30; ++i) {
        UIImage* r = UIBuilder::CreateImage(list->content->transform(), "Row" + std::to_string(i + 1), row.sprite,
                                            {600, 88}, {}, row.color);
        r->type = ImageType::Sliced;
        RectTransform& rt = r->rectTransform();
        rt.SetAnchors({0.5f, 1}, {0.5f, 1});
        rt.SetPivot({0.5f, 1});
        // Positions go down from the content's top edge: row 0 starts at -8, row 1 at -104, and
        // the last at -2792, ending at -2880 with 8 units to spare.
        rt.SetAnchoredPosition({0, -8.0f - 96.0f * i});
        Label(r->transform(), "Name", "Pack " + std::to_string(i + 1), 32, {300, 60}, {-120, 0}, TextAnchor::MiddleLeft);
        Label(r->transform(), "Count", std::to_string(100 * (i + 1)) + " coins", 26, {200, 60}, {40, 0},
              TextAnchor::MiddleLeft, Color::FromBytes(255, 214, 90));
        UIBuilder::CreateButton(r->transform(), "Buy", "$" + std::to_string(i + 1) + ".99", {150, 64}, {210, 0}, buy.sprite,
                                buy.color, 30);
    }
    // Neither end of the range, so the picture shows the list scrolled part of the way.
    list->set_verticalNormalizedPosition(0.9f);

    scene.Frame();
    // No frame runs between the file and the read-back, so both hold the same picture.
    ASSERT_TRUE(render.Screenshot("/tmp/ui_demo.png"));
    const Image shot = render.ReadPixels();
    // The play button's colour is on screen where the button is (a routed tap reaches it too).
    const Rect playRect = play->GetComponent<UIImage>()->rectTransform().ScreenRect();
    // Screen y goes up while image rows go down, hence the flip. The button's left edge is 365 and
    // its centre y 715, so this reads column 385, row 564.
    const uint8_t* px = shot.pixel(static_cast<int>(playRect.x + 20), shot.height - 1 - static_cast<int>(playRect.center().y));
    // Compares channels instead of exact values, because the button may be cached art. The
    // fallback has green 186 against red 76.
    EXPECT_GT(px[1], px[0]);
    scene.Tap(playRect.center());
    EXPECT_EQ(plays, 1);

    // The language list open over the menu.
    scene.Tap(language->GetComponent<UIImage>()->rectTransform().ScreenRect().center());
    ASSERT_TRUE(language->IsExpanded());
    ASSERT_TRUE(render.Screenshot("/tmp/ui_demo_dropdown.png"));
}

}  // namespace
