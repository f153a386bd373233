/*
 * Runs the screen after a won battle, from the first fade-in to the scene the player leaves for.
 * InitBattleResult stores the battle's gains and starts Co_ShowResult, which prepares the hidden
 * panel, plays the stars, the MVP and the experience, and then starts Co_Reward. From there
 * control passes through callbacks: the reward popup calls OpenConfirmButton, the contents notice
 * calls OnContentsOpenClosed, and that one shows the buttons. A guild boss battle leaves this path
 * early for a summary of its own. The routines run side by side and meet through members, above
 * all levelUpPending, which holds the rewards back until the level-ups have been shown. The click
 * handlers at the end load another scene or enter the same area again through Co_RestartBattle.
 */
#include "battle/result/BattleResultCtr.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/assets/LoadAssetManager.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/BattleRandom.h"
#include "battle/data/BattleResultRules.h"
#include "battle/data/BattleResultServices.h"
#include "battle/data/BattleResult_RankUp_Ctr.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/result/BattleResultContentsOpenCtr.h"
#include "battle/result/BattleResultUnitSlotCtr.h"
#include "battle/result/RepeatBattleCtr.h"
#include "battle/scene/BattleResultFacts.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "units/UnitDataManager.h"

namespace {

using AreaType = r_area::AreaType;
constexpr const char* kOwner = "BattleResultCtr";
constexpr const char* kTemplate = "Prefab/P_NeoBattle/PF_BattleResult";

// Null when there is no manager or no account data. Callers bring their own fallback:
// Co_ShowResult, for instance, then counts with level 1 and 0 experience.
UserData* Account() {
    UserDataManager* u = UserDataManager::Ins();
    return u && u->userData ? &*u->userData : nullptr;
}

// Gives 0 without an account, so the comparisons with a tutorial step number below simply fail.
int Tutorial() {
    UserData* a = Account();
    return a ? a->tutorial : 0;
}

void PlaySfx(int id) {
    if (SoundManager* s = SoundManager::Instance())
        s->PlaySFX2(id);
}

void PlayParticles(engine::GameObject* go) {
    if (auto* p = go ? go->GetComponent<engine::ParticleSystem>() : nullptr)
        p->Play();
}

void RepeatStartCheck() {
    if (BattleSceneManager* scene = BattleSceneManager::Existing())
        scene->RepeatStartCheck();
}

// Asked afresh at each use and not stored, because isRepeat changes while the result is up:
// InitBattleResult clears it for the last battle of a series and Co_RestartBattle clears it when
// no battle was entered.
bool Repeating() {
    BattleDataManager* d = BattleDataManager::Ins();
    return d && d->isRepeat;
}

// An empty name without a scene manager, which matches none of the scene names it is compared
// with.
std::string BeforeScene() {
    SceneManager* sm = SceneManager::Ins();
    return sm ? sm->s_beforeScene : std::string();
}

}  // namespace

// Returns null, after logging, when the template cannot be instantiated, so the caller has to test
// the result. The template may carry the component already; one is added only when it does not.
BattleResultCtr* BattleResultCtr::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::InstantiateResource(kTemplate, parent);
    if (!go) {
        engine::Debug::LogError(std::string(kOwner) + ": no template " + kTemplate);
        return nullptr;
    }
    go->SetActive(true);
    BattleResultCtr* ctr = go->GetComponent<BattleResultCtr>();
    return ctr ? ctr : go->AddComponent<BattleResultCtr>();
}

// Finds the parts of the template by path, binds the buttons and puts everything into its hidden
// starting state. A path that is renamed in the template gives a missing part here and not a
// compile error, which is why later code tests these pointers before using them directly.
void BattleResultCtr::Awake() {
    panel_ = engine::kit::Child(gameObject(), "Panel");
    // The panel stays transparent until Co_ShowResult has fetched its table, chosen the MVP and
    // set the experience bar; it raises the alpha to 1 only then. Otherwise the player would see
    // the template's placeholder state during the fetch.
    if (auto* p = panel_ ? panel_->GetComponent<engine::UIPanel>() : nullptr)
        p->SetAlpha(0);
    goGetStarPanel_ = engine::kit::Child(gameObject(), "Panel/GetStarPanel");
    goRewardPanel_ = engine::kit::Child(gameObject(), "Panel/RewardPanel");
    characterPanel_ = engine::kit::Child(gameObject(), "Panel/CharacterPanel");
    confirmButton_ = engine::kit::Child(gameObject(), "Panel/ConfirmButton");
    confirmReStart_ = engine::kit::Child(gameObject(), "Panel/ConfirmReStart");
    confirmNext_ = engine::kit::Child(gameObject(), "Panel/ConfirmNext");
    gveComplete_ = engine::kit::Child(gameObject(), "Panel/GvECompletePanel");
    rewardPopupObject_ = engine::kit::Child(gameObject(), "Panel/RewardPopup");
    starSlot_ = engine::kit::Child(gameObject(), "Panel/GetStarPanel/Logo/StarSlot");
    rankLabel_ = engine::kit::Child(gameObject(), "Panel/CharacterPanel/EXP/Rank/RankLabel2");
    expBar_ = engine::kit::Child(gameObject(), "Panel/CharacterPanel/EXP/Rank/ExpProgress");
    retryPanel_ = engine::kit::Child(gameObject(), "BattleReTry");
    buttonRetry_ = engine::kit::Child(gameObject(), "BattleReTry/buttonRetry");
    buttonRepeat_ = engine::kit::Child(gameObject(), "BattleReTry/buttonRepeat");

    engine::kit::BindButtonOrClick(confirmReStart_, this, &BattleResultCtr::OnClickReStart);
    engine::kit::BindButtonOrClick(confirmNext_, this, &BattleResultCtr::OnClickNext);
    engine::kit::BindButtonOrClick(buttonRetry_, this, &BattleResultCtr::OnClickRetry);
    engine::kit::BindButtonOrClick(buttonRepeat_, this, &BattleResultCtr::OnClickRepeat);
    engine::kit::BindButtonOrClick(engine::kit::Child(gameObject(), "BattleReTry/Black_Spr"), this,
                                   &BattleResultCtr::OnClickRetryClose);
    engine::kit::BindButtonOrClick(engine::kit::Child(gameObject(), "Panel/BlackBG"), this,
                                   &BattleResultCtr::OnClickResultBackground);
    engine::kit::BindButtonOrClick(confirmButton_, this, &BattleResultCtr::OnClickConfirm);

    if (engine::GameObject* notice = engine::kit::Child(gameObject(), "Panel/ContentsOpenNotice")) {
        contentsOpen_ = notice->GetComponent<BattleResultContentsOpenCtr>();
        if (!contentsOpen_)
            contentsOpen_ = notice->AddComponent<BattleResultContentsOpenCtr>();
    }
    // The child order of the grid is the slot order: Co_ShowResult gives slots_[i] the unit in
    // deck slot i. Rearranging the children in the template therefore rearranges the units shown.
    if (engine::GameObject* grid = engine::kit::Child(gameObject(), "Panel/CharacterPanel/EXP/UnitSlot"))
        for (int i = 0; i < grid->transform()->childCount(); ++i) {
            engine::GameObject* slot = grid->transform()->GetChild(i)->gameObject();
            auto* ctr = slot->GetComponent<BattleResultUnitSlotCtr>();
            slots_.push_back(ctr ? ctr : slot->AddComponent<BattleResultUnitSlotCtr>());
        }
    if (engine::GameObject* r = engine::kit::Child(gameObject(), "BattleResult_RankUp")) {
        rankUp_ = r->GetComponent<BattleResult_RankUp_Ctr>();
        if (!rankUp_)
            rankUp_ = r->AddComponent<BattleResult_RankUp_Ctr>();
    }
    if (engine::GameObject* r = engine::kit::Child(gameObject(), "RepeatSetting")) {
        repeat_ = r->GetComponent<RepeatBattleCtr>();
        if (!repeat_)
            repeat_ = r->AddComponent<RepeatBattleCtr>();
        r->SetActive(false);
    }
    // A separate instance from the template's own Panel/RewardPopup, which is kept in
    // rewardPopupObject_. Co_Reward activates this one and fills it; the background click looks at
    // the other.
    if (engine::GameObject* popup = engine::InstantiateResource("Prefab/PopUp/PF_RewardPopup", transform())) {
        popup->transform()->SetLocalPosition({0, 100, 0});
        rewardPopup_ = popup->GetComponent<RewardPopupCtr>();
        if (!rewardPopup_)
            rewardPopup_ = popup->AddComponent<RewardPopupCtr>();
        popup->SetActive(false);
    }
    // These are hidden by alpha and not by deactivation, because the routines bring them in by
    // fading: Co_StarSlots the three slots, Co_GetStar the flash, Co_Victory the two titles.
    for (const char* path : {"Slot1", "Slot2", "Slot3"})
        engine::kit::SetWidgetAlpha(engine::kit::Child(starSlot_, path), 0);
    for (const char* path : {"Logo/Flash", "Victory/VictoryWhite", "Victory/Victory"})
        engine::kit::SetWidgetAlpha(engine::kit::Child(goGetStarPanel_, path), 0);
    engine::kit::Show(goGetStarPanel_, "Victory/VictoryAnimation", false);
    for (engine::GameObject* hidden : {characterPanel_, goRewardPanel_, confirmButton_, confirmReStart_,
                                       confirmNext_, gveComplete_, retryPanel_, goGetStarPanel_})
        engine::kit::Show(hidden, false);
    if (rankUp_)
        engine::kit::Show(rankUp_->gameObject(), false);
}

