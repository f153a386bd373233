/*
 * Presents a finished character draw and lets the player repeat it. GachaResult stores the drawn
 * units and starts two coroutines: one deals the units to the cards and finds the best rarity, the
 * other plays the orb effect coloured by that rarity. When the effect ends, ClickNext pages
 * through results by pageIndex, and after the last page a single draw closes while a larger one
 * shows its card row. A redraw goes through GachaDataManager::CGacha, and its completion enters
 * GachaResult again, so that method has to reset what the draw before left behind. The back key is
 * blocked during the effect and closes the screen afterwards.
 */
#include "features/shop/GachaResultCtr.h"

#include <algorithm>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/presentation/CameraControlManager.h"
#include "boot/Common.h"
#include "data/DialogueNickname.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"
#include "features/shop/GachaCtr.h"
#include "features/shop/GachaDataManager.h"
#include "features/shop/ProduceScene_Manager.h"
#include "units/detail/PF_UnitInfoResultCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using engine::kit::WhileAlive;

namespace {

// The step after GachaDataManager::kTutorialDraw (891002 + 1), to which CGacha moves the tutorial
// once a draw has come back.
constexpr int kGachaTutorialNext = 891003;
constexpr const char* kSkip = "PF_UnitInfo_Result/UI/buttonSkip";
constexpr const char* kNext = "PF_UnitInfo_Result/UI/buttonNext";
constexpr const char* kBack = "UIPanel/ButtonRoot/buttonBack";
constexpr const char* kReBuy = "UIPanel/ButtonRoot/buttonReBuy";

const UserData* Player() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? &*users->userData : nullptr;
}

GachaCtr* Screen() {
    ProduceScene_Manager* overlay = ProduceScene_Manager::Ins();
    return overlay ? overlay->gachaCtr.get() : nullptr;
}

}  // namespace

namespace gacha_result {

std::string EscapeMarkup(std::string_view text) {
    return DialogueSafeNickname(text);
}

// nextPage is the index of the first unit not shown yet; a negative one counts as 0, and one past
// the end gives an empty list. With four results, new ones at 0 and 2 and nextPage 1, only the
// unit at 2 is returned.
std::vector<cgacha_result> UnseenNewUnits(const std::vector<cgacha_result>& results, int nextPage) {
    std::vector<cgacha_result> unseen;
    for (size_t i = static_cast<size_t>(std::max(nextPage, 0)); i < results.size(); ++i)
        if (results[i].is_new == 1)
            unseen.push_back(results[i]);
    return unseen;
}

}  // namespace gacha_result

void GachaResultCtr::Awake() {
    GameObject* root = gameObject();
    // The buttons are parts of this object and go with it, so their taps may name it directly.
    BindClick(root, kBack, this, &GachaResultCtr::OnClickClose);
    BindClick(root, kReBuy, this, &GachaResultCtr::ClickBuy);
    BindClick(root, "PF_UnitInfo_Result/Texture", this, &GachaResultCtr::ClickNext);
    BindClick(root, kNext, this, &GachaResultCtr::ClickNext);
    BindClick(root, kSkip, this, &GachaResultCtr::ClickSkip);
    BindClick(root, "ReGachaPopup/CommonPopUp/yes_button", this, &GachaResultCtr::ClickRegachaYes);
    BindClick(root, "ReGachaPopup/BGsprite", this,
              [](GachaResultCtr* me, GameObject* tapped) { me->CloseRegachaPopup(tapped, true); });
    Show(root, "ReGachaPopup", false);
    // Parked to the side and switched off until GachaResult moves it back to the origin.
    transform()->SetLocalPosition({1500, 0, 0});
    root->SetActive(false);
}

// Its back-key entries go with it: the list keys them by owner, and a later screen may take its place.
void GachaResultCtr::OnDestroy() {
    if (engine::Singleton<SceneManager>::Existing())
        for (const char* name : {"BlockBackKey", "OnClickClose", "CloseRegachaPopup"})
            BackOff(name);
}

