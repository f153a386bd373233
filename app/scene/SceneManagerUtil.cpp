// Wait indicators, page slides, go-to jumps, scene-like popups, open-condition texts, numbers and a
// few one-line operations.
#include <algorithm>
#include <optional>

#include "app/prefab/PrefabManager.h"
#include "app/scene/EffectComponents.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"

using engine::GameObject;

namespace {
// Resting place of a switched-off wait indicator, 3000 local units above the spot where it shows.
constexpr engine::Vector3 kParked{0, 3000, 0};
}

// Calls are not counted: one off hides the indicator however often it was switched on before.
// `dim` matters only when switching on; switching off leaves connectionWaitDimAlpha at its last
// value.
void SceneManager::WaitSpr_On_Off(bool on, bool dim) {
    if (!connectionWait)
        return;
    if (on) {
        connectionWait->SetActive(true);
        connectionWait->transform()->SetLocalPosition(engine::Vector3::zero);
        connectionWaitDimAlpha = dim ? 0.5f : 0.0f;
        ApplyAlpha(connectionWaitDim, connectionWaitDimAlpha);
    } else {
        connectionWait->SetActive(false);
        connectionWait->transform()->SetLocalPosition(kParked);
    }
}

// Shows and hides by position alone and leaves the active state untouched, unlike WaitSpr_On_Off,
// so the object must already be active to be seen.
void SceneManager::TransparentWaitSpr_On_Off(bool on) {
    if (transparentWait)
        transparentWait->transform()->SetLocalPosition(on ? engine::Vector3::zero : kParked);
}

// Slides the old page from x 0 to offsetX and, after `delay` seconds, the new page from offsetX to
// 0, each at the height it had at the start. With offsetX 720, no delay and a duration of 0.5 s,
// both are at x 360 after 0.25 s. During a delay the new page stays where the caller left it. The
// routine ends once the second slide is started, not when it has finished.
engine::Routine SceneManager::Tween_Page(engine::Transform* outgoing, float delay,
                                         engine::Transform* incoming, int offsetX, float duration) {
    // From here on the pages are held by Ref, since either can be destroyed during the delay or a
    // slide; the Ref then tests as empty.
    engine::Ref<GameObject> out = outgoing ? outgoing->gameObject() : nullptr;
    engine::Ref<GameObject> in = incoming ? incoming->gameObject() : nullptr;
    const float x = static_cast<float>(offsetX);
    const float outY = out ? out->transform()->localPosition().y : 0.0f;
    const float inY = in ? in->transform()->localPosition().y : 0.0f;
    // Both slides run side by side from the moment each starts.
    auto slide = [](engine::Ref<GameObject> page, float fromX, float toX, float y,
                    float seconds) -> engine::Routine {
        // The lambda must stay without captures: a coroutine reaches captures through the lambda
        // object, which is gone once Tween_Page ends, while parameters are copied into the
        // coroutine's own frame.
        float elapsed = 0.0f;
        if (page)
            page->transform()->SetLocalPosition({fromX, y, 0});
        // With zero or negative seconds the loop is skipped, so nothing is divided by zero and the
        // page lands on toX at once.
        while (elapsed < seconds) {
            co_yield nullptr;
            if (!page)
                co_return;
            elapsed += engine::Time::deltaTime();
            // The last frame usually overshoots: 0.52 s of 0.5 s gives 1.04, which is cut to 1 so
            // the page does not pass toX.
            const float t = std::min(1.0f, elapsed / seconds);
            page->transform()->SetLocalPosition({fromX + (toX - fromX) * t, y, 0});
        }
        if (page)
            page->transform()->SetLocalPosition({toX, y, 0});
    };
    if (out)
        StartCoroutine(slide(out, 0.0f, x, outY, duration));
    if (delay != 0.0f)
        co_await engine::WaitForSeconds(delay);
    if (in)
        StartCoroutine(slide(in, x, 0.0f, inY, duration));
}

// ---- go-to jumps ------------------------------------------------------------------------------------

std::string SceneManager::ContentKey(int kind) {
    // Kinds may share a key, as 1 and 8 do. DeepMove tests openness with these same strings but
    // refuses by kind, so a changed key has to change there too, and in the rows that
    // GetContentsConditionTxt searches.
    switch (kind) {
        case 1:
        case 8:
            return "lost_library";
        case 2:
        case 7:
            return "simulator_room";
        case 3:
        case 9:
            return "dungeon";
        case 4:
            return "dungeon_new";
        case 5:
        case 16:
            return "soul_link";
        case 6:
        case 17:
            return "limit_break";
        case 10:
            return "character_story";
        case 11:
            return "explore";
        case 12:
            return "supply";
        case 13:
            return "incubate";
        case 14:
            return "character_inhence";
        case 15:
            return "skill_level_up";
        case 18:
            return "equipment";
        case 19:
            return "produce";
        case 20:
            return "pvp";
        case 21:
            return "my_room";
        case 22:
            return "guild";
        default:
            return "";
    }
}