// A missing bar reads as 0. The value matters beyond drawing: Co_PlayerExp feeds it into the size
// of its next counting step.
float BattleResultCtr::PlayerBarValue() const {
    auto* bar = expBar_ ? expBar_->GetComponent<engine::UIProgressBar>() : nullptr;
    return bar ? bar->value() : 0.0f;
}

void BattleResultCtr::SetPlayerBar(float value) {
    if (auto* bar = expBar_ ? expBar_->GetComponent<engine::UIProgressBar>() : nullptr)
        bar->SetValue(value);
}

// ---------------------------------------------------------------------------------------------
// Showing the result
// ---------------------------------------------------------------------------------------------

void BattleResultCtr::InitBattleResult(const r_area& area, int stars) {
    // The manager is used without a test, so a battle's data must exist before this is called. The
    // gains are stored first because Co_ShowResult subtracts playerExpGained from the account's
    // experience to find where the bar starts.
    BattleDataManager* data = BattleDataManager::Ins();
    unitExpGained = data->GetExpFromThisBattle();
    playerExpGained = data->GetExpPlayerFromThisBattle();
    // The back key stays dead during the whole presentation. OnContentsOpenClosed, or Co_Reward at
    // the end of a series, turns it on again.
    backKeyEnabled = false;
    backKeyAction = [] {};
    resultArea = area;
    resultDeck = data->battleMainDeck;
    gameObject()->SetActive(true);
    // isRepeat may still be cleared after this start: the code that reads it, in Co_PlayerExp,
    // Co_Reward and OpenConfirmButton, is reached only after the routine's timed waits.
    StartCoroutine("Co_ShowResult", Co_ShowResult(area, stars));
    // The last battle of a series ends with an ordinary result.
    if (data->curRepeatCount == data->maxRepeatCount)
        data->isRepeat = false;
}