// Runs for the first draw and again for each redraw on the same object, so paging, rarity, buttons
// and card rows are set back before the coroutines start. The gacha is kept as a copy for the
// buy-again button.
void GachaResultCtr::GachaResult(const std::vector<cgacha_result>& drawn, const r_cgacha& gacha, bool) {
    GameObject* root = gameObject();
    GameObject* parent = root->transform()->parent() ? root->transform()->parent()->gameObject() : nullptr;
    Show(parent, "Gacha", false);
    SceneManager* sm = SceneManager::Ins();
    // An empty action swallows the back key while the effect plays; EndDrawEffect takes it off and
    // puts the closing action in its place.
    if (sm)
        sm->AddBackAction({this, "BlockBackKey", [](GameObject*) {}});
    pageIndex = 0;
    bestRarity = 0;
    shown_.clear();
    root->SetActive(true);
    PopUpManager::PlaySound(922019);
    currentGacha = gacha;
    results = drawn;
    // A single unit leaves nothing to skip to.
    Show(root, kSkip, results.size() > 1);
    for (const char* part : {"UIPanel/RewardSingle", "UIPanel/Reward", kBack, kReBuy})
        Show(root, part, false);
    const UserData* player = Player();
    // One notice is posted for each drawn unit with a birth_rare_type of 3 or more; a unit without
    // a master row is passed over.
    for (const cgacha_result& unit : results) {
        const r_unit* row = MasterUnit(unit.unit_id);
        if (!row || row->birth_rare_type <= 2)
            continue;
        std::string notice = TextTranslator::GetText("GACHA_SSR_GET");
        notice = Common::ReplaceFirst(
            std::move(notice), "#1",
            gacha_result::EscapeMarkup(player ? player->player_nickName : std::string()));
        notice = Common::ReplaceFirst(std::move(notice), "#3", row->name.str());
        if (const auto& post = GachaServices::Ins().systemMessage)
            post(1, notice);
    }
    Show(root, "Effect/lines", false);
    Show(root, "UIPanel/CompleteEffect", false);
    SetSprite(root, std::string(kReBuy) + "/Cost/Sprite", "dia");
    SetLabel(root, std::string(kReBuy) + "/Cost/Label", std::to_string(gacha.price));
    // SetupCards fills bestRarity before its first wait, and PlayDrawEffect reads it only after
    // waiting a second, so the colours fit this draw.
    StartCoroutine(SetupCards());
    StartCoroutine(PlayDrawEffect());
    // The quick-move panel and the top bar stay hidden until OnClickClose shows them again.
    if (sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(false);
    if (sm && sm->topInfo_Moonkindle)
        sm->topInfo_Moonkindle->SetActive(false);
    transform()->SetLocalPosition({0, 0, 0});
}

// Gives result i to card i and raises bestRarity to the highest rarity the cards report: 1, 2 and
// 1 give 2. Fewer than two results use the single row, otherwise the large one, and cards without
// a result are switched off.
void GachaResultCtr::InitCards() {
    GameObject* root = gameObject();
    Show(root, "UIPanel", true);
    cards.clear();
    const bool single = results.size() < 2;
    Show(root, "UIPanel/RewardSingle", single);
    Show(root, "UIPanel/Reward", !single);
    GameObject* row = Child(root, single ? "UIPanel/RewardSingle" : "UIPanel/Reward");
    // The true takes in inactive cards too, so those switched off for a smaller draw are found
    // again.
    if (row)
        for (CardFlipCtr* card : row->GetComponentsInChildren<CardFlipCtr>(true))
            cards.emplace_back(card);
    // The cards are parts of this object and go with it.
    auto opened = [this] { CheckAllOpened(); };
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i])
            continue;
        if (i < results.size() && (!single || i == 0)) {
            bestRarity = std::max(bestRarity, cards[i]->InitItem(results[i], opened));
        } else {
            cards[i]->gameObject()->SetActive(false);
        }
    }
}

