// The lobby tutorials: the step the player's tutorial record names starts a guided popup, a notice
// that sends the player on to a scene, or the opening battle.
#include "app/lobby/LobbyServices.h"
#include "app/lobby/LobbyTutorials.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "app/tutorial/TutorialPopupCtr.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"

using engine::GameObject;

// The result tells the caller that an entry was handed to RunTutorial, not that something is on
// the screen: RunTutorial may still return early, for instance when a service hook is not set.
// Without player data the id is 0, which matches no entry of the table, so nothing starts.
bool csLoadMainPage::TutorialProgress() {
    UserDataManager* users = UserDataManager::Ins();
    const int tutorial = users && users->userData ? users->userData->tutorial : 0;
    UserDataManager* held = UserDataManager::Ins();
    const p_content_open open = held && held->ContentOpen() ? *held->ContentOpen() : p_content_open{};
    const lobby::TutorialChoice choice =
        lobby::ChooseLobbyTutorial(tutorial, TutorialPopupCtr::DueRow() != nullptr, open);
    // This stands before the early return below, so a lobby whose due row has no startable entry
    // still gets its music. With no due row at all the choice is empty and the music is left alone
    // as well.
    if (choice.lobbyMusic) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->StartCoroutine(sound->PlayBGM(921002));
    }
    if (!choice.tutorial)
        return false;
    RunTutorial(*choice.tutorial);
    return true;
}

// Starts entry 891003 directly, without ChooseLobbyTutorial and so without the lobby music. Its
// start step is -1, so the popup begins at the player's "tutorial2".
void csLoadMainPage::TutorialType() {
    if (const lobby::LobbyTutorial* type = lobby::FindLobbyTutorial(891003))
        RunTutorial(*type);
}

void csLoadMainPage::RunTutorial(const lobby::LobbyTutorial& tutorial) {
    lobby::LobbyServices& services = lobby::Services();
    UserDataManager* users = UserDataManager::Ins();
    switch (tutorial.what) {
        case lobby::TutorialEntryKind::NONE:
            return;
        case lobby::TutorialEntryKind::ADV_BATTLE:
            if (GameObject* panel = Center("DialogueSubPanel"))
                panel->SetActive(true);
            if (services.tutorialAdvBattle)
                services.tutorialAdvBattle();
            return;
        case lobby::TutorialEntryKind::POPUP: {
            // The supply tutorial points at the supply page, so that page opens first.
            if (tutorial.kind == 891100)
                ClickSupply(nullptr);
            // The row is asked for here too, because TutorialType arrives without the row test
            // that ChooseLobbyTutorial makes.
            if (!TutorialPopupCtr::DueRow())
                return;
            // A start step of 0 or more comes from the table: 891002 opens at step 2 whatever the
            // player's record says. 891003 has -1, so a record with "tutorial2" at 3 opens it at
            // 3, and without player data it opens at 0.
            const int step = tutorial.startStep >= 0
                                 ? tutorial.startStep
                                 : (users && users->userData ? users->userData->tutorial2 : 0);
            if (services.tutorialPopup)
                services.tutorialPopup(tutorial.prefab, step);
            return;
        }
        case lobby::TutorialEntryKind::NOTICE: {
            // An entry with a flag goes on only while the player's record still names this
            // tutorial and the flag is 1. Entries without one, such as 891005, show the notice
            // straight away.
            if (tutorial.flag) {
                const p_content_open open =
                    users && users->ContentOpen() ? *users->ContentOpen() : p_content_open{};
                const bool still = users && users->userData && users->userData->tutorial == tutorial.kind;
                if (!still || open.Flag(tutorial.flag) != 1)
                    return;
            }
            PopUpManager* popups = PopUpManager::Instance();
            if (!popups)
                return;
            // The touch comes after this method has returned, so the scene name and the id are
            // copied for the closures. Neither closure holds the lobby page, which may be gone
            // once the new scene is loaded; the managers are looked up again inside for the same
            // reason.
            const std::string scene = tutorial.scene;
            const int kind = tutorial.kind;
            popups->displayerPopup_ReadyToTouch(
                TextTranslator::GetText("TUTORIAL_INFO_TEXT"), [scene, kind](GameObject*) {
                    SceneManager* scenes = SceneManager::Ins();
                    if (!scenes)
                        return;
                    scenes->LoadScene(scene, [kind] {
                        SceneManager* now = SceneManager::Ins();
                        if (!now)
                            return;
                        if (kind == 891107 && now->quickMoveSetPanel)
                            now->quickMoveSetPanel->SetActive(false);
                        // The scene name is emptied before the hook runs, so a hook that reads it
                        // finds no earlier dungeon scene.
                        if (kind == 891118) {
                            now->beforeDungeonScene.clear();
                            if (now->hooks.realDungeonStation)
                                now->hooks.realDungeonStation(321109);
                        }
                        if (kind == 891109) {
                            if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
                                bar->On_BackButton();
                            now->popupState = ScenePopupState::EXPLORE;
                            if (const auto& open = lobby::Services().openExplorePage)
                                open(false);
                        }
                    });
                });
            return;
        }
    }
}