// The area is taken by value because the routine lives on across many frames, long after the
// caller's reference may have gone. Everything down to the panel's alpha is preparation; what
// follows is the timed presentation.
engine::Routine BattleResultCtr::Co_ShowResult(r_area area, int stars) {
    BattleDataManager* data = BattleDataManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    InitGameManager* tables = InitGameManager::Ins();
    auto& sceneServices = BattleSceneServices::Ins();

    data->readyArea.reset();
    starCount = stars;
    // At this tutorial step the retry panel offers neither a retry nor a repeat.
    if (Tutorial() == 891001) {
        engine::kit::Show(buttonRepeat_, false);
        engine::kit::Show(buttonRetry_, false);
    }
    if (sm)
        sm->WaitSpr_On_Off(true, true);
    // The notice has to be active for its fetch but must not be seen yet, so it is parked at x
    // 10000 meanwhile. After the fetch it is switched off and moved back to the origin, where
    // InitContentsOpen will find it.
    engine::GameObject* notice = contentsOpen_ ? contentsOpen_->gameObject() : nullptr;
    if (notice) {
        notice->transform()->SetLocalPosition({10000, 0, 0});
        notice->SetActive(true);
    }
    // Awaited, so that the table is replaced before the notice is opened later on. Other area
    // types skip the request and keep the table as it stands, as does a reply that gets lost.
    if ((area.area_type == AreaType::STORY_NORMAL || area.area_type == AreaType::TUTORIAL) && contentsOpen_)
        co_await contentsOpen_->GetRefContensOpen({});
    if (notice) {
        notice->SetActive(false);
        notice->transform()->SetLocalPosition({0, 0, 0});
    }
    if (sm)
        sm->WaitSpr_On_Off(false, false);

    // Next area.
    std::vector<p_area> progress =
        sceneServices.playerAreaList ? sceneServices.playerAreaList() : std::vector<p_area>{};
    // No next area greys the button and its label but does not disable it; OnClickNext makes the
    // same test and ignores the press.
    nextArea = battle_result::NextArea(area, tables->data_r_area_list, progress);
    if (!nextArea && confirmNext_) {
        for (engine::GameObject* go : {confirmNext_, engine::kit::Child(confirmNext_, "Label")})
            if (auto* w = go ? go->GetComponent<engine::UIWidget>() : nullptr)
                w->SetColor(engine::Color::grey);
    }

    // Deck units and the MVP. The first tutorial battle has no deck: four empty slots.
    deckUnits.assign(4, std::nullopt);
    // Slot value 0 means an empty place. A unit keeps the index of its deck slot, so gaps stay
    // gaps: a deck with units in the first and third slots fills deckUnits[0] and deckUnits[2] and
    // leaves the other two empty.
    if (resultDeck)
        if (const UnitDataManager* units = UnitDataManager::Ins())
            for (size_t i = 0; i < 4; ++i)
                for (const p_unit& u : units->p_Unit_List)
                    if (resultDeck->slot[i] != 0 && u.unit_uid == resultDeck->slot[i])
                        deckUnits[i] = u;
    // The MVP is drawn at random among the filled places, not by performance. With units at 0 and
    // 2, present is {0, 2}, and a pick of 1 gives mvpIndex 2. Without units the index is -1, which
    // later code tests before it touches deckUnits.
    std::vector<int> present;
    for (int i = 0; i < 4; ++i)
        if (deckUnits[static_cast<size_t>(i)])
            present.push_back(i);
    mvpIndex =
        present.empty() ? -1 : present[static_cast<size_t>(BattlePick(static_cast<int>(present.size())))];
    if (mvpIndex >= 0)
        ShowMvpUnit(*deckUnits[static_cast<size_t>(mvpIndex)]);

    // The player's bar from before the battle's experience.
    const auto& levels = tables->data_ref_user_data_list;
    // The account already includes this battle's gain, so the bar has to start that much lower.
    // With 1200 experience after a gain of 300, shownExp starts at 900, and the level is looked up
    // for 900 and not taken from the account.
    UserData* account = Account();
    int playerLevel = account ? account->player_level : 1;
    shownExp = (account ? account->player_exp : 0) - playerExpGained;
    const ref_user_data* row = battle_result::UserLevelAt(shownExp, levels);
    shownLevel = row ? row->user_level : playerLevel;
    levelExpFloor = row ? row->user_experience : 0;
    // True when the gain crossed at least one level. Co_PlayerExp clears it once the shown level
    // has caught up, and the rewards wait for that.
    levelUpPending = shownLevel != playerLevel;
    engine::kit::SetLabel(rankLabel_, "", std::to_string(shownLevel));
    // The bar shows the part of the current level that is done. With a floor of 500, a ceiling of
    // 1000 and 900 shown, it stands at 400 / 500 = 0.8. If the row of the next level is missing,
    // the ceiling equals the floor, and the test of span turns the division by zero into a full
    // bar.
    if (shownLevel < UserDataManager::USER_MAX_LEVEL) {
        const ref_user_data* next = battle_result::UserLevelRow(shownLevel + 1, levels);
        levelExpCeiling = next ? next->user_experience : levelExpFloor;
        int span = levelExpCeiling - levelExpFloor;
        SetPlayerBar(span > 0 ? static_cast<float>(shownExp - levelExpFloor) / static_cast<float>(span)
                              : 1.0f);
    } else {
        SetPlayerBar(1.0f);
    }

    transform()->SetLocalPosition({0, 0, 0});
    if (auto* p = panel_ ? panel_->GetComponent<engine::UIPanel>() : nullptr)
        p->SetAlpha(1);

    // A guild boss battle has no stars, experience or rewards to show. It ends with the summary,
    // which the player leaves through OnClickResultBackground, since the summary panel is then
    // active.
    if (area.area_type == AreaType::GUILDBOSS) {
        ShowGuildBossSummary();
        co_return;
    }

    // Both bounds are exclusive: continents 310401 to 310699 hide the stars, 310400 and 310700 do
    // not. Hidden space and daily areas hide them too, unless the battle was entered from
    // RealDungeonScene.
    const bool hideStars = (area.continent_id > 310400 && area.continent_id < 310700) ||
                           ((area.area_type == AreaType::HIDDEN_SPACE || area.area_type == AreaType::DAILY) &&
                            BeforeScene() != "RealDungeonScene");
    engine::kit::Show(starSlot_, !hideStars);
    // A tutorial battle skips the logo and the victory title as well, since Co_GetStar plays them
    // together with the stars.
    if (area.area_type != AreaType::TUTORIAL)
        co_await Co_GetStar();

    engine::kit::Show(characterPanel_, true);
    if (SoundManager* s = SoundManager::Instance()) {
        s->DestroyVoice();
        // Voices are listed by origin_id. The first victory voice in the list is played and the
        // search stops there, so further entries of that kind are not heard.
        if (mvpIndex >= 0) {
            const auto& voices = tables->data_r_voice_list;
            auto it = voices.find(deckUnits[static_cast<size_t>(mvpIndex)]->origin_id);
            if (it != voices.end())
                for (const auto& v : it->second)
                    if (v && v->voice_type == VoiceType::BATTLE_VICTORY) {
                        s->aLoadAndVoiceSFX(v->voice_id, 0);
                        break;
                    }
        }
    }
    // Flattened to no height here and unfolded to full scale further down, after the MVP icon has
    // landed.
    engine::GameObject* exp = engine::kit::Child(gameObject(), "Panel/CharacterPanel/EXP");
    if (exp)
        exp->transform()->SetLocalScale({1, 0, 0});
    // The resting place is read before the picture is moved, so it slides in from 150 units to the
    // left and ends where the template or ShowMvpUnit put it. The pointer is null when there is no
    // MVP.
    if (mvpPicture_) {
        const engine::Vector3 place = mvpPicture_->transform()->localPosition();
        mvpPicture_->transform()->SetLocalPosition(place - engine::Vector3{150, 0, 0});
        engine::DOLocalMove(mvpPicture_->transform(), place, 1.0f)->SetEase(engine::Ease::OutQuint);
        if (auto* w = mvpPicture_->GetComponent<engine::UIWidget>())
            engine::DOFade(w, 1.0f, 0.5f);
    }
    co_await engine::WaitForSeconds{0.3f};
    // The icon drops from one and a half times its size to its resting size. The scaling is
    // awaited, so that the camera shake below comes at the moment it lands.
    if (engine::GameObject* icon = engine::kit::Child(gameObject(), "Panel/CharacterPanel/MVP/MVP_icon")) {
        const engine::Vector3 rest = icon->transform()->localScale();
        icon->transform()->SetLocalScale(rest * 1.5f);
        engine::kit::FadeWidget(icon, 1, 0.3f);
        co_await engine::DOScale(icon->transform(), rest, 0.5f)->SetEase(engine::Ease::InExpo);
    }
    if (BattleSceneManager* scene = BattleSceneManager::Existing(); scene && scene->uiCamera)
        CameraControlManager::Ins()->Camera_Shake(scene->uiCamera, 5, 0.1f, 0, 0.9f, 2, 0.02f, false);
    engine::kit::FadeWidget(engine::kit::Child(gameObject(), "Panel/CharacterPanel/MVP/MVP_icon/MVP_w"), 0,
                            0.3f);
    if (exp)
        co_await engine::DOScale(exp->transform(), engine::Vector3{1, 1, 1}, 0.5f);

    // Started and not awaited, so the player's bar and the unit slots fill at the same time. The
    // wait on levelUpPending below is what brings the two back together.
    StartCoroutine("Co_PlayerExp", Co_PlayerExp());
    engine::kit::SetLabel(goRewardPanel_, "Title/Label", "");
    // Emptied before the unit slots start, so that OpenConfirmButton later opens only the stories
    // added from here on.
    refCharacterStoryList.clear();
    // Slots without a unit are initialised too, with an empty value. The last argument rises by
    // 0.05 from slot to slot, from 0 to 0.15.
    for (size_t i = 0; i < slots_.size() && i < 4; ++i)
        slots_[i]->Init(deckUnits[i], unitExpGained, static_cast<int>(i) == mvpIndex,
                        static_cast<float>(i) * 0.05f);
    if (auto* grid = engine::kit::Widget<engine::UIGrid>(gameObject(), "Panel/CharacterPanel/EXP/UnitSlot"))
        grid->Reposition();

    // Holds back the rewards only when a level-up is due, so that their popup does not cover the
    // rank-up effect. Without one the wait ends at once and the rewards follow a second later,
    // even if the bar is still counting.
    engine::WaitWhile pending([this] { return levelUpPending; });
    co_await pending;
    co_await engine::WaitForSeconds{1.0f};
    StartCoroutine("Co_Reward", Co_Reward());
    // Only the manager's area is dropped. The buttons of this screen work from resultArea, which
    // still holds the area played.
    if (BeforeScene() == "StoryBookScene")
        data->battleArea.reset();
}