// Leaves the cards active for one frame and then hides their panel until ShowCardRow.
engine::Routine GachaResultCtr::SetupCards() {
    InitCards();
    co_await engine::NextFrame{};
    GameObject* root = gameObject();
    // Both buttons lie under UIPanel, which is hidden two lines on, so they come into view only
    // together with the panel.
    Show(root, kBack, true);
    Show(root, kReBuy, true);
    Show(root, "UIPanel", false);
    Show(root, "Texture", false);
}

// Hands the screen from the effect to the player: the first unit's page opens, and the back key
// changes from blocked to closing.
void GachaResultCtr::EndDrawEffect() {
    ClickNext(nullptr);
    BackOff("BlockBackKey");
    BackOn("OnClickClose", &GachaResultCtr::OnClickClose);
    effectRunning_ = false;
}

namespace {

// The top interface camera, which the draw effect zooms and shakes.
engine::Camera* TopCamera() {
    SceneManager* sm = SceneManager::Ins();
    GameObject* go = sm ? sm->CAMERA_TOP_GUI.get() : nullptr;
    return go ? go->GetComponent<engine::Camera>() : nullptr;
}

// Does nothing when the top camera or the camera manager is absent.
void Shake(float magnitude, float seconds) {
    if (engine::Camera* camera = TopCamera())
        if (CameraControlManager* cameras = CameraControlManager::Ins())
            cameras->Camera_Shake(camera, magnitude, seconds, false);
}

}  // namespace

// The orb charges for 1 second, takes its first colour for 1.5 and its last for 1 (rarity 1) or 2
// (rarity 2 and up), so the effect runs about 3.5 or 4.5 seconds before the first page. Rarity 2
// ends in purple, 3 in rainbow.
engine::Routine GachaResultCtr::PlayDrawEffect() {
    effectRunning_ = true;
    engine::TweenPtr zoom;
    if (engine::Camera* camera = TopCamera())
        if (CameraControlManager* cameras = CameraControlManager::Ins())
            zoom = cameras->Camera_Zoom(camera, 4.0f, 0.75f, false);
    GameObject* root = gameObject();
    GameObject* orb = Child(root, "PlayGachaEffect/BG_Spr");
    Show(root, "PF_UnitInfo_Result", false);
    // A redraw plays on the same objects, so the last run's effects are switched off and the orb
    // and cell sprites set back first.
    for (const char* fx : {"NormalEffect", "RareEffect", "SRareEffect", "Action2", "Action3"})
        Show(orb, std::string("Incubate_Effect/") + fx, false);
    Show(orb, "Incubate_Effect/Off", true);
    SetSprite(orb, "Incubate_Spr/Orb", "2_C");
    SetSprite(orb, "Incubate_Spr/Cell", "gacha_cell1");
    Show(orb, true);
    co_await engine::WaitForSeconds{1.0f};
    Shake(3, 1.5f);
    Show(orb, "Incubate_Effect/Action2", true);
    Show(orb, "Incubate_Effect/Off", false);
    // Known only now for certain: the wait above has given InitCards time to set bestRarity.
    const bool rare = bestRarity >= 2;
    Show(orb, rare ? "Incubate_Effect/RareEffect" : "Incubate_Effect/NormalEffect", true);
    if (rare)
        SetSprite(orb, "Incubate_Spr/Orb", "2_C_purple");
    SetSprite(orb, "Incubate_Spr/Cell", rare ? "gacha_cell2_purple" : "gacha_cell2");
    co_await engine::WaitForSeconds{1.5f};
    Shake(15, rare ? 2.0f : 1.0f);
    if (rare) {
        Show(orb, "Incubate_Effect/Action2", false);
        if (bestRarity >= 3) {
            Show(orb, "Incubate_Effect/RareEffect", false);
            Show(orb, "Incubate_Effect/SRareEffect", true);
            SetSprite(orb, "Incubate_Spr/Orb", "2_C_rainbow");
            SetSprite(orb, "Incubate_Spr/Cell", "gacha_cell3_rainbow");
        } else {
            Show(orb, "Incubate_Effect/Action3", true);
            SetSprite(orb, "Incubate_Spr/Cell", "gacha_cell3_purple");
        }
        co_await engine::WaitForSeconds{2.0f};
    } else {
        co_await engine::WaitForSeconds{1.0f};
    }
    co_await engine::NextFrame{};
    // The zoom is stopped before the camera is put at rest, so that it cannot write over the size
    // set there.
    if (zoom)
        zoom->Kill();
    // Looks the camera up at each call, since a wait lies between the two uses and the camera may
    // be gone by then.
    auto rest = [] {
        if (engine::Camera* camera = TopCamera()) {
            camera->orthographicSize = 1;
            camera->transform()->SetLocalPosition({0, 0, 0});
        }
    };
    rest();
    Show(orb, false);
    EndDrawEffect();
    // A shake's last frame takes its offset back from where it finds the camera: at rest once more.
    co_await engine::WaitForSeconds{0.3f};
    // If another draw effect has begun within these 0.3 seconds the flag is true again, and
    // resting the camera would undo that effect's zoom.
    if (!effectRunning_)
        rest();
}

