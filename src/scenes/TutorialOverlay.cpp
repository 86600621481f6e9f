/*
 * Builds the match-3 scene's lesson overlay, which rides on the camera, and a separate canvas of
 * picture pages. PlaceTutorial wires the overlay, hand and ribbon text to the manager through
 * handles and leaves the overlay hidden. The pages are shared through gPages: whoever needs them
 * tests that handle first and calls BuildPages only when it is empty, so closing them means
 * hiding, not destroying. The driver hooks at the end open and close the pages from a script and
 * dump what the manager shows at that moment.
 */
#include "scenes/TutorialOverlay.h"

#include <string>
#include <vector>

#include "match3/core/LevelManager.h"
#include "match3/sound/ButtonClickSound.h"
#include "match3/tutorial/HandTutorial.h"
#include "match3/tutorial/Tutorial.h"
#include "match3/tutorial/TutorialManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/driver/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

using engine::SpriteCache;
using engine::UIBuilder;
using Scripts::GUI::HandTutorial;
using Scripts::GUI::Tutorial;
using Scripts::GUI::TutorialManager;

namespace {

constexpr const char* kPagesName = "Tutorials";
// The pages of the scene, found again while hidden.
engine::Handle<Tutorial> gPages;
constexpr const char* kPlainText = "Drag the piece the way the hand shows!";

// A plain white square, tinted by its renderer.
engine::SpriteRef WhiteSprite() {
    // Cached by name, so later calls share one sprite; the tint belongs to each renderer, so
    // sharing does not mix colours.
    if (engine::SpriteRef s = SpriteCache::Find("Tutorial/white")) return s;
    engine::Image image(4, 4);
    // Filling all four channels with 255 gives opaque white, so a renderer's tint comes out
    // exactly as set.
    for (auto& byte : image.rgba) byte = 255;
    engine::SpriteRef s = engine::Sprite::FromImage(std::move(image), "Tutorial/white", {0.5f, 0.5f}, 4.0f);
    SpriteCache::Put("Tutorial/white", s);
    return s;
}

// Everything made here shares the "UI" sorting layer, so the order alone decides what covers what:
// the dimming at 0 stays under the hand at 30.
engine::SpriteRenderer* WorldSprite(engine::Transform* parent, const char* name, engine::SpriteRef sprite, int order) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = "UI";
    r->sortingOrder = order;
    return r;
}

// One lesson page. The pictures are sprite cache names, drawn left to right in a single row, so
// their order tells the story: the pieces to match, then what they make.
struct Page {
    const char* title;
    std::vector<const char*> pictures;
    const char* text;
};

// The list is built on the first call and kept. Its length drives the page objects and the "n /
// total" labels, and PlaceTutorial hands the resulting list on to the manager, so adding or
// removing an entry reaches beyond the pages themselves.
const std::vector<Page>& Pages() {
    static const std::vector<Page> pages{
        {"Match three", {"Items/piece_0", "Items/piece_0", "Items/piece_0"},
         "Swap two neighbouring pieces to line up three or more of one colour. New pieces fall into the gaps."},
        {"Striped piece", {"Items/piece_1", "Items/piece_1", "Items/piece_1", "Items/piece_1", "Items/piece_1_striped_h"},
         "Match four in a line to make a striped piece. Set it off to clear its whole row or column."},
        {"Wrapped piece", {"Items/piece_2", "Items/piece_2", "Items/piece_2", "Items/piece_2_package"},
         "Match five in an L or T shape to make a wrapped piece. It blows up everything around it, twice."},
        {"Colour bomb", {"Items/piece_3", "Items/piece_3", "Items/piece_3", "Items/piece_3", "Items/multicolor"},
         "Match five in a row to make a colour bomb. Swap it with a piece to clear every piece of that colour."},
        {"Marmalade", {"Items/piece_4", "Items/piece_4", "Items/marmalade_4"},
         "Match a square of four to make a marmalade. It flies off to the square that needs it most."},
        {"Time bomb", {"Items/time_bomb_0"},
         "Every move counts a time bomb down. Match it before its counter reaches 0, or the level is lost."},
        {"Ingredients", {"Items/ingredient_0", "Items/ingredient_1"},
         "Bring the ingredients down to the bottom of the board to collect them."},
        {"Boosters", {"Boosters/Bomb", "Boosters/Stripes", "Boosters/MulticolorCandy", "Boosters/ExtraMoves"},
         "Stuck? Tap a booster, then tap the board. Boosters chosen before a level start on the board."},
    };
    return pages;
}

// One controller serves all page buttons. The "Pressed" state must keep the name that PageButton
// plays.
std::shared_ptr<const engine::AnimatorController> PressController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Normal");
        c->AddState("Pressed");
        return c;
    }();
    return controller;
}