// The real-time waits and the tweens marked SetUpdate(true) do not follow the game's time scale,
// so their pace stays the same if the battle's speed is still in force. Co_Victory and
// Co_StarSlots run inside this routine's waits, which must therefore be long enough for both.
engine::Routine BattleResultCtr::Co_GetStar() {
    engine::GameObject* logo = engine::kit::Child(goGetStarPanel_, "Logo");
    // Shrunk before the panel is shown; otherwise the halos would appear at full size for a moment
    // and then grow again.
    for (const char* halo : {"Halo1", "Halo2"})
        if (engine::GameObject* h = engine::kit::Child(logo, halo))
            h->transform()->SetLocalScale({0, 0, 0});
    engine::kit::Show(goGetStarPanel_, true);
    if (logo) {
        // The logo starts 1.1 larger on each axis than its resting scale, so a logo at scale 1
        // falls from 2.1 to 1 in 0.2 seconds.
        const engine::Vector3 rest = logo->transform()->localScale();
        logo->transform()->SetLocalScale(rest + engine::Vector3{1.1f, 1.1f, 1.1f});
        if (auto t = engine::kit::FadeWidget(engine::kit::Child(logo, "LogoWhite"), 0, 0.8f))
            t->SetUpdate(true);
        engine::kit::SetWidgetAlpha(engine::kit::Child(logo, "Flash"), 1);
        if (auto t = engine::kit::FadeWidget(engine::kit::Child(logo, "Flash"), 0, 0.3f))
            t->SetUpdate(true);
        co_await engine::DOScale(logo->transform(), rest, 0.2f);
        for (const char* halo : {"Halo1", "Halo2"})
            if (engine::GameObject* h = engine::kit::Child(logo, halo))
                engine::DOScale(h->transform(), 1.0f, 0.5f)->SetUpdate(true);
    }
    StartCoroutine(Co_Victory());
    PlayParticles(engine::kit::Child(logo, "Explo"));
    co_await engine::WaitForSecondsRealtime{1.0f};  // the white logo fades out
    StartCoroutine(Co_StarSlots());
    // Leaves room for the stars before the panel is hidden. With three stars the slots take 0.1
    // seconds, the third star starts 0.4 later and fills 0.14 after that, about 0.64 in all.
    co_await engine::WaitForSecondsRealtime{2.0f};
    engine::kit::Show(goGetStarPanel_, false);
}

engine::Routine BattleResultCtr::Co_Victory() {
    engine::GameObject* white = engine::kit::Child(goGetStarPanel_, "Victory/VictoryWhite");
    engine::GameObject* animation = engine::kit::Child(goGetStarPanel_, "Victory/VictoryAnimation");
    // The white title shrinks from double size to its resting scale and then vanishes as the
    // animated title takes its place.
    if (white) {
        engine::kit::SetWidgetAlpha(white, 1);
        const engine::Vector3 rest = white->transform()->localScale();
        white->transform()->SetLocalScale(rest * 2.0f);
        co_await engine::DOScale(white->transform(), rest, 0.3f)->SetUpdate(true);
        engine::kit::SetWidgetAlpha(white, 0);
    }
    engine::kit::Show(animation, true);
    // The title's frames play once; the still title takes over when they stop.
    if (auto* frames = animation ? animation->GetComponent<engine::UISpriteAnimation>() : nullptr) {
        // The frame list is rebuilt and rewound, so that the animation begins with its first
        // frame.
        frames->RebuildSpriteList();
        frames->ResetToBeginning();
        // The wait holds a Ref and tests it each time, because the animation may be destroyed
        // while the routine is suspended; a lost object ends the wait. The frames must come to a
        // stop by themselves: as long as isPlaying stays true, the still title is not shown.
        engine::Ref<engine::UISpriteAnimation> playing(frames);
        engine::WaitWhile stillPlaying([playing] { return playing && playing->isPlaying(); });
        co_await stillPlaying;
    }
    engine::kit::Show(animation, false);
    engine::kit::SetWidgetAlpha(engine::kit::Child(goGetStarPanel_, "Victory/Victory"), 1);
}