void GachaResultCtr::ShowCardRow() {
    GameObject* root = gameObject();
    Show(root, "PF_UnitInfo_Result", false);
    Show(root, "UIPanel", true);
    Show(root, "Texture", true);
    for (size_t i = 0; i < cards.size(); ++i) {
        // InitCards switched off the cards without a result; they stay out of the row.
        if (!cards[i] || !cards[i]->gameObject()->activeSelf())
            continue;
        cards[i]->SetHidePiece();
        // The cards come in one after another, 0.05 seconds apart: the first at 0, the tenth at
        // 0.45.
        cards[i]->AppearPiece(static_cast<float>(i) * 0.05f);
    }
}

// Shows the unit at pageIndex and moves on by one; a call after the last unit leaves the pages. It
// serves the next button, the tap on the picture, the end of the effect and ClickSkip.
void GachaResultCtr::ClickNext(GameObject*) {
    GameObject* root = gameObject();
    // Asks whether another unit follows the one about to be shown: of three, pages 0 and 1 offer
    // the next and page 2 offers to close.
    const bool more = static_cast<size_t>(pageIndex + 1) < results.size();
    SetLabel(root, std::string(kNext) + "/Label",
             TextTranslator::GetText(more ? "NEXT_OPEN" : "COMMON_CLOSE"));
    if (static_cast<size_t>(pageIndex) >= results.size()) {
        // Counts cards, not results: ClickSkip may have cut results down to one new unit of a
        // ten-draw, which must still end in the card row.
        if (cards.size() == 1) {
            OnClickClose(nullptr);
            const UserData* player = Player();
            if (player && player->tutorial == kGachaTutorialNext)
                if (csLoadMainPage* page = csLoadMainPage::Ins())
                    page->TutorialType();
        } else {
            ShowCardRow();
        }
        return;
    }
    const cgacha_result unit = results[static_cast<size_t>(pageIndex)];
    Show(root, "PF_UnitInfo_Result", true);
    // A unit without a master row fills no page and opens no story, but still uses up its turn, so
    // paging cannot get stuck on it.
    if (const r_unit* row = MasterUnit(unit.unit_id)) {
        if (auto* page = engine::kit::Widget<PF_UnitInfoResultCtr>(root, "PF_UnitInfo_Result"))
            page->UnitInfoShow(*row, unit.is_new, false, {});
        if (unit.is_new == 1) {
            const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
            // Searched in the holder's own table: the story found is copied into the popup after the loop.
            static const std::vector<r_character_story> kNone;
            // Both arms name existing vectors, so the reference binds to one of them; a temporary
            // in the second arm would make this a copy of the table.
            const std::vector<r_character_story>& stories = holder ? holder->data_r_character_story : kNone;
            const r_character_story* first = nullptr;
            // Finds the unit's story with the lowest unit_story_id, whatever the table's order: of
            // 12, 11 and 13 it takes 11.
            for (const r_character_story& story : stories)
                if (story.unit_id == row->unit_id && (!first || story.unit_story_id < first->unit_story_id))
                    first = &story;
            if (first)
                if (PopUpManager* pm = PopUpManager::Instance())
                    pm->StartCoroutine(pm->CharacterStoryOpenPopupNew(*first));
        }
    }
    shown_.push_back(unit.unit_id);
    // Moved on only after the page is up, so pageIndex names the first unit not shown, which is
    // what ClickSkip passes on.
    ++pageIndex;
}

