// The main unit figures of the lobby: built from the main deck, stepped through by swipes, speaking a
// lobby voice when touched; and the per-frame gesture step that also slides the small supply panel.
#include <algorithm>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/lobby/LobbyServices.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::GameObject;

// Kept in touchStartX while no press is held; GestureStep compares for exact equality, so the
// start must be set back to this constant and not to some other far value.
constexpr float kNoPress = 65536.0f;

// The part of a figure that fades: its skeleton when shown, else its card picture.
engine::FloatTweenPtr FadeFigure(GameObject* figure, float from, float to) {
    // MainUnitSetting leaves either the skeleton or the card picture active, so activeSelf tells
    // which one to fade. The alpha is set to the start value before the tween begins. With neither
    // part present the result is null, and a caller has to test it before waiting on it.
    GameObject* skeleton = engine::kit::Child(figure, "SkeletonRenderer");
    if (skeleton && skeleton->activeSelf()) {
        if (auto* anim = skeleton->GetComponent<engine::SkeletonAnimation>()) {
            anim->SetAlpha(from);
            return engine::DOFade(anim, to, 0.3f);
        }
    }
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(figure, "Sprite")) {
        sprite->SetAlpha(from);
        return engine::DOFade(sprite, to, 0.3f);
    }
    return nullptr;
}

// Every touch area a ray from the main camera through the pointer crosses within 20 units, in the
// order the physics query gives them.
std::vector<GameObject*> RayCast(engine::Vector3 pointer) {
    std::vector<GameObject*> out;
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return out;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(camera->ScreenPointToRay(pointer), 20.0f)) {
        if (GameObject* go = hit.gameObject())
            out.push_back(go);
    }
    return out;
}

}  // namespace