// A page button whose press animation state plays the click.
engine::Button* PageButton(engine::Transform* parent, const char* name, const char* label, engine::Vector2 size,
                           engine::Vector2 position, const char* look, std::function<void()> action) {
    engine::Button* b = UIBuilder::CreateButton(parent, name, label, size, position, SpriteCache::Get(look), engine::Color::white(), 40);
    auto* animator = b->gameObject()->AddComponent<engine::Animator>(PressController());
    b->gameObject()->AddComponent<Scripts::Core::ButtonClickSound>();
    // The listener keeps a handle instead of the raw pointer, so it can tell when the animator is
    // gone; the action runs either way.
    engine::Handle<engine::Animator> anim(animator);
    b->onClick.AddListener([anim, action = std::move(action)] {
        // The press comes before the action because the action may hide the whole canvas, button
        // included, as Close does.
        if (engine::Animator* a = anim.get()) a->Play("Pressed");
        action();
    });
    return b;
}

// Makes the canvas, the frame, one child per entry of Pages() and the three buttons, then records
// the result in gPages. It does not look for earlier pages: a second call while some exist would
// add another canvas and leave gPages pointing only at the newer one. The pages come back active,
// so a caller that wants them hidden must switch them off.
Tutorial* BuildPages() {
    engine::Canvas* canvas = UIBuilder::CreateCanvas(kPagesName, 20);
    engine::Transform* root = canvas->transform();
    UIBuilder::CreatePanel(root, "Shade", engine::Color(0.02f, 0.02f, 0.08f, 0.7f));
    engine::UIImage* frame = UIBuilder::CreateImage(root, "Frame", SpriteCache::Get("UI/popup_frame"), {640, 760}, {0, 20});
    engine::Transform* f = frame->transform();
    auto* pages = canvas->gameObject()->AddComponent<Tutorial>();
    for (std::size_t n = 0; n < Pages().size(); ++n) {
        const Page& page = Pages()[n];
        engine::RectTransform* p = UIBuilder::CreateElement(f, "Page" + std::to_string(n + 1), {600, 700}, {0, 0});
        OutlinedLabel(p->transform(), "Title", page.title, 52, {560, 80}, {0, 270})->color = engine::Color::FromBytes(255, 222, 90);
        const float step = 96;
        // Centres the row: five pictures start at -96 * 4 / 2 = -192 and end at 192, while a
        // single one sits at 0. Each page needs at least one picture, since size() - 1 is unsigned
        // and would wrap on an empty list. Five span 4 * 96 + 88 = 472 of the page's 600 units;
        // seven would need 664 and stick out.
        float x = -step * static_cast<float>(page.pictures.size() - 1) / 2;
        for (const char* picture : page.pictures) {
            UIBuilder::CreateImage(p->transform(), "Picture", SpriteCache::Get(picture), {88, 88}, {x, 110});
            x += step;
        }
        OutlinedLabel(p->transform(), "Text", page.text, 32, {540, 220}, {0, -80});
        OutlinedLabel(p->transform(), "Number", std::to_string(n + 1) + " / " + std::to_string(Pages().size()), 26, {200, 40}, {0, -250});
        // Pushed in the order of Pages(), so a page's place in the list agrees with its printed
        // number.
        pages->tutorials.push_back(p->gameObject()->handle());
    }
    // Back and Next reach the pages through this handle and do nothing once the component is gone.
    engine::Handle<Tutorial> h(pages);
    PageButton(f, "Back", "<", {120, 100}, {-220, -330}, "UI/button_blue", [h] {
        if (Tutorial* t = h.get()) t->Back();
    });
    PageButton(f, "Next", ">", {120, 100}, {220, -330}, "UI/button_blue", [h] {
        if (Tutorial* t = h.get()) t->Next();
    });
    PageButton(f, "Close", "OK", {200, 100}, {0, -330}, "UI/button_green", [] { CloseTutorialPages(); });
    // Called only now that the list holds every page.
    pages->SetTutorial();
    gPages = engine::Handle<Tutorial>(pages);
    return pages;
}

// The overlay takes the screen: the pre-play banner, if still up, makes way for the lesson.
class OverlayView : public engine::Component {
public:
    // Runs when the overlay is switched on. A missing banner is fine, and nothing here brings a
    // hidden one back.
    void OnEnable() override {
        if (engine::GameObject* banner = engine::GameObject::Find("LevelHud/PrePlay")) banner->SetActive(false);
    }
};

}  // namespace