void GachaResultCtr::ClickSkip(GameObject*) {
    // Every new unit not shown yet is reviewed, the next one among them.
    newUnits = gacha_result::UnseenNewUnits(results, pageIndex);
    // The unseen new units replace results and paging starts over on them. If unit 0 of ten has
    // been shown and 0, 4 and 7 are new, 4 opens at once and 7 follows. The cards still hold the
    // whole draw, and the skip button goes, as only units worth a look remain.
    if (!newUnits.empty()) {
        pageIndex = 0;
        results = newUnits;
        Show(gameObject(), kSkip, false);
        ClickNext(nullptr);
        return;
    }
    // With no new unit left the remaining pages are passed over.
    ShowCardRow();
}

// Undoes what GachaResult did to the surroundings: bars and the gacha screen return, and both the
// back key and the top bar's back button lead to the overlay's SceneMove again. The object is only
// hidden, ready for the next draw.
void GachaResultCtr::OnClickClose(GameObject*) {
    SceneManager* sm = SceneManager::Ins();
    if (sm) {
        BackOff("OnClickClose");
        if (sm->quickMoveSetPanel)
            sm->quickMoveSetPanel->SetActive(true);
        if (sm->topInfo_Moonkindle)
            sm->topInfo_Moonkindle->SetActive(true);
        if (ProduceScene_Manager* overlay = ProduceScene_Manager::Ins())
            overlay->BackOn("SceneMove", &ProduceScene_Manager::SceneMove);
    }
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->SetBackButtonAction([] {
            // The overlay is looked up when the button is pressed, not held by the action, which
            // may outlast it.
            if (ProduceScene_Manager* m = ProduceScene_Manager::Ins())
                m->SceneMove(nullptr);
        });
    GameObject* root = gameObject();
    root->SetActive(false);
    GameObject* parent = root->transform()->parent() ? root->transform()->parent()->gameObject() : nullptr;
    Show(parent, "Gacha", true);
}

void GachaResultCtr::ClickBuy(GameObject*) {
    GachaCtr* screen = Screen();
    // isDrawing covers a redraw from here, isGacha a draw sent by the gacha screen; either one
    // blocks another.
    if (isDrawing || (screen && screen->isGacha) || !currentGacha)
        return;
    const r_cgacha gacha = *currentGacha;
    PopUpManager* pm = PopUpManager::Instance();
    // Has to come before CanPay, which also refuses a used daily draw and would send the player to
    // the shop over it.
    if (GachaCtr::DailyUsed(gacha))
        return;
    // The draw again pays as its draw does: the daily one with bought diamonds only, a single one
    // with a ticket when diamonds are short.
    if (!GachaCtr::CanPay(gacha)) {
        if (pm)
            pm->Move_Go_Shop_Qustion(gacha.gacha_type == 0 ? 7 : 1);
        return;
    }
    Show(gameObject(), "ReGachaPopup", false);
    // Types 0 and 1 ask through the common yes/no popup; the others use this screen's own popup
    // with price, count and balance.
    if (gacha.gacha_type == 0 || gacha.gacha_type == 1) {
        if (pm)
            pm->PopUp_YesORNo(
                TextTranslator::GetText(gacha.gacha_type == 0 ? "1DAY_1DRAW_EXPLAIN" : "1DRAW_EXPLAIN"),
                WhileAlive(this, [](GachaResultCtr* me, GameObject*) { me->StartRedraw(); }), {});
        return;
    }
    const UserData* player = Player();
    // Both kinds of diamonds count together: 1200 and 300 with a price of 1000 show 1500 before
    // and 500 after. Without player data the balance is 0.
    const int held = player ? player->lon + player->cash_lon : 0;
    std::string message = TextTranslator::GetText("REGACHA_POPUP_TXT");
    message = Common::ReplaceFirst(std::move(message), "#value1", SceneManager::GetCommaNum(gacha.price));
    message = Common::ReplaceFirst(std::move(message), "#value2", std::to_string(gacha.gacha_count));
    GameObject* popup = Child(gameObject(), "ReGachaPopup");
    SetLabel(popup, "CommonPopUp/Txt", message);
    SetLabel(popup, "CommonPopUp/Goods/txt_before", SceneManager::GetCommaNum(held));
    SetLabel(popup, "CommonPopUp/Goods/txt_after", SceneManager::GetCommaNum(held - gacha.price));
    // The back key closes the popup while it is open; CloseRegachaPopup takes this entry off again
    // on each way out.
    BackOn("CloseRegachaPopup",
           [](GachaResultCtr* me, GameObject* tapped) { me->CloseRegachaPopup(tapped, true); });
    Show(popup, true);
}

