// Scroll views, drop-downs, toggles, button listeners and state looks, texts.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITweens.h"

using namespace engine;
using namespace uitest;

namespace {

// Builds a vertical list of 30 buttons inside a scroll view and records the index of each one
// tapped. ContentY is 0 at the top of the list and grows to 2000 at the bottom, the 3000 of
// content less the 1000 in view.
class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = UIBuilder::CreateCanvas();
        // Viewport 600 x 1000 centred on screen (screen y 140..1140); 30 items of 100 -> 2000 hidden.
        scroll = UIBuilder::CreateScrollView(canvas->transform(), "Scroll View", {600, 1000}, {}, 3000);
        for (int i = 0; i < 30; ++i) {
            Button* b = UIBuilder::CreateButton(scroll->content->transform(), "Item" + std::to_string(i), "", {560, 90});
            RectTransform& rt = b->GetComponent<UIImage>()->rectTransform();
            // Anchored to the top edge of the content, so the offset counts downwards: row 0 is
            // centred at -50 and row 9 at -950. Rows are 90 high at a spacing of 100, which leaves
            // gaps of 10.
            rt.SetAnchors({0.5f, 1}, {0.5f, 1});
            rt.SetAnchoredPosition({0, -50.0f - 100.0f * i});
            // i is captured by value, because the loop variable is gone when the button is tapped.
            b->onClick.AddListener([this, i] { tapped.push_back(i); });
            items.push_back(b);
        }
        scene.Frame();
    }
    float ContentY() { return scroll->content->anchoredPosition().y; }

    UIScene scene;
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Button*> items;
    std::vector<int> tapped;
};

TEST_F(ScrollTest, NormalizedPositionRoundTripsAndClamps) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // starts at the top
    for (const float v : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        scroll->set_verticalNormalizedPosition(v);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), v, 1e-4f) << v;
        // The normalized position runs against the content offset: 1 is the top with offset 0, and
        // 0.25 gives 0.75 * 2000 = 1500.
        EXPECT_NEAR(ContentY(), (1 - v) * 2000, 0.05f) << v;
    }
    scroll->set_verticalNormalizedPosition(1.7f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    scroll->set_verticalNormalizedPosition(-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(ContentY(), 2000, 0.05f);

    // Content shorter than the view: nothing to scroll, it rests at the top.
    RectTransform& content = *scroll->content;
    content.SetSizeDelta({0, 400});
    content.SetAnchoredPosition({0, 0});
    // Asks for the bottom, but 400 of content in a view of 1000 has no hidden part, so the offset
    // must stay 0 and not turn negative.
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 0, 1e-4f);
}

TEST_F(ScrollTest, DragScrollsWithoutTappingAndTapStillWorks) {
    scene.Down({360, 400});
    // Six steps of 50 move the finger by 300. The first is used up in passing the drag threshold,
    // which leaves the 250 checked below.
    for (int i = 1; i <= 6; ++i) scene.Move({360, 400.0f + 50 * i});
    // The drag starts at the first step past the threshold and follows the finger from there.
    EXPECT_NEAR(ContentY(), 250, 0.5f);
    scene.Up({360, 700});
    // Press and release both fall on list buttons, yet the drag must cancel the click.
    EXPECT_TRUE(tapped.empty());
    EXPECT_GT(ContentY(), 250);  // still gliding
    scene.Frame(120);  // inertia settles within the content
    const float settled = ContentY();
    // The glide has to add at least 50 to the 250 of the drag, and must stop before the end of the
    // content at 2000.
    EXPECT_GE(settled, 300);
    EXPECT_LE(settled, 2000);

    // Back at the top, item 9 is centred at screen y 1140 - 50 - 900.
    scroll->set_verticalNormalizedPosition(1);
    scene.Frame();
    // Screen y 190 is the centre of row 9. Nothing was recorded during the drag, so the list holds
    // this tap alone.
    scene.Tap({360, 1140 - 50 - 900});
    EXPECT_EQ(tapped, (std::vector<int>{9}));
}