// Runs the first branch that lists `code`; an unlisted code does nothing. Gated branches ask
// open() for a content key and show a popup instead of jumping when it is closed.
engine::Routine SceneManager::DeepMove(int code) {
    auto in = [code](std::initializer_list<int> codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    // Without the hook every content counts as closed.
    auto open = [this](std::string_view key) {
        return hooks.playerContentOpen && hooks.playerContentOpen(key) >= 1;
    };
    // `kind` must be a ContentKey number for the key the branch gave to open(), or the popup would
    // state the condition of some other content.
    auto refuse = [this](int kind) { popups().displayerPopup_ReadyToTouch(GetContentsConditionTxt(kind)); };
    // The callbacks handed to LoadScene may run after this manager is gone, so they go through
    // this Ref and do nothing when it is empty.
    engine::Ref<SceneManager> self(this);
    auto lobbyThen = [this, self](std::string action) {
        LoadScene(S_MAIN_SCENE, [self, action] {
            if (SceneManager* m = self.get(); m && m->hooks.lobbyAction)
                m->hooks.lobbyAction(action);
        });
    };
    auto explore = [this](bool simulator) {
        if (hooks.topInfoBackButton)
            hooks.topInfoBackButton();
        // Set after the back-button hook, so the state ends as EXPLORE whatever that hook did to
        // it. CloseScenePopup relies on it to pick the right hook.
        popupState = ScenePopupState::EXPLORE;
        PrefabRef tpl = PrefabManager::Ins()->PF_ExplorePage;
        GameObject* root = GameObject::Find("UI Root");
        GameObject* page =
            tpl ? engine::Instantiate(*tpl, root ? root->transform() : nullptr, engine::Vector3::zero)
                : nullptr;
        // The hook is called even when there was no template to copy; `page` is then null.
        if (hooks.explorePage)
            hooks.explorePage(page, simulator);
    };
    auto quickMove = [this](const std::string& action) {
        if (hooks.quickMoveAction)
            hooks.quickMoveAction(action);
    };

    if (code == 1) {
        lobbyThen("OpenGateAction");
    } else if (in({2, 311, 312})) {
        lobbyThen("Click_Inventory");
    } else if (in({101, 102, 103, 104, 201, 301, 810003, 810004})) {
        lobbyThen("ExeMainStoryStartBtn");
    } else if (code == 106) {
        if (open("character_story")) {
            LoadScene(S_STORYBOOK_SCENE);
            moveState = 1;
        } else {
            refuse(10);
        }
    } else if (code == 107) {
        open("explore") ? lobbyThen("ExeMainStoryStartBtn") : refuse(11);
    } else if (in({108, 810005})) {
        if (!BackButtonList.empty()) {
            // The function is copied out before it runs, because running a back action may remove
            // its own entry from the list and destroy the original in mid-call.
            auto run = BackButtonList.back().run;
            if (run)
                run(nullptr);
        }
        if (hooks.lobbyAction)
            hooks.lobbyAction("ClickSupply");
    } else if (in({109, 810007})) {
        open("simulator_room") ? explore(true) : refuse(2);
    } else if (in({110, 810010})) {
        open("lost_library") ? explore(false) : refuse(1);
    } else if (in({111, 112, 113, 810006})) {
        open("pvp") ? LoadScene(S_ARENA_SCENE) : refuse(20);
    } else if (in({114, 115, 116, 117, 810009})) {
        open("dungeon") ? LoadScene(S_DUNGEON_SCENE) : refuse(3);
    } else if (in({118, 810008})) {
        open("dungeon_new") ? lobbyThen("DungeonPopup") : refuse(4);
    } else if (in({119, 120, 121})) {
        // Codes 119, 120 and 121 give continents 310101, 310102 and 310103. The station further
        // down follows the same way: 119 * 100 + 309209 = 321109, then 321209 and 321309.
        const int continent = code + 309982;
        std::optional<int> largest;
        if (InitGameManager* holder = InitGameManager::Ins()) {
            for (const r_area& area : holder->data_r_area_list) {
                // Keeps the highest area_id among the continent's normal story areas whose
                // station_id ends in 4. That area is the one the player must have cleared.
                if (area.continent_id == continent && area.area_type == r_area::AreaType::STORY_NORMAL &&
                    area.station_id % 10 == 4 && (!largest || area.area_id > *largest)) {
                    largest = area.area_id;
                }
            }
        }
        // `largest` is tested first because it is empty when no area matched or there is no master
        // data; the jump is then refused like an uncleared one.
        if (largest && open("dungeon_new") && hooks.playerAreaCleared && hooks.playerAreaCleared(*largest)) {
            const int station = code * 100 + 309209;
            LoadScene(S_REAL_DUNGEON_SCENE, [self, station] {
                if (SceneManager* m = self.get(); m && m->hooks.realDungeonStation)
                    m->hooks.realDungeonStation(station);
            });
        } else {
            popups().displayerPopup_ReadyToTouch(TextTranslator::GetText("NOT_OPEN_DUNGEON"));
        }
    } else if (in({203, 303, 313})) {
        quickMove("Click_Equ_Gacha");
    } else if (in({205, 710105})) {
        quickMove("Click_Shop");
    } else if (in({304, 810013, 1000001})) {
        if (open("produce")) {
            // S_INCUBATE serves two jumps and incuState tells them apart: Incubate_Equ here,
            // Incubate_Unit for code 1000002.
            incuState = IncubateKind::Incubate_Equ;
            LoadScene(S_INCUBATE);
        } else {
            refuse(19);
        }
    } else if (in({305, 810011})) {
        open("character_inhence") ? LoadScene(S_CARDINVEN_SCENE) : refuse(14);
    } else if (in({302, 306, 309})) {
        // These codes open the same scene as 305, 307 and 308 but without an openness test.
        LoadScene(S_CARDINVEN_SCENE);
    } else if (code == 307) {
        open("soul_link") ? LoadScene(S_CARDINVEN_SCENE) : refuse(16);
    } else if (code == 308) {
        open("limit_break") ? LoadScene(S_CARDINVEN_SCENE) : refuse(17);
    } else if (in({310, 810012})) {
        open("equipment") ? lobbyThen("Click_Inventory") : refuse(18);
    } else if (code == 810014) {
        open("guild") ? LoadScene(S_GUILD_SCENE) : refuse(22);
    } else if (code == 1000002) {
        if (open("incubate")) {
            incuState = IncubateKind::Incubate_Unit;
            LoadScene(S_INCUBATE);
        } else {
            refuse(13);
        }
    }
    // Nothing above waits; this statement is what makes the function a coroutine, as its Routine
    // return type requires.
    co_return;
}

// Resets popupState even when the matching hook is not set, so a second call in a row does
// nothing.
void SceneManager::CloseScenePopup() {
    switch (popupState) {
        case ScenePopupState::NONE:
            return;
        case ScenePopupState::GACHA:
            if (hooks.closeGacha)
                hooks.closeGacha();
            break;
        case ScenePopupState::SHOP:
            if (hooks.closeShop)
                hooks.closeShop();
            break;
        case ScenePopupState::FRIEND:
            break;
        case ScenePopupState::EXPLORE:
            // The page may already be gone while the state still says EXPLORE; the hook is then
            // left out and only the state is reset.
            if (GameObject::Find("PF_Explore(Clone)") && hooks.closeExplore)
                hooks.closeExplore();
            break;
    }
    popupState = ScenePopupState::NONE;
}

// ---- texts and numbers ------------------------------------------------------------------------------

std::string SceneManager::GetContentsConditionTxt(int kind) const {
    // Goes from kind to key, to the content row, to its area, to the area's continent. Kind 20,
    // for example, looks for the row "pvp" and names the area that row points to. When a step
    // finds nothing, the continent stays empty and the area reads "Area0", so a text is still
    // returned.
    const std::string key = ContentKey(kind);
    InitGameManager* holder = InitGameManager::Ins();
    int areaId = 0;
    std::string continentName;
    std::string areaName = "Area0";
    if (holder) {
        // The first row with the key wins; later rows with the same key are ignored.
        for (const r_content_open& row : holder->refContentOpen) {
            if (row.content == key) {
                areaId = row.area_id;
                break;
            }
        }
        if (const r_area* area = holder->AreaRow(areaId)) {
            if (const r_continent* c = holder->ContinentRow(area->continent_id))
                continentName = c->continent_name;
            if (areaId != 0)
                areaName = TextTranslator::GetText(area->area_name_tk);
        }
    }
    return "[8e32ff]" + continentName + " " + areaName + "\n" + " [2c3242]" +
           TextTranslator::GetText("OPENWHENCLEAR");
}

// Takes a finished area text, so no master data is needed. The result stays on one line, while the
// other overload breaks before the condition.
std::string SceneManager::GetContentsConditionTxt(std::string_view areaText) const {
    return "[8e32ff]" + std::string(areaText) + " [222432]" + TextTranslator::GetText("OPENWHENCLEAR");
}

// 1234567 becomes "1,234,567". The early return takes negative numbers too, so -1234567 comes back
// without commas.
std::string SceneManager::GetCommaNum(int n) {
    if (n <= 999)
        return std::to_string(n);
    return engine::FormatNumber(n, "#,###");
}

std::string SceneManager::GetCommaMoney(int n) {
    return "₩ " + GetCommaNum(n);
}

// ---- one-line operations ----------------------------------------------------------------------------

void SceneManager::SystemChatSetActive(bool on) {
    if (hooks.systemChatSetActive)
        hooks.systemChatSetActive(on);
}

void SceneManager::CheckInventoryAndDestroy() {
    if (GameObject* inventory = GameObject::Find("PF_MainInventory(Clone)"))
        engine::Destroy(inventory);
}

// Goes to the lobby now, or once the bundles are in. It returns at once in both cases, so callers
// cannot count on the lobby being there afterwards.
void SceneManager::BundleWatingScreen() {
    if (!isBundleWating) {
        LoadScene(S_MAIN_SCENE);
        return;
    }
    StartCoroutine("WaitBundlesThenLobbyRoutine", WaitBundlesThenLobbyRoutine());
}

// Without the dialogue hook the closing steps run directly, so the player still reaches the lobby.
void SceneManager::NickNameSettingComplete() {
    if (!hooks.dialogueOn) {
        EndNicknameDialogue();
        return;
    }
    hooks.dialogueOn(41910110,
                     engine::kit::WhileAlive(this, [](SceneManager* m) { m->EndNicknameDialogue(); }));
}

void SceneManager::EndNicknameDialogue() {
    if (hooks.clearTutorial2)
        hooks.clearTutorial2();
    if (hooks.tutorialProgress)
        hooks.tutorialProgress();
    // This only starts the move to the lobby; the dialogue is ended right after, without waiting
    // for the bundles.
    BundleWatingScreen();
    if (hooks.endDialogue)
        hooks.endDialogue();
}

engine::Routine SceneManager::WaitBundlesThenLobbyRoutine() {
    if (hooks.bundleWaitingInit)
        hooks.bundleWaitingInit();
    // Looks at the flag once a frame. This routine does not clear it, so the lobby comes only
    // after other code has set isBundleWating to false.
    while (isBundleWating)
        co_yield nullptr;
    PrefabManager::Ins()->UnPrologueLoad();
    LoadScene(S_MAIN_SCENE);
}

void SceneManager::ChangeLayersRecursively(engine::Transform* object, std::string_view layerName) {
    if (!object)
        return;
    object->gameObject()->SetLayerRecursively(engine::LayerMask::NameToLayer(layerName));
}

void SceneManager::ShowNavigationBarForAndroid() {
    engine::Debug::LogDebug("SceneManager: the navigation bar would be shown (Android only)");
}

// ---- touch effect ----

engine::Routine SceneManager::TouchEffectRoutine() {
    // Most frames have no finger down: the input wakes this wait when one comes.
    engine::WaitForTouch touched;
    while (true) {
        co_await touched;
        const engine::Touch touch = engine::Input::GetTouch(0);
        // Only the frame in which the first finger lands makes an effect; holding or dragging it
        // makes no more, and further fingers are not looked at.
        if (touch.phase == engine::TouchPhase::Began)
            SpawnTouchEffect(touch.position);
        // Moves on to the next frame. Without it, a finger still down could satisfy the wait again
        // at once, and the same Began would be handled twice.
        co_yield nullptr;
    }
}

void SceneManager::SpawnTouchEffect(engine::Vector2 screenPosition) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs || !prefabs->PF_TouchEffect)
        return;
    const engine::Vector3 world = engine::UICamera::ScreenToWorld(screenPosition);
    GameObject* effect =
        engine::Instantiate(*prefabs->PF_TouchEffect, uiRoot ? uiRoot->transform() : nullptr);
    if (!effect)
        return;
    // Set in world space after parenting, so the position or scale of uiRoot does not shift the
    // effect away from the finger.
    effect->transform()->SetPosition(world);
    effect->AddComponent<TouchEffectCtr>();
}
