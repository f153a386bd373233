/*
 * Lays out one or two bonus events and takes the player to the content behind them. OnOpen picks
 * the panel by the number of events and lets a QuestRow fill each block. A press on a direct
 * button finds its event by the block's name and passes it to Jump, which checks whether the
 * content is open. If the jump goes through, this page and the main event panel are both closed.
 */
#include "features/missions/EVENT_862001.h"

#include "app/lobby/LobbyServices.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/MainInventoryCtr.h"
#include "features/missions/EventMainPanel.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

// The content-open flag of the player for a content; true without the player's record.
bool PlayerOpened(int p_content_open::*flag) {
    UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->ContentOpen())
        return true;
    // The member pointer lets one function read whichever flag the caller names; a non-zero value
    // counts as opened.
    return (*users->ContentOpen()).*flag != 0;
}

// The tutorial gate: false (and the condition popup) while the player has not opened the content.
bool Gate(int p_content_open::*flag, int conditionText) {
    // With the tutorial switched off the player's flags are not consulted at all.
    if (!UserDataManager::TUTORIAL_ENABLE || PlayerOpened(flag))
        return true;
    // Without a SceneManager there is no condition text, so the gate stays shut without a message.
    if (SceneManager* scenes = SceneManager::Ins())
        PopUpManager::Message(scenes->GetContentsConditionTxt(conditionText));
    return false;
}

// Month and day are padded to two digits, so dates keep the same width.
std::string Dotted(const engine::DateTime& at) {
    return engine::FormatDate(at, "yyyy.MM.dd");
}

}  // namespace

// Expects root to be set already, as OnOpen does. The row is stored before anything is drawn
// because SetRemainTime reads the closing time from the stored copy.
void EVENT_862001::QuestRow::SetQuest(const r_event& row) {
    eventQuest = row;
    GameObject* go = root.get();
    if (auto* title = Widget<engine::UILabel>(go, "Title"))
        title->SetText(std::string(row.event_name));
    // The sprite is named after the quest id, so event 86200101 needs a sprite called "86200101".
    if (auto* icon = Widget<engine::UISprite>(go, "Icon"))
        icon->SetSpriteName(std::to_string(row.event_quest_id));
    SetRemainTime(Widget<engine::UILabel>(go, "RemainBG/Label"));
    std::string text(row.event_quest_name);
    for (size_t at; (at = text.find("\\n")) != std::string::npos;)
        text.replace(at, 2, "\n");
    // The description is split at its first break: "A", "B" and "C" on three lines put A in
    // Contents1 and B in Contents2, and C is dropped.
    const size_t cut = text.find('\n');
    if (auto* first = Widget<engine::UILabel>(go, "Contents1"))
        first->SetText(text.substr(0, cut));
    if (auto* second = Widget<engine::UILabel>(go, "Contents2")) {
        // A text without a break needs its own case: npos + 1 wraps to 0, and substr would repeat
        // the whole text on the second line.
        std::string rest = cut == std::string::npos ? std::string() : text.substr(cut + 1);
        second->SetText(rest.substr(0, rest.find('\n')));
    }
}

void EVENT_862001::QuestRow::SetRemainTime(engine::UILabel* label) {
    SceneManager* scenes = SceneManager::Ins();
    EventManager::SetEventRemainTime(scenes ? scenes->server_Time : engine::DateTime{}, eventQuest.close_time,
                                     label);
}

void EVENT_862001::OnOpen() {
    questDic.clear();
    // Layouts exist for one and two events. With none, or more than two, the page stops here with
    // an empty map and shows neither panel.
    if (eventQuestList.empty() || eventQuestList.size() > 2)
        return;
    const bool two = eventQuestList.size() == 2;
    const std::string panel = two ? "Panel_2" : "Panel_1";
    const std::vector<std::string> infos =
        two ? std::vector<std::string>{"Panel_2/EventInfo1", "Panel_2/EventInfo2"}
            : std::vector<std::string>{"Panel_1/EventInfo"};
    for (size_t i = 0; i < infos.size(); ++i) {
        // The size is at most two here, so front and back reach every event.
        const r_event& row = i == 0 ? eventQuestList.front() : eventQuestList.back();
        QuestRow& entry = questDic[row.event_quest_id];
        entry.root = Child(gameObject(), infos[i]);
        GameObject* direct = Child(gameObject(), infos[i] + "/DirectButton");
        // In mode 0 the button is hidden and also left unbound.
        Show(direct, mode != 0);
        if (direct && mode != 0) {
            BindClick(direct, this, &EVENT_862001::OnClickDirectButton);
        }
        entry.SetQuest(row);
    }
    // Both events share one date label, which shows the period of the first.
    const r_event& first = eventQuestList.front();
    if (auto* date = Widget<engine::UILabel>(gameObject(), panel + "/Date"))
        date->SetText(Dotted(first.open_time) + " ~ " + Dotted(first.close_time));
    Show(gameObject(), panel, true);
}