// Other area types return at once and leave the slots transparent, as Awake set them.
engine::Routine BattleResultCtr::Co_StarSlots() {
    const AreaType type = resultArea.area_type;
    if (type != AreaType::STORY_NORMAL && type != AreaType::STORY_HARD && type != AreaType::DUNGEON)
        co_return;
    if (starCount == 0) {
        engine::kit::Show(starSlot_, false);
        co_return;
    }
    for (int i = 1; i <= 3; ++i)
        if (auto t = engine::kit::FadeWidget(
                engine::kit::Child(starSlot_, ("Slot" + std::to_string(i)).c_str()), 1, 0.1f))
            t->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime{0.1f};
    // For battles entered from these scenes the slots fade in, but the fill loop does not run, and
    // starsFilled stays as it was.
    const std::string before = BeforeScene();
    if (before == "MainScene" || before == "DungeonScene" || before == "StoryBookScene")
        co_return;
    // Fills from the left and stops at three even if starCount is larger. The step of 0.2 seconds
    // is longer than the 0.14 that Co_FillStar waits, so one star is lit before the next begins.
    for (int i = 0; i < starCount && i < 3; ++i) {
        engine::GameObject* slot = engine::kit::Child(starSlot_, ("Slot" + std::to_string(i + 1)).c_str());
        PlaySfx(922042);
        StartCoroutine(Co_FillStar(slot));
        co_await engine::WaitForSecondsRealtime{0.2f};
    }
}

engine::Routine BattleResultCtr::Co_FillStar(engine::GameObject* slot) {
    if (!slot)
        co_return;
    // The slot may be destroyed during the wait, which would leave the raw pointer dangling. The
    // Ref is tested afterwards and the routine gives up if the slot is gone.
    engine::Ref<engine::GameObject> held(slot);
    PlayParticles(engine::kit::Child(slot, "StarEffect"));
    co_await engine::WaitForSecondsRealtime{0.14f};
    if (!held)
        co_return;
    // The first child of a slot is the lit star, so its place in the template matters. The count
    // is raised after the star has been lit.
    if (slot->transform()->childCount() > 0)
        slot->transform()->GetChild(0)->gameObject()->SetActive(true);
    PlayParticles(engine::kit::Child(slot, "Explo"));
    ++starsFilled;
}

// Shows the unit as an animated figure if both its skeleton data and the animation component are
// there, and as a card picture otherwise. Whichever is used is stored in mvpPicture_, which
// Co_ShowResult slides in, so the rest of the screen need not know which one it is.
void BattleResultCtr::ShowMvpUnit(const p_unit& unit) {
    engine::kit::SetLabel(gameObject(), "Panel/CharacterPanel/MVP/Label", unit.name);
    engine::GameObject* card = engine::kit::Child(gameObject(), "Panel/CharacterPanel/CharacterSprite");
    engine::GameObject* figure = engine::kit::Child(gameObject(), "Panel/CharacterPanel/Unit_Spine");
    // A linked unit has figure data of its own, named with a suffix: unit 1234 loads "1234", and
    // "1234_L" once link is not 0.
    const std::string name = std::to_string(unit.unit_id) + (unit.link != 0 ? "_L" : "");
    LoadAssetManager* assets = LoadAssetManager::Ins();
    SkeletonDataAssetPtr data = assets ? assets->Unit_Sd_Full(name) : nullptr;
    auto* spine = figure ? figure->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (data && spine) {
        engine::kit::Show(card, false);
        engine::kit::Show(figure, true);
        spine->SetSkeletonData(data->GetSkeletonData());
        // The base animation loops on track 0. The second one runs on track 1 on top of it and is
        // optional, so the skeleton is asked for it first.
        spine->SetAnimation(0, "Idle", true);
        if (spine->FindAnimation("Idle_Idle"))
            spine->SetAnimation(1, "Idle_Idle", true);
        figure->transform()->SetLocalPosition({100, 50, 0});
        figure->transform()->SetLocalScale({1, 1, 1});
        mvpPicture_ = figure;
    } else {
        // No figure: the card picture instead.
        engine::kit::Show(figure, false);
        engine::kit::Show(card, true);
        if (SceneManager* sm = SceneManager::Ins(); sm && card)
            if (auto* sprite = card->GetComponent<engine::UISprite>()) {
                // The card is looked up by origin_id, unlike the figure, which goes by unit_id.
                // Linked units use another atlas as well.
                sm->LoadSpriteCard_L(unit.link != 0 ? 10 : 3, unit.link != 0 ? "Card_L_L" : "Card_L",
                                     std::to_string(unit.origin_id), sprite);
                card->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
                // Transparent until Co_ShowResult fades the picture in together with its slide.
                sprite->SetAlpha(0);
            }
        mvpPicture_ = card;
    }
    // The icon starts hidden with its white overlay opaque. Co_ShowResult fades the icon in while
    // it drops, and then fades the overlay out.
    engine::kit::SetWidgetAlpha(engine::kit::Child(gameObject(), "Panel/CharacterPanel/MVP/MVP_icon"), 0);
    engine::kit::SetWidgetAlpha(engine::kit::Child(gameObject(), "Panel/CharacterPanel/MVP/MVP_icon/MVP_w"),
                                1);
}

// Counts the gain up step by step, drawing the bar and stopping at each level boundary for the
// rank-up effect. shownExp is the total experience and is never reset at a level; only the floor
// and the ceiling move.
engine::Routine BattleResultCtr::Co_PlayerExp() {
    const auto& levels = InitGameManager::Ins()->data_ref_user_data_list;
    UserData* account = Account();
    const int playerLevel = account ? account->player_level : shownLevel;
    int counted = 0;
    for (;;) {
        if (shownLevel >= UserDataManager::USER_MAX_LEVEL) {
            SetPlayerBar(1.0f);
            break;
        }
        // The step depends on whether a level-up is due and on where the bar stands. The loop ends
        // when the count passes the gain, not when it meets it: with a gain of 300 and steps of
        // 10, the step to 310 breaks off before the bar is drawn. That excess is what the minimum
        // after the loop removes.
        int step = battle_result::PlayerExpStep(levelUpPending, PlayerBarValue(), playerExpGained, counted);
        counted += step;
        shownExp += step;
        if (counted > playerExpGained)
            break;
        int span = levelExpCeiling - levelExpFloor;
        SetPlayerBar(span > 0 ? static_cast<float>(shownExp - levelExpFloor) / static_cast<float>(span)
                              : 1.0f);
        if (shownExp < levelExpCeiling) {
            co_await engine::WaitForSeconds{0.01f};
            continue;
        }
        SetPlayerBar(1.0f);
        // From here on a level boundary has been reached. The level is raised first, so the effect
        // is given shownLevel - 1, the level being left: going from 7 to 8 passes 7. Awaiting the
        // effect pauses the count until it has played.
        ++shownLevel;
        ++rankUpsShown;
        PlaySfx(922038);
        if (rankUp_) {
            rankUp_->gameObject()->SetActive(true);
            rankUp_->Init_BattleResult_RankUp(shownLevel - 1);
            co_await rankUp_->Start_Effect();
        }
        engine::kit::SetLabel(rankLabel_, "", std::to_string(shownLevel));
        // With several levels gained the flag stays up until the last: from 7 to 9 it is still
        // true at 8, so the rewards wait for both effects.
        if (shownLevel == playerLevel)
            levelUpPending = false;
        if (shownLevel >= UserDataManager::USER_MAX_LEVEL) {
            SetPlayerBar(1.0f);
            break;
        }
        // The bar is emptied before the next step, which is sized by reading it. Experience beyond
        // the boundary is kept: with 1006 shown and a new level from 1000 to 1600, the bar goes on
        // from 6 / 600.
        SetPlayerBar(0.0f);
        const ref_user_data* floor = battle_result::UserLevelRow(shownLevel, levels);
        const ref_user_data* ceiling = battle_result::UserLevelRow(shownLevel + 1, levels);
        levelExpFloor = floor ? floor->user_experience : levelExpFloor;
        levelExpCeiling = ceiling ? ceiling->user_experience : levelExpFloor;
        co_await engine::WaitForSeconds{0.01f};
    }
    // The step after the last one ends the count; the shown experience is the account's own.
    if (account)
        shownExp = std::min(shownExp, account->player_exp);
    // In a series nobody presses a button, so the filled bar is left standing for a second.
    if (Repeating())
        co_await engine::WaitForSeconds{1.0f};
    // Cleared whatever ended the loop. It can stop before the shown level equals the account's,
    // for instance at the highest level, and Co_ShowResult would then wait for the rewards without
    // end.
    levelUpPending = false;
}