TEST_F(ScrollTest, PulledPastTheEndSpringsBack) {
    scene.Down({360, 600});
    for (int i = 1; i <= 8; ++i) scene.Move({360, 600.0f - 50 * i});  // down 400 from the top: overscroll
    const float stretched = ContentY();
    EXPECT_LT(stretched, 0);
    // The finger moves down 400 in all, while the content gives way by less, as the pull past the
    // top is damped.
    EXPECT_GT(stretched, -400);  // follows less than the finger
    scene.Up({360, 200});
    scene.Frame(90);
    EXPECT_NEAR(ContentY(), 0, 0.5f);

    // The same pull with Clamped must leave the content at the top, with no frames run to let it
    // spring back.
    scroll->movementType = MovementType::Clamped;
    scene.Drag({360, 600}, {360, 200});
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(ScrollTest, ScrolledAwayItemsCannotBeTapped) {
    scroll->set_verticalNormalizedPosition(1);
    scene.Frame();
    // Item 10 spans screen y 45..135, wholly under the viewport's bottom edge (y 140); item 9 spans 145..235.
    scene.Tap({360, 130});
    EXPECT_TRUE(tapped.empty());
    // The counterpart to the missed tap: just inside the viewport's lower edge the row must still
    // react, so the clipping does not take away too much.
    scene.Tap({360, 150});
    EXPECT_EQ(tapped, (std::vector<int>{9}));
}

TEST(DropdownTest, PickingAnOptionChangesTheValueAndNotifiesOnce) {
    UIScene scene;
    Canvas* canvas = UIBuilder::CreateCanvas();
    Dropdown* d = UIBuilder::CreateDropdown(canvas->transform(), "Language", {"English", "Deutsch", "Francais"},
                                            {400, 80}, {0, 200});
    std::vector<int> changes;
    d->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    scene.Frame();
    EXPECT_EQ(d->captionText->text(), "English");

    // The control is centred 200 above the middle of the screen at (360, 640), hence y 840.
    scene.Tap({360, 840});  // opens the list below the control
    ASSERT_TRUE(d->IsExpanded());
    Transform* content = d->listObject()->transform()->Find("Scroll View/Viewport/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->childCount(), 3);
    // The row's place is read from the live layout, so the test does not depend on where the list
    // opens.
    const Rect second = RectTransform::Of(content->GetChild(1)->gameObject()).ScreenRect();
    scene.Tap(second.center());
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(d->captionText->text(), "Deutsch");

    // Picking the same option again, or tapping outside, changes nothing.
    scene.Tap({360, 840});
    // The rows are looked up again, since closing removes the earlier list and opening builds
    // another.
    scene.Tap(RectTransform::Of(d->listObject()->transform()->Find("Scroll View/Viewport/Content")->GetChild(1)->gameObject())
                  .ScreenRect()
                  .center());
    scene.Tap({360, 840});
    ASSERT_TRUE(d->IsExpanded());
    scene.Tap({50, 50});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(changes.size(), 1u);
    // Removal takes effect with the next frame, after which the dropdown is the canvas's only
    // child.
    scene.Frame();  // the closed list is gone from the canvas
    EXPECT_EQ(canvas->transform()->childCount(), 1);

    // The last of three options has index 2. Setting it from code notifies like a pick does, which
    // accounts for the 2 in the final list; SetValueWithoutNotify adds nothing.
    d->set_value(99);  // clamped
    EXPECT_EQ(d->value(), 2);
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}

TEST(ToggleTest, TapFlipsAndGroupKeepsOneOn) {
    UIScene scene;
    Canvas* canvas = UIBuilder::CreateCanvas();
    Toggle* sound = UIBuilder::CreateToggle(canvas->transform(), "Sound", "Sound", {300, 60}, {0, 0}, true);
    std::vector<bool> seen;
    sound->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    scene.Frame();
    // The toggle is 300 wide around x 360, so its left edge is at 210 and this tap lands 30 inside
    // it.
    scene.Tap({360 - 150 + 30, 640});
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(sound->graphic->enabled());
    sound->set_isOn(true);
    // The first entry comes from the tap and the second from set_isOn, so listeners hear about
    // both kinds of change.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = UIBuilder::CreateToggle(canvas->transform(), "A", "", {60, 60}, {0, 200}, true);
    Toggle* b = UIBuilder::CreateToggle(canvas->transform(), "B", "", {60, 60}, {0, 300}, false);
    a->set_group(group);
    b->set_group(group);
    // Turning b on must turn a off, as the group allows one at a time. From then on b is the last
    // one on, which the next call tries to switch off.
    b->set_isOn(true);
    EXPECT_FALSE(a->isOn());
    b->set_isOn(false);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    // Lifts the rule that one toggle must stay on, so the same call that was refused above now
    // succeeds.
    group->allowSwitchOff = true;
    b->set_isOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(ButtonTest, ListenersStateLookAndTextReadBack) {
    UIScene scene;
    Canvas* canvas = UIBuilder::CreateCanvas();
    Button* b = UIBuilder::CreateButton(canvas->transform(), "Next", "Next", {200, 100});
    int a = 0, c = 0;
    const int id = b->onClick.AddListener([&] { ++a; });
    b->onClick.AddListener([&] { ++c; });
    b->Press();
    // The id returned by AddListener removes just that listener: the second press raises c to 2
    // and leaves a at 1.
    b->onClick.RemoveListener(id);
    b->Press();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 2);
    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.GetListenerCount(), 0);

    // A listener may clear the list while it runs: the removal takes effect at once.
    int later = 0;
    b->onClick.AddListener([&] { b->onClick.RemoveAllListeners(); });
    b->onClick.AddListener([&] { ++later; });
    // The first listener empties the list, so the second must be skipped even in this same press.
    // The next press then runs on an empty list.
    b->Press();
    b->Press();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(b->onClick.GetListenerCount(), 0);

    UIImage* img = b->GetComponent<UIImage>();
    scene.Down({360, 640});
    // The state colours go into tint, separate from color, so the button can change its look
    // without losing the colour the game chose.
    EXPECT_EQ(img->tint(), b->colors.pressedColor);
    scene.Up({360, 640});
    b->set_interactable(false);
    EXPECT_EQ(img->tint(), b->colors.disabledColor);
    EXPECT_EQ(img->color, Color::white());  // the look never touches the colour set by the game

    Text* label = b->transform()->Find("Text")->gameObject().GetComponent<Text>();
    EXPECT_EQ(label->text(), "Next");
    label->set_text("Weiter 12");
    EXPECT_EQ(label->text(), "Weiter 12");
}

TEST(ButtonTest, PressedScaleShrinksAndRestores) {
    UIScene scene;
    Canvas* canvas = UIBuilder::CreateCanvas();
    Button* b = UIBuilder::CreateButton(canvas->transform(), "Play", "Play", {200, 100});
    b->pressedScale = 0.9f;
    scene.Frame();
    scene.Down({360, 640});
    EXPECT_NEAR(b->transform()->localScale().x, 0.9f, 1e-6f);
    // The release has to bring back exactly 1, not a value near it, or repeated presses would
    // slowly change the size.
    scene.Up({360, 640});
    EXPECT_EQ(b->transform()->localScale(), (Vector3{1, 1, 1}));
    scene.Down({360, 640});
    // Once the button is hidden, no release can be counted on to undo the shrinking, so
    // deactivation itself must restore the scale.
    b->gameObject()->SetActive(false);  // hidden mid-press
    EXPECT_EQ(b->transform()->localScale(), (Vector3{1, 1, 1}));
}

}  // namespace