void EVENT_862001::OnClickDirectButton(GameObject* clicked) {
    SoundManager::PlayEffect(922001);
    if (eventQuestList.empty())
        return;
    const r_event* row = &eventQuestList.front();
    // With one event the button needs no lookup. With two, the name of the button's parent tells
    // them apart, and an unknown name is ignored rather than sent to the wrong content.
    if (eventQuestList.size() == 2) {
        engine::Transform* parent = clicked ? clicked->transform()->parent() : nullptr;
        const std::string name = parent ? parent->gameObject()->name() : std::string();
        if (name == "EventInfo2")
            row = &eventQuestList.back();
        else if (name != "EventInfo1")
            return;
    }
    // A refused jump has already told the player why, so the page stays open behind the popup.
    if (!Jump(*row))
        return;
    CloseNow();
    if (GameObject* uiRoot = GameObject::Find("UI Root")) {
        // CloseEventPanel closes without the touch sound and without completing waiting supplies,
        // unlike a press on the panel's background.
        if (auto* panel = uiRoot->GetComponentInChildren<EventMainPanel>())
            panel->CloseEventPanel();
    }
}

// Two separate conditions can stop a jump: Gate looks at the player's own progress,
// content_open_state at whether the content is open for now. Which of them apply, and in what
// order, differs by content.
bool EVENT_862001::Jump(const r_event& row) {
    SceneManager* scenes = SceneManager::Ins();
    auto notReady = [] {
        PopUpManager::Message(TextTranslator::GetText("POPUP_TO_READY"));
        return false;
    };
    switch (row.event_quest_id) {
        case 86200101:
        case 86200102: {
            const bool simulator = row.event_quest_id == 86200101;
            if (!Gate(simulator ? &p_content_open::simulator_room : &p_content_open::lost_library,
                      simulator ? 2 : 1))
                return false;
            // An open inventory is closed through its own back action, so it can tidy up as it
            // would after a press by the player.
            if (simulator && scenes && scenes->mainInventoryActive) {
                GameObject* inventory = GameObject::Find("PF_MainInventory(Clone)");
                if (auto* ctr = inventory ? inventory->GetComponent<MainInventoryCtr>() : nullptr)
                    ctr->BackButtonAction(nullptr);
            }
            // A missing SceneManager gives 0, which ends in the not-ready popup, as does every
            // value other than 1.
            const int open = scenes ? (simulator ? scenes->content_open_state.simulator_room
                                                 : scenes->content_open_state.lost_library)
                                    : 0;
            if (open != 1)
                return notReady();
            if (scenes) {
                scenes->CloseScenePopup();
                scenes->popupState = ScenePopupState::EXPLORE;
            }
            if (const auto& explore = lobby::Services().openExplorePage)
                explore(simulator);
            return true;
        }
        case 86200201:
            // Here the open state is tested before the gate, so a closed dungeon reports not ready
            // even to a player who has not unlocked it.
            if (!scenes || scenes->content_open_state.dungeon != 1)
                return notReady();
            if (!Gate(&p_content_open::dungeon, 3))
                return false;
            scenes->LoadScene("DungeonScene");
            return true;
        case 86200301:
            if (scenes) {
                // Set before the load is requested, so the flag is in place when the story scene
                // starts.
                scenes->isStoryOpenSearchMode = true;
                scenes->LoadScene("MainStoryScene");
            }
            return true;
        case 86200401:
            if (!Gate(&p_content_open::pvp, 20))
                return false;
            if (scenes)
                scenes->LoadScene("ArenaScene");
            return true;
        default:
            return true;
    }
}

void EVENT_862001::CloseNow() {
    // The back action goes first, so that a back press cannot reach a destroyed page.
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->RemoveBackAction(this, BackName());
    engine::Object::Destroy(gameObject());
}