// The manager sits on its own object, not on the overlay, so switching the overlay off leaves the
// manager active and able to switch it on again. Without a main camera the overlay is still built,
// but stays unparented and does not follow any view.
void PlaceTutorial() {
    engine::GameObject* host = engine::GameObject::Create("TutorialManager");
    engine::GameObject* overlay = engine::GameObject::Create("TutorialOverlay");
    engine::Transform* o = overlay->transform();
    // The dimming moves with the camera, which slides from board to board.
    if (engine::Camera* cam = engine::Camera::main()) o->SetParent(cam->transform(), false);
    overlay->AddComponent<OverlayView>();
    // It rides on the camera, so covering the widest view is enough; a far larger sprite costs the
    // renderer a scaled copy of its whole size every frame (gigabytes at 400 units).
    engine::SpriteRenderer* dim = WorldSprite(o, "Dim", WhiteSprite(), 0);
    dim->color = engine::Color(0.03f, 0.02f, 0.10f, 0.74f);
    dim->transform()->SetLocalScale({40, 40, 1});

    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->transform()->SetParent(o, false);
    // The hand's position is the fingertip's path; the picture puts the fingertip on the piece.
    engine::SpriteRenderer* picture = WorldSprite(hand->transform(), "Picture", SpriteCache::Get("UI/hand"), 30);
    // With the hand at p, the picture lies at p - kOffset. The scale set next shrinks the picture
    // itself and leaves this shift as it is.
    picture->transform()->SetLocalPosition({-HandTutorial::kOffset.x, -HandTutorial::kOffset.y, 0});
    picture->transform()->SetLocalScale({0.85f, 0.85f, 1});
    auto* handTutorial = hand->AddComponent<HandTutorial>();

    // The ribbon's canvas is a child of the overlay, so it appears and disappears with the dimming
    // and the hand.
    engine::Canvas* canvas = UIBuilder::CreateCanvas("TutorialCanvas", 7);
    canvas->transform()->SetParent(o, false);
    engine::UIImage* ribbon = UIBuilder::CreateImage(canvas->transform(), "Ribbon", SpriteCache::Get("UI/ribbon"), {700, 190}, {0, -500});
    engine::Text* text = OutlinedLabel(ribbon->transform(), "Text", kPlainText, 34, {600, 130}, {0, 6});
    text->color = engine::Color::FromBytes(255, 246, 214);

    auto* manager = host->AddComponent<TutorialManager>();
    manager->tutorial = overlay->handle();
    manager->text = engine::Handle<engine::Text>(text);
    manager->canvas = canvas->gameObject()->handle();
    handTutorial->tutorialManager = engine::Handle<TutorialManager>(manager);
    // The info button's pages are the lessons' reference: their count tells which levels explain bonuses.
    TutorialPagesObject();
    // Must follow TutorialPagesObject, which makes sure gPages is filled; in a scene without pages
    // the handle would be empty here.
    manager->tutorials = gPages->tutorials;
    // Hidden last, when every part is in place; the manager holds the handle through which it can
    // be shown.
    overlay->SetActive(false);
}

// Pages that PlaceTutorial built and hid are found through gPages and shown again. When they have
// to be built here, SetTutorial runs twice, once in BuildPages and once below.
Tutorial* OpenTutorialPages() {
    Tutorial* pages = gPages.get();
    if (!pages) pages = BuildPages();
    pages->gameObject()->SetActive(true);
    pages->SetTutorial();
    return pages;
}

// Makes sure the pages exist without showing them: newly built ones are hidden at once, while
// pages that are already open stay open.
engine::Handle<engine::GameObject> TutorialPagesObject() {
    if (!gPages.get()) BuildPages()->gameObject()->SetActive(false);
    return gPages->gameObject()->handle();
}

// Does nothing if the pages were never built. Hiding keeps the object and its handle, so the next
// opening reuses it.
void CloseTutorialPages() {
    if (Tutorial* pages = gPages.get()) pages->gameObject()->SetActive(false);
}

// The step's first function checks the field and answers with a message unless it is a boolean;
// the second relies on that when it reads the value. The task it returns finishes on its first
// call.
void RegisterTutorialDriver(engine::Driver& driver) {
    // {"tutorial_pages": true} opens the picture pages as the info button does; false closes them.
    driver.script().AddStep(
        "tutorial_pages",
        {[](const nlohmann::json& s) {
             return s.at("tutorial_pages").is_boolean() ? std::string()
                                                        : std::string("field 'tutorial_pages': expected true (open) or false (close)");
         },
         [](const nlohmann::json& s) -> engine::StepTask {
             const bool open = s.at("tutorial_pages").get<bool>();
             return [open](std::string&) {
                 if (open) {
                     OpenTutorialPages();
                 } else {
                     CloseTutorialPages();
                 }
                 return engine::StepState::Done;
             };
         }});
    driver.snapshot().AddSection("tutorial", [] {
        nlohmann::json out;
        const TutorialManager* t = TutorialManager::THIS.get();
        const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
        out["level"] = lm ? lm->currentLevel : 0;
        out["round"] = t ? t->counterForLevelOne : 0;
        // Guards every use of t below: with no manager, or nothing shown, the lists stay empty and
        // the direction stays [0, 0], so readers still find those fields. Only "tip" is left out
        // when there is no move.
        const bool shown = t && t->Shown();
        out["shown"] = shown;
        nlohmann::json pieces = nlohmann::json::array();
        nlohmann::json direction = nlohmann::json::array({0, 0});
        std::string text;
        if (shown) {
            // Each cell becomes a two-number array, so column 3, row 5 is dumped as [3, 5].
            for (const auto& cell : t->ItemCells()) pieces.push_back({cell.x, cell.y});
            if (const auto move = t->ShownMove()) {
                direction = {move->direction.x, move->direction.y};
                out["tip"] = {move->from.x, move->from.y};
            }
            if (const engine::Text* label = t->text.get()) text = label->text();
        }
        out["pieces"] = pieces;
        out["direction"] = direction;
        out["text"] = text;
        return out;
    });
}

}  // namespace Glintfield::Scenes
