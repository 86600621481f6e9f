// Pointer routing: interface before world, clicks, enter/exit, pointer-over-interface.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"

using namespace engine;
using namespace uitest;

namespace {

// A world "collider": a box in world units the picker reports.
struct WorldBox {
    GameObject* object;
    Rect area;
};

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.AddCamera();
        // A world object covering the whole lower half of the view, with a child that has no handler.
        world = GameObject::Create("Crate");
        worldLog = world->AddComponent<PointerLog>();
        worldChild = GameObject::Create("Lid", world->transform());
        boxes = {{worldChild, Rect{-1, -1, 2, 2}}, {world, Rect{-3, -5, 6, 5}}};
        scene.ui->SetWorldPicker([this](Vector2 p) -> GameObject* {
            for (const WorldBox& b : boxes) {
                if (b.area.Contains(p)) return b.object;
            }
            return nullptr;
        });
        canvas = UIBuilder::CreateCanvas("Canvas");
        // 200 x 100 button centred at screen (360, 300): over the world box.
        button = UIBuilder::CreateButton(canvas->transform(), "Play", "Play", {200, 100}, {0, -340});
        clicks = 0;
        button->onClick.AddListener([this] { ++clicks; });
        scene.Frame();
    }

    UIScene scene;
    GameObject* world = nullptr;
    GameObject* worldChild = nullptr;
    PointerLog* worldLog = nullptr;
    std::vector<WorldBox> boxes;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(RoutingTest, InterfaceTakesTheTapBeforeTheWorldAndTheWorldGetsTheRest) {
    scene.Tap({360, 300});  // on the button, above the world box
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldLog->Count("click"), 0);
    EXPECT_EQ(worldLog->Count("down"), 0);

    scene.Tap({100, 300});  // beside the button, still over the box
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldLog->Count("down"), 1);
    EXPECT_EQ(worldLog->Count("up"), 1);
    EXPECT_EQ(worldLog->Count("click"), 1);

    scene.Tap({360, 640});  // the child without handlers: its parent takes the calls
    EXPECT_EQ(worldLog->Count("click"), 2);

    scene.Tap({360, 1200});  // nothing there
    EXPECT_EQ(worldLog->Count("click"), 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, NonInteractableButtonGetsNoClickAndStillCoversTheWorld) {
    button->set_interactable(false);
    scene.Tap({360, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(worldLog->Count("down"), 0);
    EXPECT_EQ(worldLog->Count("click"), 0);
    // A group above can switch it off as well, and back on.
    button->set_interactable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    scene.Tap({360, 300});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    scene.Tap({360, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, HiddenOrPassThroughInterfaceLetsTheWorldHaveTheTap) {
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    scene.Tap({360, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(worldLog->Count("click"), 1);

    group->blocksRaycasts = true;
    button->gameObject()->SetActive(false);
    scene.Tap({360, 300});
    EXPECT_EQ(worldLog->Count("click"), 2);

    button->gameObject()->SetActive(true);
    button->GetComponent<UIImage>()->raycastTarget = false;
    scene.Tap({360, 300});
    EXPECT_EQ(worldLog->Count("click"), 3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(RoutingTest, ClickNeedsPressAndReleaseOverTheSameObject) {
    // Pressed on the button, released on the world: nobody is clicked, the button is released.
    scene.Down({360, 300});
    EXPECT_TRUE(button->isPressed());
    scene.Move({100, 300});
    scene.Up({100, 300});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(worldLog->Count("click"), 0);
    EXPECT_EQ(worldLog->Count("down"), 0);

    // Pressed on the world, released on the button.
    scene.Down({100, 300});
    scene.Move({360, 300});
    scene.Up({360, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(worldLog->Count("down"), 1);
    EXPECT_EQ(worldLog->Count("up"), 1);
    EXPECT_EQ(worldLog->Count("click"), 0);

    // Sliding off and back on before release still counts.
    scene.Down({360, 300});
    scene.Move({100, 300});
    scene.Move({370, 310});
    scene.Up({370, 310});
    EXPECT_EQ(clicks, 1);

    // Press and release within one frame.
    scene.input->Push(PointerEvent{PointerAction::Down, {360, 300}, 0});
    scene.input->Push(PointerEvent{PointerAction::Up, {360, 300}, 0});
    scene.Frame();
    EXPECT_EQ(clicks, 2);

    // Release and a new press within one frame: one click, and the button is held again.
    scene.Down({360, 300});
    scene.input->Push(PointerEvent{PointerAction::Up, {360, 300}, 0});
    scene.input->Push(PointerEvent{PointerAction::Down, {360, 300}, 0});
    scene.Frame();
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(button->isPressed());
    scene.Up({360, 300});
    EXPECT_EQ(clicks, 4);
}

TEST_F(RoutingTest, EnterAndExitFollowThePointer) {
    auto* uiLog = button->gameObject()->AddComponent<PointerLog>();
    scene.Move({100, 300});  // world
    EXPECT_EQ(worldLog->calls, (std::vector<std::string>{"enter"}));
    scene.Move({360, 300});  // onto the button: the world is left
    EXPECT_EQ(worldLog->calls, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(uiLog->calls, (std::vector<std::string>{"enter"}));
    scene.Move({365, 305});  // still on it: nothing new
    EXPECT_EQ(uiLog->calls.size(), 1u);
    scene.Move({360, 640});  // onto the world's child: the parent is entered again
    EXPECT_EQ(uiLog->calls, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(worldLog->Count("enter"), 2);
    scene.Move({360, 1200});
    EXPECT_EQ(worldLog->Count("exit"), 2);
}

// The pass is skipped while the pointer and the scene stand still, so a change under a still
// pointer must still be seen: a panel shown, moved away or hidden beneath it.
TEST_F(RoutingTest, StillPointerSeesTheSceneChangeUnderIt) {
    auto* uiLog = button->gameObject()->AddComponent<PointerLog>();
    scene.Move({100, 300});  // world, beside the button
    scene.Frame();
    EXPECT_EQ(worldLog->calls, (std::vector<std::string>{"enter"}));
    button->transform()->SetLocalPosition({-260, -340, 0});  // the button slides under the pointer
    scene.Frame();
    EXPECT_EQ(uiLog->calls, (std::vector<std::string>{"enter"}));
    EXPECT_TRUE(scene.ui->IsPointerOverGameObject());
    scene.Frame();
    EXPECT_EQ(uiLog->calls.size(), 1u);
    button->gameObject()->SetActive(false);  // hidden: the world under it is entered again
    scene.Frame();
    EXPECT_FALSE(scene.ui->IsPointerOverGameObject());
    EXPECT_EQ(worldLog->Count("enter"), 2);
}

// Pieces moving about leave the interface's layout alone, but a world object that moves away
// from under a still pointer is still left, and one that stays under it is not left.
TEST_F(RoutingTest, StillPointerSeesTheWorldMoveUnderIt) {
    scene.Move({100, 300});
    scene.Frame();
    EXPECT_EQ(worldLog->calls, (std::vector<std::string>{"enter"}));
    world->transform()->SetLocalPosition({0.5f, 0, 0});  // moved, still under the pointer
    scene.Frame();
    EXPECT_EQ(worldLog->calls.size(), 1u);
    world->transform()->SetLocalPosition({50, 0, 0});  // slid away
    boxes = {{world, Rect{47, -5, 6, 5}}};
    scene.Frame();
    EXPECT_EQ(worldLog->calls, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(RoutingTest, PointerOverInterfaceIsReportedEachFrame) {
    scene.Move({360, 300});
    EXPECT_TRUE(scene.ui->IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_TRUE(Input::pointerOverInterface());
    scene.Move({100, 300});
    EXPECT_FALSE(scene.ui->IsPointerOverGameObject());
    EXPECT_FALSE(Input::pointerOverInterface());
    // Any graphic that catches the pointer counts, with or without handlers.
    UIBuilder::CreateImage(canvas->transform(), "Backdrop", nullptr, {720, 200}, {0, -340}, Color{0, 0, 0, 0.5f});
    scene.Move({101, 300});
    EXPECT_TRUE(Input::pointerOverInterface());
    EXPECT_EQ(worldLog->Count("exit"), 1);
}

TEST_F(RoutingTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
    Button* cover = UIBuilder::CreateButton(canvas->transform(), "Cover", "", {200, 100}, {0, -340});
    int coverClicks = 0;
    cover->onClick.AddListener([&] { ++coverClicks; });
    scene.Tap({360, 300});
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 0);

    button->transform()->SetAsLastSibling();
    scene.Tap({360, 300});
    EXPECT_EQ(clicks, 1);

    Canvas* popup = UIBuilder::CreateCanvas("Popup", 5);
    Button* ok = UIBuilder::CreateButton(popup->transform(), "Ok", "Ok", {300, 300}, {0, -340});
    int okClicks = 0;
    ok->onClick.AddListener([&] { ++okClicks; });
    scene.Tap({360, 300});
    EXPECT_EQ(okClicks, 1);
    popup->sortingOrder = -1;
    scene.Tap({360, 300});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(RoutingTest, ClickHandlerMayHideItsPanelOrDestroyItsButton) {
    button->onClick.AddListener([this] { Destroy(button->gameObject()); });
    scene.Tap({360, 300});
    EXPECT_EQ(clicks, 1);
    scene.Frame();
    scene.Tap({360, 300});  // gone: the world is reached now
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldLog->Count("click"), 1);
}

}  // namespace