// Moves a tutorial on and then takes one of two ways: without rewards straight to the confirm
// button, with rewards to the popup, whose confirmation leads to OpenConfirmButton.
engine::Routine BattleResultCtr::Co_Reward() {
    co_await engine::NextFrame{};
    BattleDataManager* data = BattleDataManager::Ins();
    rewardList = battle_result::ShownRewards(data->battle_npc_reward_List);
    // An empty list also counts as nothing, since all_of is true for an empty range. So does a
    // list whose entries all have a count of 0.
    const bool nothing = std::all_of(rewardList.begin(), rewardList.end(),
                                     [](const npc_reward& r) { return r.npc_reward_count == 0; });
    // A guided battle moves the tutorial on whether or not it gave a reward: otherwise a battle
    // without one would send the player round the same guide again.
    if (UserDataManager* u = UserDataManager::Ins(); u && u->isTutorial()) {
        // The steps are numbered without gaps except at 891009, which is followed by 891103. From
        // 891005, for example, the next step is 891006.
        const int from = u->userData ? u->userData->tutorial : 0;
        u->TutorialProgress({.next = from == 891009 ? 891103 : from + 1});
    }
    if (nothing) {
        // Remembered before the wait, because afterwards Repeating() is false in both cases and
        // could no longer tell a stopped series from a single battle.
        const bool series = Repeating();
        if (series)
            RepeatStartCheck();
        // A series that ends here without its next battle (refused, or nothing left to play) leaves
        // the player the way out that a single battle has, and the back key too.
        // Named: GCC 12 destroys the captures of an awaited temporary twice.
        engine::WaitUntil seriesOver([] { return !Repeating(); });
        // For a single battle the condition already holds, so the confirm button appears without
        // delay.
        co_await seriesOver;
        engine::kit::Show(confirmButton_, true);
        resultFinished = true;
        if (!series)
            co_return;
        // The handler is registered under the name that OnClickConfirm takes off again; the two
        // strings must stay the same. It passes null, whereas backKeyAction below passes the
        // confirm button, so that the button is disabled and animated as if it had been pressed.
        BackOn("OnClickConfirm", [](BattleResultCtr* me) { me->OnClickConfirm(nullptr); });
        backKeyEnabled = true;
        backKeyAction = engine::kit::WhileAlive(
            this, [](BattleResultCtr* me) { me->OnClickConfirm(me->confirmButton_); });
        co_return;
    }
    const InitGameManager* tables = InitGameManager::Ins();
    std::vector<RewardItemInfo> items;
    // Equipment is left out of the item list because it is shown piece by piece from
    // battleEquipReward below. Listing it here as well would show it twice.
    for (const npc_reward& r : rewardList) {
        if (!tables->EquipRow(r.npc_reward_id))
            items.emplace_back(r.npc_reward_id, r.npc_reward_count, r.npc_num == 0);
    }
    BackOn("OnClickConfirm", [](BattleResultCtr* me) { me->OnClickConfirm(nullptr); });
    std::vector<RewardEquipPiece> pieces;
    for (const p_equip& e : data->battleEquipReward)
        pieces.push_back({e.equip_uid, 0});
    auto confirm = engine::kit::WhileAlive(
        this, [](BattleResultCtr* me, engine::GameObject* clicked) { me->OpenConfirmButton(clicked); });
    // The screen goes on only through the popup's confirmation. If there is no popup,
    // OpenConfirmButton is called directly, or the result would stop here without buttons.
    if (rewardPopup_) {
        rewardPopup_->gameObject()->SetActive(true);
        rewardPopup_->InitPopup(items, pieces, confirm);
    } else {
        OpenConfirmButton(nullptr);
    }
}

// The step after the rewards: starts the pending story popups, then opens the contents notice, and
// in a series asks for the next battle.
void BattleResultCtr::OpenConfirmButton(engine::GameObject* /*clicked*/) {
    // The popups are started one after another without waiting for any to close. Without a popup
    // manager the list is left as it is.
    if (PopUpManager* p = PopUpManager::Instance())
        while (!refCharacterStoryList.empty()) {
            StartCoroutine(p->CharacterStoryOpenPopupNew(refCharacterStoryList.front()));
            refCharacterStoryList.pop_front();
        }
    // The buttons appear only through OnContentsOpenClosed, so a missing notice has to call it
    // too, reporting that nothing opened.
    if (contentsOpen_)
        contentsOpen_->InitContentsOpen(resultArea,
                                        engine::kit::WhileAlive(this, [](BattleResultCtr* me, bool opened) {
                                            me->OnContentsOpenClosed(opened);
                                        }));
    else
        OnContentsOpenClosed(false);
    // Asked right after the notice has been started, not when it closes, so that a series does not
    // depend on the player closing a page.
    if (Repeating())
        RepeatStartCheck();
}

// The end of the presentation: the back key works again and the continue buttons appear. If
// contents opened, those buttons stay hidden, but the back key still leaves through
// OnClickConfirm.
void BattleResultCtr::OnContentsOpenClosed(bool opened) {
    BackOn("OnClickConfirm", [](BattleResultCtr* me) { me->OnClickConfirm(nullptr); });
    auto& services = BattleResultServices::Ins();
    if (services.playOpenStoryPopup)
        services.playOpenStoryPopup();
    backKeyEnabled = true;
    backKeyAction =
        engine::kit::WhileAlive(this, [](BattleResultCtr* me) { me->OnClickConfirm(me->confirmButton_); });
    engine::kit::Show(goRewardPanel_, false);
    if (!opened)
        ShowContinueButtons();
    engine::PlayerPrefs::SetInt("Character_StoryBook_NewOpen", 1);
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->hooks.quickMoveInitCheckIcon)
        sm->hooks.quickMoveInitCheckIcon();
}

