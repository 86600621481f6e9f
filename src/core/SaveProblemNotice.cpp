/*
 * Polls the preference store once per frame and, while it reports a save problem, retries the save
 * and shows the player a message. The message is tied to the store's failure count: a new count
 * brings it up, and a dismissed one stays away until the count moves again. Saving and showing are
 * independent, so a later successful save does not close an open message; only the button does.
 * The canvas handle is the sole record of whether the message is up.
 */
#include "core/SaveProblemNotice.h"

#include "core/LocalizationManager.h"
#include "core/TextIds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace Glintfield::Scripts::Core {

using engine::PlayerPrefs;
using Localization::LocalizationManager;
namespace TextIds = Localization::TextIds;

namespace {
// Above every screen and popup of the game.
constexpr int kSortingOrder = 30000;
}  // namespace

void SaveProblemNotice::Place() {
    if (instance_.get()) return;
    engine::GameObject::Create(kObjectName)->AddComponent<SaveProblemNotice>();
}

bool SaveProblemNotice::Showing() {
    const SaveProblemNotice* n = instance_.get();
    return n && n->canvas_.get();
}

void SaveProblemNotice::Awake() {
    // A second copy fails the claim and stops here, leaving the first one registered.
    if (!engine::SingleInstance<SaveProblemNotice>::Claim(this, instance_)) return;
    // A failure before the first frame (the file refused at start) counts too.
    shownFor_ = 0;
}

void SaveProblemNotice::OnDestroy() {
    // Only the registered copy clears the slot, so destroying a duplicate does not unregister the
    // live one.
    if (instance_.get() == this) instance_.reset();
}

void SaveProblemNotice::Update() {
    if (PlayerPrefs::SaveProblem().empty()) return;
    // Saves wait for the retry interval, so trying every frame costs nothing in between.
    PlayerPrefs::Save();
    // Asked again because the save just above may have cleared the problem, in which case no
    // message is raised.
    if (PlayerPrefs::SaveProblem().empty()) return;
    if (PlayerPrefs::FailureCount() != shownFor_) Show();
}

void SaveProblemNotice::Show() {
    // Recorded before the canvas check, so failures that arrive while the message is open count as
    // seen. With the message open for count 2 and the count now 3, dismissing it shows nothing
    // more until the count becomes 4.
    shownFor_ = PlayerPrefs::FailureCount();
    if (canvas_.get()) return;
    engine::Canvas* canvas = engine::UIBuilder::CreateCanvas("Canvas", kSortingOrder, engine::RenderMode::ScreenSpaceOverlay,
                                                             transform());
    canvas_ = engine::Handle<engine::GameObject>(canvas->gameObject());
    engine::Transform* root = canvas->transform();
    engine::UIBuilder::CreatePanel(root, "Shade", engine::Color(0, 0, 0, 0.55f));
    engine::UIBuilder::CreatePanel(root, "Box", engine::Color::FromBytes(60, 40, 110), nullptr, {60, 420, 60, 420});
    engine::Text* message = engine::UIBuilder::CreateText(
        root, "Message",
        LocalizationManager::GetText(TextIds::SaveFailed,
                                     "Your progress could not be saved. The game keeps trying and saves it as soon as it can."),
        34, {540, 260}, {0, 60}, engine::TextAnchor::MiddleCenter, engine::Color::white());
    message->bold = true;
    engine::Button* dismiss = engine::UIBuilder::CreateButton(root, "Dismiss", LocalizationManager::GetText(TextIds::SaveFailedOk, "OK"),
                                                              {280, 96}, {0, -150}, nullptr, engine::Color::FromBytes(90, 190, 90), 36);
    dismiss->onClick.AddListener([this] { Dismiss(); });
}

void SaveProblemNotice::Dismiss() {
    if (engine::GameObject* go = canvas_.get()) engine::Destroy(go);
    // Cleared here so that Showing() turns false at once and the next Show() builds a new canvas,
    // whenever the destruction itself takes effect.
    canvas_.reset();
}

}  // namespace Glintfield::Scripts::Core