void csLoadMainPage::MainUnitSetting() {
    // Figures used before were renamed to their unit ids, while the lookup below searches for
    // "Unit_1", "Unit_2" and so on. Entry i was taken from slot i + 1, so the third figure becomes
    // "Unit_3" again. This has to happen before the list is cleared.
    for (size_t i = 0; i < mainUnitObjList.size(); ++i) {
        mainUnitObjList[i]->SetActive(false);
        mainUnitObjList[i]->SetName("Unit_" + std::to_string(i + 1));
    }
    mainUnitObjList.clear();
    mainUnitSkeletonList.clear();
    mainUnitIndex = 0;

    const lobby::LobbyServices& services = lobby::Services();
    std::vector<int> uids;
    if (services.mainDeckSlots) {
        for (int uid : services.mainDeckSlots()) {
            if (uid != 0)
                uids.push_back(uid);
        }
    }
    // The first main unit stands in only when the deck gave no uid other than 0. The choice is
    // made before the ownership filter, so a deck whose uids are all filtered out leaves the lobby
    // without figures.
    if (uids.empty() && services.mainUnit1Uid)
        uids.push_back(services.mainUnit1Uid());
    // Without the ownedUnit service this drops every uid, so the loop below can call the service
    // and dereference its answer without testing either.
    std::erase_if(uids, [&](int uid) { return !services.ownedUnit || !services.ownedUnit(uid); });

    GameObject* background = Center("MainBG");
    LoadAssetManager* assets = LoadAssetManager::Ins();
    SceneManager* scenes = SceneManager::Ins();
    for (size_t i = 0; i < uids.size(); ++i) {
        GameObject* figure = engine::kit::Child(background, "Unit_" + std::to_string(i + 1));
        // Stopping at the first missing object, rather than skipping it, keeps list index i
        // matched to "Unit_" i + 1, which the renaming at the top relies on.
        if (!figure)
            break;
        const lobby::LobbyUnit unit = *services.ownedUnit(uids[i]);
        GameObject* skeletonObject = engine::kit::Child(figure, "SkeletonRenderer");
        GameObject* spriteObject = engine::kit::Child(figure, "Sprite");
        auto* anim = skeletonObject ? skeletonObject->GetComponent<engine::SkeletonAnimation>() : nullptr;
        mainUnitObjList.push_back(figure);
        // Pushed even when null, so that both lists share mainUnitIndex; OnTouchMainUnit tests the
        // entry before using it.
        mainUnitSkeletonList.push_back(anim);
        if (spriteObject)
            spriteObject->SetActive(false);
        // The name now carries the unit id: OnTouchMainUnit parses it back into a number, and the
        // card picture below is loaded by it.
        figure->SetName(std::to_string(unit.unit_id));
        // Unit 1203 with link 0 asks for "1203", and with any other link for "1203_L".
        const std::string figureName = std::to_string(unit.unit_id) + (unit.link != 0 ? "_L" : "");
        SkeletonDataAssetPtr data = assets ? assets->Unit_Sd_Full(figureName) : nullptr;
        if (data && anim) {
            data->scale = 1.0f;
            data->defaultMix = 0.1f;
            ApplySkeletonDataAsset(anim, data);
            anim->SetAnimation(0, "Idle", true);
            // The extra idle runs on track 1, on top of the looping "Idle" on track 0, and only
            // for skeletons that have it.
            if (anim->FindAnimation("Idle_Idle"))
                anim->SetAnimation(1, "Idle_Idle", true);
            skeletonObject->transform()->SetLocalPosition({0, 0, 0});
            skeletonObject->transform()->SetLocalScale({1, 1, 1});
            skeletonObject->SetActive(true);
        } else {
            // Without skeleton data or its component the card picture takes over. The skeleton
            // object must be inactive here, since FadeFigure and OnTouchMainUnit decide by that
            // state.
            if (skeletonObject)
                skeletonObject->SetActive(false);
            if (spriteObject) {
                auto* sprite = spriteObject->GetComponent<engine::UISprite>();
                if (scenes && sprite) {
                    scenes->LoadSpriteCard_L(unit.link == 0 ? 3 : 10, unit.link == 0 ? "Card_L" : "Card_L_L",
                                             figure->name(), sprite);
                    sprite->SetDimensions(1080, 1920);
                }
                spriteObject->transform()->SetLocalScale({1, 1, 1});
                spriteObject->SetActive(true);
            }
        }
        // Assigned, not added, so building the figures again does not stack a second handler on
        // the same object.
        engine::UIEventListener::Get(figure)->onClick =
            engine::kit::WhileAlive(this, [](csLoadMainPage* me, GameObject* go) {
                me->OnTouchMainUnit(go);
                me->ClickCharacterView(go);
            });
    }
    // Only entry 0 is shown, in step with mainUnitIndex, which was reset to 0 above.
    for (size_t i = 0; i < mainUnitObjList.size(); ++i)
        mainUnitObjList[i]->SetActive(i == 0);
}

// Picks a random voice among the unit's rows, leaving out the last one played. The flag matters
// only for a unit without rows: the greeting passes true and silences a running voice, a touch
// passes false and lets it go on.
void csLoadMainPage::ChooseAndPlayVoice(int unitId, bool stopEvenWithoutRows) {
    SoundManager* sound = SoundManager::Instance();
    InitGameManager* master = InitGameManager::Ins();
    const auto rows =
        master ? master->data_r_voice_list.find(unitId) : decltype(master->data_r_voice_list.end()){};
    // The master pointer is tested first, because without it the iterator is only a default one
    // and must not be compared.
    if (!master || rows == master->data_r_voice_list.end()) {
        if (stopEvenWithoutRows && sound)
            sound->DestroyVoice();
        return;
    }
    const lobby::LobbyServices& services = lobby::Services();
    const bool cavalier = services.ownsCavalier && services.ownsCavalier(unitId);
    std::vector<const r_voice*> voices;
    for (const auto& row : rows->second) {
        if (row->voice_type == VoiceType::NORMAL ||
            (cavalier && row->voice_type == VoiceType::CAVALIER_ADD)) {
            voices.push_back(row.get());
        }
    }
    // The running voice stops before the repeat filter. If a unit's only usable voice is 11 and 11
    // was the last one played, a touch stops it and starts nothing.
    if (sound)
        sound->DestroyVoice();
    // The same voice never plays twice in a row.
    std::erase_if(voices, [this](const r_voice* v) { return v->voice_id == lastVoiceId; });
    if (voices.empty())
        return;
    // The index relies on Range leaving out its upper bound: three voices give 0, 1 or 2. The
    // empty list has already returned.
    const r_voice* chosen = voices[engine::Random::Range(0, static_cast<int>(voices.size()))];
    lastVoiceId = chosen->voice_id;
    if (sound)
        sound->aLoadAndVoiceSFX(chosen->voice_id, 0);
}