void BattleResultCtr::ShowContinueButtons() {
    UserDataManager* u = UserDataManager::Ins();
    const bool tutorial = u && u->isTutorial() && UserDataManager::TUTORIAL_ENABLE;
    // Which buttons appear depends on the area, the tutorial and the area list. This method only
    // applies the answer.
    battle_result::ContinueButtons b =
        battle_result::ContinueButtonsFor(resultArea, tutorial, InitGameManager::Ins()->data_r_area_list);
    engine::kit::Show(confirmNext_, b.next);
    engine::kit::Show(confirmReStart_, b.restart);
    engine::kit::Show(confirmButton_, b.confirm);
    if (b.reanchored) {
        // The two remaining buttons side by side, through their horizontal anchor offsets.
        auto reanchor = [](engine::GameObject* button, int left, int right) {
            auto* w = button ? button->GetComponent<engine::UIWidget>() : nullptr;
            if (!w)
                return;
            // The offsets mirror each other: 20 to 298 for confirm and -298 to -20 for restart.
            // Where both edges hang on one line, each button is 278 wide with a gap of 40 between
            // them. UpdateAnchors makes the new offsets take effect.
            w->leftAnchor.absolute = left;
            w->rightAnchor.absolute = right;
            w->UpdateAnchors();
        };
        reanchor(confirmButton_, 20, 298);
        reanchor(confirmReStart_, -298, -20);
    }
    resultFinished = true;
}

// Shows the damage dealt and the player's rank in the season. Without a battle scene the damage
// counts as 0, and the cast drops any fraction.
void BattleResultCtr::ShowGuildBossSummary() {
    BattleSceneManager* scene = BattleSceneManager::Existing();
    const int damage = scene ? static_cast<int>(scene->gve_damage) : 0;
    engine::kit::SetLabel(gameObject(), "Panel/GvECompletePanel/labelDamage",
                          engine::FormatNumber(damage, "N0"));
    auto& services = BattleResultServices::Ins();
    std::vector<battle_result::GuildBossAttackRow> rows =
        services.guildBossSeasonRows ? services.guildBossSeasonRows()
                                     : std::vector<battle_result::GuildBossAttackRow>{};
    // The ranking is worked out from the rows at hand plus this battle's damage. The rows are
    // handed back to the service afterwards, so the order of the two calls matters. If the service
    // supplies no rows, the ranking starts from an empty list.
    battle_result::GuildBossRanking ranking =
        battle_result::RankAfterDamage(rows, UserDataManager::CurrentPlayerUid(), damage);
    if (services.setGuildBossSeasonRows)
        services.setGuildBossSeasonRows(rows);
    engine::kit::SetLabel(gameObject(), "Panel/GvECompletePanel/Ranking/Label", ranking.label);
    engine::kit::Show(gveComplete_, true);
    if (BeforeScene() == "StoryBookScene")
        BattleDataManager::Ins()->battleArea.reset();
    resultFinished = true;
}

// ---------------------------------------------------------------------------------------------
// Leaving, next area, restart and repeat
// ---------------------------------------------------------------------------------------------

void BattleResultCtr::OnClickConfirm(engine::GameObject* clicked) {
    // Leaves the result. The back handler, the pressed button and the back key action are switched
    // off before anything is loaded, so that a second press does not start a second scene change.
    // A call from the back handler has no clicked object and skips the steps for the button.
    BackOff("OnClickConfirm");
    if (clicked)
        if (auto* b = clicked->GetComponent<engine::UIButton>())
            b->SetEnabled(false);
    backKeyAction = [] {};
    backKeyEnabled = false;
    PlaySfx(922004);
    if (clicked)
        StartCoroutine(EffectManager::Ins()->ClickButton_NoSound(clicked));
    SceneManager* sm = SceneManager::Ins();
    auto& services = BattleSceneServices::Ins();
    // The order of the tests decides. These two quests go to the explore page whatever their area
    // type is, and the tutorial step counts only if neither the quest nor the area type has a
    // destination of its own. All else returns to the scene the battle was entered from.
    if (resultArea.quest_id == 352101 || resultArea.quest_id == 352102) {
        StartCoroutine(Co_Goto_Explore_Scene());
    } else if (resultArea.area_type == AreaType::HIDDEN_SPACE) {
        StartCoroutine(Co_Goto_Dungeon_Page());
    } else if (resultArea.area_type == AreaType::DUNGEON) {
        if (sm)
            sm->LoadScene("RealDungeonScene", [] {
                if (BattleSceneServices::Ins().enterRealDungeon)
                    BattleSceneServices::Ins().enterRealDungeon();
            });
    } else if (Tutorial() == 891005) {
        BattleResultContentsOpenCtr::MoveScene(891005);
    } else {
        if (services.setLastPlayedMainStoryArea)
            services.setLastPlayedMainStoryArea(resultArea);
        if (sm)
            sm->LoadScene(sm->s_beforeScene);
    }
}

// The server's time refreshed behind the dimmed wait indicator, before a page that counts plays.
static engine::Routine RefreshServerTime(SceneManager* sm) {
    // The manager must not be null here; both callers test it first.
    sm->WaitSpr_On_Off(true, true);
    co_await sm->Get_ServerTime();
    sm->WaitSpr_On_Off(false, false);
}

engine::Routine BattleResultCtr::Co_Goto_Explore_Scene() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        co_return;
    co_await RefreshServerTime(sm);
    if (auto& daily = BattleResultServices::Ins().getDailyComplete)
        co_await daily();
    // Copied out of resultArea because the action runs after the scene has loaded, when this
    // component may no longer exist. The lambda therefore captures the number and not the object.
    const int quest = resultArea.quest_id;
    sceneLoadedAction = [quest] {
        if (BattleSceneServices::Ins().openExplorePage)
            BattleSceneServices::Ins().openExplorePage(quest);
    };
    sm->LoadScene(sm->s_beforeScene, sceneLoadedAction);
}

engine::Routine BattleResultCtr::Co_Goto_Dungeon_Page() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        co_return;
    co_await RefreshServerTime(sm);
    const int quest = resultArea.quest_id;
    // Cleared first, so that a quest outside the list below opens DungeonScene without a page and
    // no earlier action is run by mistake.
    sceneLoadedAction = {};
    for (int q : {362101, 362102, 362103, 362201, 362202})
        if (q == quest)
            sceneLoadedAction = [quest] {
                if (BattleSceneServices::Ins().openDungeonPage)
                    BattleSceneServices::Ins().openDungeonPage(quest);
            };
    sm->LoadScene("DungeonScene", sceneLoadedAction);
}