namespace {

TEST(UITweensTest, FadesAndFillsReachTheirEndAndDieWithTheTarget) {
    UIScene scene;
    // Added by hand because tweens need a module in the engine: without one the creators only log
    // an error and return dead handles.
    scene.engine().AddModule<TweenModule>();
    Canvas* canvas = UIBuilder::CreateCanvas();
    UIImage* img = UIBuilder::CreateImage(canvas->transform(), "Bar", nullptr, {100, 20}, {}, Color{0.2f, 0.4f, 0.6f, 1});
    img->type = ImageType::Filled;
    Text* text = UIBuilder::CreateText(canvas->transform(), "Label", "Hi", 30, {100, 40});
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();

    UITweens::Fade(*img, 0, 0.5f);
    UITweens::Fade(*text, 0.25f, 0.5f);
    UITweens::Fade(*group, 0.5f, 0.5f);
    // Runs beside the fade on the same image. The two write different properties, so neither may
    // disturb or replace the other.
    UITweens::FillAmount(*img, 0.3f, 0.5f);
    scene.Frame(15);
    EXPECT_GT(img->color.a, 0);
    EXPECT_LT(img->color.a, 1);
    scene.Frame(30);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_FLOAT_EQ(img->color.b, 0.6f);  // only alpha changes
    EXPECT_FLOAT_EQ(text->color.a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.3f);

    UITweens::Fade(*text, 1, 1);
    // Destroyed right after the 1 s fade is created, so the tween has to drop out without writing
    // to the text.
    Destroy(text->gameObject());
    scene.Frame(90);  // the tween dies quietly with its target
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