void csLoadMainPage::PlayGreetingVoice() {
    const lobby::LobbyServices& services = lobby::Services();
    if (!services.ownedUnit)
        return;
    std::optional<lobby::LobbyUnit> unit;
    const std::vector<int> slots = services.mainDeckSlots ? services.mainDeckSlots() : std::vector<int>{};
    // The greeting follows the first slot, even when it is empty.
    if (!slots.empty() && slots.front() != 0)
        unit = services.ownedUnit(slots.front());
    // Reached when the first slot is empty or its unit is not owned; later deck slots are not
    // tried.
    if (!unit && services.mainUnit1Uid)
        unit = services.ownedUnit(services.mainUnit1Uid());
    if (!unit)
        return;
    ChooseAndPlayVoice(unit->unit_id, true);
}

// The clicked object is ignored: the figure at mainUnitIndex is the one that speaks and moves.
void csLoadMainPage::OnTouchMainUnit(GameObject*) {
    // Also covers the empty list, where index 0 is not below size 0.
    if (mainUnitIndex >= static_cast<int>(mainUnitObjList.size()))
        return;
    int unitId = 0;
    if (!rows::ParseInt(mainUnitObjList[mainUnitIndex]->name(), unitId))
        return;
    // Played before the skeleton checks, so a figure shown as a card picture speaks too.
    ChooseAndPlayVoice(unitId, false);
    engine::SkeletonAnimation* anim = mainUnitSkeletonList[mainUnitIndex];
    GameObject* skeletonObject = anim ? anim->gameObject() : nullptr;
    if (!skeletonObject || !skeletonObject->activeSelf())
        return;
    if (anim->FindAnimation("Touch"))
        anim->SetAnimation(0, "Touch", false);
    // Queued behind "Touch" on the same track, so the figure returns to its loop once the single
    // play ends.
    anim->AddAnimation(0, "Idle", true, 0.0f);
}

// Slides and fades the current figure out, then brings its neighbour in from the opposite side.
// isMainUnitMoving turns away further swipes until the incoming slide completes.
engine::Routine csLoadMainPage::CoChangeMainUnit(SwipeDirection direction) {
    if (isMainUnitMoving || mainUnitObjList.empty())
        co_return;
    isMainUnitMoving = true;
    const int count = static_cast<int>(mainUnitObjList.size());
    GameObject* old = mainUnitObjList[mainUnitIndex];
    engine::Vector3 offset;
    if (direction == SwipeDirection::Right) {
        mainUnitIndex = (mainUnitIndex + 1) % count;
        offset = {-100, 0, 0};
    } else {
        // Adding count before taking one off avoids a negative index: with three figures, 0
        // becomes (0 + 3 - 1) % 3 = 2. A single figure stays at 0 and slides out and in itself.
        mainUnitIndex = (mainUnitIndex + count - 1) % count;
        offset = {100, 0, 0};
    }
    engine::DOLocalMove(old->transform(), offset, 0.3f)->SetRelative();
    if (auto fade = FadeFigure(old, 1.0f, 0.0f))
        co_await fade->WaitForCompletion();
    old->SetActive(false);
    // Put back to the origin while hidden, so that its next entrance is measured from there.
    old->transform()->SetLocalPosition({0, 0, 0});
    GameObject* next = mainUnitObjList[mainUnitIndex];
    next->SetActive(true);
    // Subtracting the offset starts the figure on the far side: for Right, 0 - (-100) = 100, and
    // the relative move of -100 then ends at 0.
    next->transform()->SetLocalPosition(next->transform()->localPosition() - offset);
    // The flag is cleared by this move's completion, not by the end of the routine, which finishes
    // while the figure is still sliding.
    engine::DOLocalMove(next->transform(), offset, 0.3f)
        ->SetRelative()
        .OnComplete(engine::kit::WhileAlive(this, [](csLoadMainPage* me) { me->isMainUnitMoving = false; }));
    FadeFigure(next, 0.0f, 1.0f);
}