void BattleResultCtr::OnClickNext(engine::GameObject* clicked) {
    if (clicked)
        EffectManager::Ins()->ClickButton2(clicked);
    // The press has had its click effect by now, but on a greyed button it goes no further.
    if (!nextArea)
        return;
    if (auto& set = BattleSceneServices::Ins().setLastPlayedMainStoryArea)
        set(resultArea);
    if (auto& next = BattleResultServices::Ins().clickNextArea)
        next();
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene(sm->s_beforeScene);
}

void BattleResultCtr::OnClickReStart(engine::GameObject* clicked) {
    if (clicked)
        EffectManager::Ins()->ClickButton2(clicked);
    // A value means the restart is refused, and its text is the message shown. The same test runs
    // again in OnClickRetry, because the play facts may have changed while the retry panel was
    // open.
    if (auto refusal =
            battle_result::ButtonRestartRefusal(resultArea, battle_result::CurrentPlayFacts(resultArea))) {
        PopUpManager::MessageOf(refusal->c_str());
        return;
    }
    BackOn("OnClickRetryClose", [](BattleResultCtr* me) { me->OnClickRetryClose(nullptr); });
    engine::kit::Show(retryPanel_, true);
}

void BattleResultCtr::OnClickRetry(engine::GameObject* clicked) {
    if (clicked)
        EffectManager::Ins()->ClickButton2(clicked);
    if (auto refusal =
            battle_result::ButtonRestartRefusal(resultArea, battle_result::CurrentPlayFacts(resultArea))) {
        PopUpManager::MessageOf(refusal->c_str());
        return;
    }
    // The panel is closed without waiting for the routine, which makes a further check of its own
    // and may still refuse.
    StartCoroutine(Co_RestartBattle(resultArea));
    engine::kit::Show(retryPanel_, false);
}

// Serves both the dark area behind the retry buttons and the back key. Taking the handler off
// matters, because OnClickReStart adds it each time the panel is opened.
void BattleResultCtr::OnClickRetryClose(engine::GameObject* clicked) {
    if (clicked)
        EffectManager::Ins()->ClickButton2(clicked);
    BackOff("OnClickRetryClose");
    engine::kit::Show(retryPanel_, false);
}

void BattleResultCtr::OnClickRepeat(engine::GameObject* clicked) {
    if (clicked)
        EffectManager::Ins()->ClickButton2(clicked);
    // A series is already running, so a second one must not be set up on top of it.
    if (Repeating())
        return;
    // The restart happens in the callback and not here: init receives the area and a function that
    // starts the battle when the series settings call it.
    if (repeat_)
        repeat_->init(resultArea, engine::kit::WhileAlive(this, [](BattleResultCtr* me) {
                          me->StartCoroutine(me->Co_RestartBattle(me->resultArea));
                      }));
    BackOff("OnClickRetryClose");
    engine::kit::Show(retryPanel_, false);
}

// Enters the area again with the same deck: checks, asks the server, plays an unseen opening
// dialogue and loads the battle scene. The area is a copy, as the routine is suspended several
// times.
engine::Routine BattleResultCtr::Co_RestartBattle(r_area area) {
    if (auto refusal = battle_result::RoutineRestartRefusal(area, battle_result::CurrentPlayFacts(area))) {
        PopUpManager::MessageOf(refusal->c_str());
        co_return;
    }
    BattleDataManager* data = BattleDataManager::Ins();
    // A battle without a deck, such as the first tutorial battle, is entered with 0 for both deck
    // number and type.
    data->SetBattleInfo(area, resultDeck ? resultDeck->deck_no : 0, resultDeck ? resultDeck->deck_type : 0);
    co_await data->PreviousWork_inBattle();
    if (!data->battleEntered) {
        // The server opened no battle: nothing to restart, and a series stops here.
        data->isRepeat = false;
        co_return;
    }
    // A start_dialogue of 0 means there is none. Without the dialogueSeen hook a dialogue counts
    // as unseen, but if dialogueOn is missing too it cannot be played, and the battle loads
    // directly.
    auto& services = BattleSceneServices::Ins();
    const bool seen =
        area.start_dialogue == 0 || (services.dialogueSeen && services.dialogueSeen(area.start_dialogue));
    if (seen || !services.dialogueOn) {
        StartCoroutine(Co_LoadBattleScene());
        co_return;
    }
    // The flag is shared on the heap because both this routine and the dialogue's callback use it,
    // and either may outlive the other. The Ref serves the same purpose for the component: if it
    // is gone when the dialogue ends, the flag is still set but nothing is loaded.
    auto ended = std::make_shared<bool>(false);
    engine::Ref<BattleResultCtr> self(this);
    services.dialogueOn(area.start_dialogue, [self, ended] {
        *ended = true;
        if (!self)
            return;
        if (SceneManager* sm = SceneManager::Ins())
            sm->WaitSpr_On_Off(true, true);
        self->StartCoroutine(self->Co_LoadBattleScene());
    });
    // Named: GCC 12 destroys the captures of an awaited temporary twice.
    engine::WaitUntil untilEnded([ended] { return *ended; });
    co_await untilEnded;
}

engine::Routine BattleResultCtr::Co_LoadBattleScene() {
    co_await engine::NextFrame{};
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        co_return;
    sm->LoadScene("BattleScene");
    if (sm->topPanel) {
        engine::Transform* top = sm->topPanel->transform();
        // Detaching the child is what lowers childCount and lets the loop end. Destroy alone need
        // not remove the child at once, and the loop would then meet the same one again.
        while (top->childCount() > 0) {
            engine::Transform* child = top->GetChild(0);
            child->SetParent(nullptr);
            engine::Object::Destroy(child->gameObject());
        }
    }
}

void BattleResultCtr::OnClickResultBackground(engine::GameObject* /*clicked*/) {
    // A click beside the buttons leaves the screen only from the guild boss summary or while the
    // template's own reward popup is open; otherwise it is ignored. The popup that Co_Reward shows
    // is a different object and does not count here.
    const bool gve = gveComplete_ && gveComplete_->activeSelf();
    const bool popup = rewardPopupObject_ && rewardPopupObject_->activeSelf();
    if (!gve && !popup)
        return;
    PlaySfx(922001);
    if (!popup)
        if (engine::GameObject* table = engine::kit::Child(rewardPopupObject_, "Table"))
            for (int i = 0; i < table->transform()->childCount(); ++i)
                table->transform()->GetChild(i)->gameObject()->SetActive(false);
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene(sm->s_beforeScene);
}

void BattleResultCtr::BackKeyAction() {
    // Both conditions are needed: the flag is off during the presentation and after leaving, and
    // calling an empty std::function would throw.
    if (backKeyEnabled && backKeyAction)
        backKeyAction();
}