void GachaResultCtr::ClickRegachaYes(GameObject*) {
    // Closed without its sound, and before the draw starts, so the popup's back entry does not
    // linger under the new result.
    CloseRegachaPopup(nullptr, false);
    StartRedraw();
}

void GachaResultCtr::CloseRegachaPopup(GameObject*, bool withSound) {
    if (withSound)
        PopUpManager::PlaySound(922006);
    BackOff("CloseRegachaPopup");
    Show(gameObject(), "ReGachaPopup", false);
}

void GachaResultCtr::StartRedraw() {
    GachaCtr* screen = Screen();
    // A yes pressed while a draw is on its way starts nothing.
    if (isDrawing || (screen && screen->isGacha))
        return;
    // Set here, before the coroutine is started, so a second press is refused from this moment on.
    isDrawing = true;
    StartCoroutine(Redraw());
}

engine::Routine GachaResultCtr::Redraw() {
    isDrawing = true;
    GachaDataManager* data = GachaDataManager::Ins();
    if (data && currentGacha)
        co_await data->CGacha(currentGacha->gacha_id, RedrawCompletion());
    // Reached after a refusal or a lost reply too, as CGacha returns in those cases as well;
    // otherwise the button would stay dead.
    isDrawing = false;
}

std::function<void(int, const std::vector<cgacha_result>&)> GachaResultCtr::RedrawCompletion() {
    return WhileAlive(this, [](GachaResultCtr* me, int code, const std::vector<cgacha_result>& drawn) {
        me->OnRedrawDone(code, drawn);
    });
}

// A refused draw leaves the old result standing, CGacha having already told the player why. A lost
// reply never gets here.
void GachaResultCtr::OnRedrawDone(int code, const std::vector<cgacha_result>& drawn) {
    if (code != GachaDataManager::kDrawn || !currentGacha)
        return;
    // A copy, because GachaResult writes currentGacha while it reads its argument, and the origin
    // id is needed afterwards.
    const r_cgacha gacha = *currentGacha;
    GachaResult(drawn, gacha, false);
    if (GachaCtr* screen = Screen()) {
        // CGacha has refreshed the player data before this completion, so the gacha screen behind
        // is redrawn with what is left after the draw.
        screen->UserDataUpdate();
        screen->GachaInfoUpdate(gacha.gacha_origin_id);
    }
}

// The callback InitCards hands to each card. Cards switched off for lack of a result do not count,
// and one active card still closed ends the check.
void GachaResultCtr::CheckAllOpened() {
    for (const auto& card : cards)
        if (card && card->gameObject()->activeSelf() && !card->CheckOpen())
            return;
    Show(gameObject(), kBack, true);
    Show(gameObject(), kReBuy, true);
}