void csLoadMainPage::OnMainBgChar() {
    isSubPageOpen = false;
    if (mainUnitIndex < static_cast<int>(mainUnitObjList.size()))
        mainUnitObjList[mainUnitIndex]->SetActive(true);
}

void csLoadMainPage::GestureStep() {
    // Only asks: a popup manager is not made here.
    const PopUpManager* popups = engine::Singleton<PopUpManager>::Existing();
    if (popups && popups->popupObject)
        return;
    SceneManager* scenes = SceneManager::Ins();
    GameObject* chat = scenes ? scenes->goChat.get() : nullptr;
    // A missing scene manager or chat object does not block. While blocked, the code falls through
    // to the last line and drops the press, so a drag begun before a sub page opened cannot count
    // as a swipe afterwards.
    const bool blocked = (scenes && scenes->mainInventoryActive) ||
                         (chat && chat->transform()->localPosition().x < 1.0f) || isSubPageOpen;
    if (!blocked) {
        const engine::Vector3 pointer = engine::Input::mousePosition();
        if (engine::Input::GetMouseButtonDown(0) && touchStartX == kNoPress) {
            touchStartX = pointer.x;
            for (GameObject* hit : RayCast(pointer)) {
                if (hit->name() == "SupplyClockIcon_Panel") {
                    isSupplyIconTouch = true;
                    // With its collider off, the background is not hit by the release ray, so
                    // dragging the supply icon does not change the main unit as well.
                    engine::kit::SetCollider(Center("MainBG"), false);
                }
            }
            return;
        }
        if (!engine::Input::GetMouseButtonUp(0) || touchStartX == kNoPress)
            return;
        // Hits are read in query order, and the first of these names to match ends the loop.
        for (GameObject* hit : RayCast(pointer)) {
            const std::string& name = hit->name();
            if (name == "Backbutton" || name == "buttonCharacterView")
                return;
            if (name == "BlackBG") {
                touchStartX = pointer.x;
                return;
            }
            if (name == "MainBG") {
                // The distance must exceed 100: a press at 300 released at 420 goes Left, at 180
                // goes Right, and at 400 does nothing.
                if (pointer.x > touchStartX + 100) {
                    StartCoroutine(CoChangeMainUnit(SwipeDirection::Left));
                } else if (pointer.x < touchStartX - 100) {
                    StartCoroutine(CoChangeMainUnit(SwipeDirection::Right));
                }
                break;
            }
        }
        if (isSupplyIconTouch) {
            // The panel needs a drag of more than 80, and its state is checked so that it is shown
            // only from HIDE and hidden only from APPEAR.
            if (pointer.x > touchStartX + 80 && supplyInfoState == SupplyInfoState::HIDE) {
                if (scenes && scenes->popupState != ScenePopupState::NONE)
                    return;
                SupplyPanelShow();
            } else if (pointer.x < touchStartX - 80 && supplyInfoState == SupplyInfoState::APPEAR) {
                SupplyPanelHide();
            }
        }
    }
    touchStartX = kNoPress;
}