// Makes the PF_Tutorial_Gacha template under the centre anchor, adds the phase 3 component to it
// and starts that with the due row, the player's "tutorial2" step and a guide. Through the guide
// the component reaches the lobby's campaign button and the first continent without knowing the
// page itself.
void csLoadMainPage::TutorialDeckSetting() {
    const r_tutorial* row = TutorialPopupCtr::DueRow();
    PrefabManager* prefabs = PrefabManager::Ins();
    PrefabRef* tpl = prefabs ? prefabs->Entry("PF_Tutorial_Gacha") : nullptr;
    // Tested before the template, so the log line below appears only when there is a due row and a
    // place to show it.
    if (!row || !anchorCenter_)
        return;
    if (!tpl || !*tpl) {
        engine::Debug::LogDebug(
            "csLoadMainPage: no PF_Tutorial_Gacha template for the tutorial deck setting");
        return;
    }
    GameObject* made =
        engine::Instantiate(**tpl, anchorCenter_->transform(), engine::Vector3::zero, engine::Vector3::one);
    if (!made)
        return;
    auto* phase3 = made->AddComponent<CharacterBuyTutorialCtr_Phase3>();
    UserDataManager* users = UserDataManager::Ins();
    const int step = users && users->userData ? users->userData->tutorial2 : 0;
    CharacterBuyTutorialCtr_Phase3::CampaignGuide guide;
    guide.campaignButton = GetCampaignTrn();
    // The hooks capture nothing and receive the page as an argument from WhileAlive, so the guide
    // holds no bare pointer to the page of its own.
    guide.onClickCampaign = engine::kit::WhileAlive(
        this, [](csLoadMainPage* me) { me->ClickMainStoryStart(me->Center("MainBtns/buttonCamaign")); });
    // The panel is looked up when a hook runs: it is attached when the lobby wakes.
    guide.firstContinentTag = engine::kit::WhileAlive(this, [](csLoadMainPage* me) -> engine::Transform* {
        // Gives null while the service is not set or no panel is attached, so the user of this
        // hook has to accept null.
        const auto& tag = lobby::Services().continentPanel.firstTag;
        return tag && me->continentPanelCtr ? tag(me->continentPanelCtr.get()) : nullptr;
    });
    guide.firstContinentTagScale =
        engine::kit::WhileAlive(this, [](csLoadMainPage* me) -> engine::Transform* {
            const auto& scale = lobby::Services().continentPanel.firstTagScale;
            return scale && me->continentPanelCtr ? scale(me->continentPanelCtr.get()) : nullptr;
        });
    guide.onClickFirstContinent = engine::kit::WhileAlive(this, [](csLoadMainPage* me) {
        const auto& click = lobby::Services().continentPanel.clickFirstContinent;
        if (click && me->continentPanelCtr)
            click(me->continentPanelCtr.get());
    });
    phase3->Popup(*row, step, std::move(guide), {});
}
