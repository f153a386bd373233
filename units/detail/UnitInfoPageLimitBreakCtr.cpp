/*
 * Weighs the unit's held pieces against the cost of the next rarity and turns a confirmed press
 * into a request that runs on UnitDataManager. The tab works on its own copy of the unit, which is
 * replaced from the held records after an answer. The shared busy flag in detail_parts goes up at
 * the confirmation and stays up through a success until the result screen's stat routine clears
 * it, while the failure paths here clear it themselves. The result screen reads a unit that
 * already has its new rarity and accepts a close only after its panel has opened.
 */
#include "units/detail/UnitInfoPageLimitBreakCtr.h"
#include "engine/core/IntRange.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIProgressBar.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/PF_UnitInfoResultCtr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/equip/ItemPopupCtr.h"

using engine::GameObject;

namespace {

const r_unit_limitbreak* RowOfRare(const MasterTables& t, int rare) {
    return t.LimitBreakOfRare(rare);
}

}  // namespace

const MasterTables& UnitInfoPageLimitBreakCtr::Tables() const {
    return detail_parts::TablesOr(tables);
}

// Zero stands for both no unit and no piece row; Owned and CanLimitBreak test for it before they
// trust a count.
int UnitInfoPageLimitBreakCtr::PieceId() const {
    if (!unit_)
        return 0;
    const r_piece* piece = Tables().PieceOfUnit(unit_->unit_id);
    return piece ? piece->piece_id : 0;
}

int UnitInfoPageLimitBreakCtr::Owned() const {
    const InvenDataManager* inven = InvenDataManager::Ins();
    const int piece = PieceId();
    return inven && piece != 0 ? inven->inventroyItemCount(piece) : 0;
}

// The cost sits in the row of the rarity being reached, not the current one: a unit at rarity 3
// reads need_piece1_count from row 4, and one at rarity 5 returns before the lookup.
std::optional<int> UnitInfoPageLimitBreakCtr::Need() const {
    if (!unit_ || unit_->rare_type >= 5)
        return std::nullopt;
    const r_unit_limitbreak* next = RowOfRare(Tables(), unit_->rare_type + 1);
    if (!next)
        return std::nullopt;
    return next->need_piece1_count;
}

// A missing cost refuses the limit break instead of counting as a cost of zero. The view, the
// click and the confirmation all ask here, so the button look and the request follow the same
// rule.
bool UnitInfoPageLimitBreakCtr::CanLimitBreak() const {
    const std::optional<int> need = Need();
    return need && PieceId() != 0 && Owned() >= *need;
}

void UnitInfoPageLimitBreakCtr::BindParts() {
    engine::kit::BindClick(engine::kit::Child(gameObject(), "LimitBreak/ButtonLimitBreak"), this,
                           &UnitInfoPageLimitBreakCtr::OnClickLimitBreak);
}

void UnitInfoPageLimitBreakCtr::Init(const p_unit* unit) {
    if (!unit)
        return;
    // The copy has to be in place first, because PieceId, Need and Owned all read unit_.
    unit_ = *unit;
    Parts();
    const bool top = unit_->rare_type > 4;
    engine::kit::Show(gameObject(), "LimitBreak", !top);
    engine::kit::Show(gameObject(), "LimitBreaked", top);
    // At the top rarity the LimitBreak branch is hidden, so its icon, popup and counts are not
    // filled.
    if (!top) {
        engine::kit::SetSprite(gameObject(), "LimitBreak/Piece/SpritePiece",
                               std::to_string(PieceId()) + "_F");
        ItemPopupCtr::Give(engine::kit::Child(gameObject(), "LimitBreak/Piece/SpritePiece"),
                           Tables().RefMainInventoryItem, PieceId());
        RefreshView();
    }
    gameObject()->SetActive(true);
    detail_parts::AppearFromBelow(gameObject(), 100);
}

void UnitInfoPageLimitBreakCtr::RefreshView() {
    GameObject* root = gameObject();
    const int owned = Owned();
    const std::optional<int> need = Need();
    auto* bar = engine::kit::Child(root, "LimitBreak/Piece/PieceBar");
    auto* progress = bar ? bar->GetComponent<engine::UIProgressBar>() : nullptr;
    // Without a cost there is nothing to divide by, so the label carries the owned count alone in
    // white and the bar is full.
    if (!need) {
        engine::kit::SetLabel(root, "LimitBreak/Piece/Label", "[FFFFFF]" + engine::FormatNumber(owned, "N0"));
        if (progress)
            progress->SetValue(1);
        return;
    }
    const bool enabled = CanLimitBreak();
    detail_parts::SetButtonLook(engine::kit::Child(root, "LimitBreak/ButtonLimitBreak"), enabled);
    // With 30 pieces of 50 the text is "[FF0000]30[FFFFFF]/50"; from 50 on it opens with [45BEFF]
    // instead.
    engine::kit::SetLabel(root, "LimitBreak/Piece/Label",
                          std::string(enabled ? "[45BEFF]" : "[FF0000]") + engine::FormatNumber(owned, "N0") +
                              "[FFFFFF]/" + engine::FormatNumber(*need, "N0"));
    // The casts keep the fraction, so 30 of 50 gives 0.6 where integer division would give 0. A
    // cost of zero gives an empty bar instead of a division by zero.
    if (progress)
        progress->SetValue(*need > 0 ? static_cast<float>(owned) / static_cast<float>(*need) : 0.0f);
}

void UnitInfoPageLimitBreakCtr::OnClickLimitBreak(GameObject* clicked) {
    if (!CanLimitBreak() || detail_parts::Busy())
        return;
    detail_parts::ClickEffect(clicked);
    detail_parts::AskYesNo("CARDINVEN_LIMITBREAK_CONFIRM", this,
                           &UnitInfoPageLimitBreakCtr::ConfirmLimitBreak);
}

// Everything is checked again here because the pieces, the unit or the busy flag may have changed
// while the question was open.
void UnitInfoPageLimitBreakCtr::ConfirmLimitBreak() {
    UnitDataManager* units = UnitDataManager::Ins();
    // One request at a time.
    if (!unit_ || !units || detail_parts::Busy() || !CanLimitBreak())
        return;
    // Raised before the coroutine starts, so a second Yes is turned away by the check above.
    detail_parts::SetBusy(true);
    PopUpManager::PlaySound(922010);
    // The request captures the id by value and not the tab, so sending it does not depend on unit_
    // staying unchanged.
    const int uid = unit_->unit_uid;
    units->StartCoroutine(detail_parts::AnswerOrFree<UnitInfoPageLimitBreakCtr>(
        [units, uid](std::function<void(int)> answer) {
            return units->UnitLimitBreakExcute(uid, std::move(answer));
        },
        this, &UnitInfoPageLimitBreakCtr::OnLimitBreakResult, &UnitInfoPageLimitBreakCtr::ShowHeldUnit));
}

// Brings the tab and the page up to date without opening a result screen, as no result code is
// known on this path.
void UnitInfoPageLimitBreakCtr::ShowHeldUnit() {
    const p_unit* held = detail_parts::HeldRecord(unit_);
    if (!held)
        return;
    unit_ = *held;
    RefreshView();
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
        page->UnitInfoUpdate(*unit_);
}

// The answer callback is a plain function, while the success path has to wait for the inventory,
// so the work moves into a coroutine.
void UnitInfoPageLimitBreakCtr::OnLimitBreakResult(int code) {
    StartCoroutine(LimitBreakResultRoutine(code));
}

engine::Routine UnitInfoPageLimitBreakCtr::LimitBreakResultRoutine(int code) {
    // Only code 1 is a success; a refusal or a code nobody knows shows as the failure it is.
    if (code != 1) {
        // Code -1 shares its text with the link tab, -2 and -3 have their own, and anything else,
        // such as 0 or -7, falls to POPUP_ERROR.
        const char* key = code == -1   ? "CARDINVEN_LINK_ERROR_1"
                          : code == -2 ? "CARDINVEN_LIMITBREAK_ERROR_2"
                          : code == -3 ? "CARDINVEN_LIMITBREAK_ERROR_3"
                                       : "POPUP_ERROR";
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText(key));
        detail_parts::SetBusy(false);
        co_return;
    }
    // The inventory is loaded before RefreshView, which would otherwise count the pieces as they
    // were before the request.
    if (UnitDataManager* units = UnitDataManager::Ins(); units && units->hooks.load_inventory_items)
        co_await units->hooks.load_inventory_items();
    // Looked up after the wait, so no pointer into the held records is carried across the
    // suspension.
    const p_unit* fresh = detail_parts::HeldRecord(unit_);
    if (!fresh) {
        detail_parts::SetBusy(false);
        co_return;
    }
    unit_ = *fresh;
    RefreshView();
    // With a page the busy flag stays up, and ShowStatPanelRoutine lowers it once the stats are
    // visible. Without one no result screen follows, so it is lowered here.
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene()) {
        page->UnitInfoUpdate(*unit_);
        page->LimitBreakOn(*unit_);
    } else {
        detail_parts::SetBusy(false);
    }
}

// ---- result screen ------------------------------------------------------------------------------------

const MasterTables& PF_LimitBreakResult_Ctr::Tables() const {
    return detail_parts::TablesOr(tables);
}

void PF_LimitBreakResult_Ctr::SetUnitInfo(const p_unit& unit) {
    const UnitDataManager* units = UnitDataManager::Ins();
    // The unit has already been raised, so its old state is one rarity down: a unit now at 4
    // compares row 3 with row 4.
    const r_unit_limitbreak* before = RowOfRare(Tables(), unit.rare_type - 1);
    const r_unit_limitbreak* after = RowOfRare(Tables(), unit.rare_type);
    GameObject* root = gameObject();
    const std::pair<const char*, StatType> stats[] = {
        {"Hp", StatType::HP}, {"Attack", StatType::ATTACK}, {"Defence", StatType::DEFENCE}};
    for (const auto& [name, stat] : stats) {
        const std::string path = std::string("Bottom/Info/Stat/") + name;
        if (!units)
            continue;
        // "now" holds the value at the old rarity and "next" the value at the rarity the unit has
        // reached.
        const int now = engine::SaturatedInt(units->limitbreakStatValue(unit, stat, unit.rare_type - 1));
        const int next = engine::SaturatedInt(units->limitbreakStatValue(unit, stat, unit.rare_type));
        engine::kit::SetLabel(root, path + "/Label", std::to_string(now));
        engine::kit::SetLabel(root, path + "/Label2", std::to_string(next));
    }
    engine::kit::SetLabel(root, "Bottom/Info/Stat/MaxLv/Label", before ? std::to_string(before->maxlv) : "");
    engine::kit::SetLabel(root, "Bottom/Info/Stat/MaxLv/Label2", after ? std::to_string(after->maxlv) : "");
    closable_ = false;
    // The panel is shrunk to nothing so that the figures just written stay unseen until
    // ShowStatPanelRoutine scales it up.
    if (GameObject* stat = engine::kit::Child(root, "Bottom/Info/Stat"))
        stat->transform()->SetLocalScale({0, 0, 0});
    // Drops the handler bound by an earlier showing, so a tap during the effect does nothing.
    engine::kit::OnClick(root, nullptr);
    root->SetActive(true);
    if (GameObject* screen = engine::kit::Child(root, "PF_UnitInfo_Result")) {
        auto* result = screen->GetComponent<PF_UnitInfoResultCtr>();
        if (!result)
            result = screen->AddComponent<PF_UnitInfoResultCtr>();
        // Handed over before LimitBreakEffect starts, so the effect works with the same tables as
        // this screen.
        result->tables = tables;
        screen->SetActive(true);
        result->LimitBreakEffect(unit);
    }
    StartCoroutine(ShowStatPanelRoutine(3.7f));
}

// Keeps the title and beam hidden for the delay, then opens the panel and unlocks closing. With a
// delay of 3.7 the screen can be closed after about 4.0 seconds.
engine::Routine PF_LimitBreakResult_Ctr::ShowStatPanelRoutine(float delay) {
    GameObject* root = gameObject();
    GameObject* title = engine::kit::Child(root, "Bottom/Info/StatTitlePanel/Sprite");
    GameObject* beam = engine::kit::Child(root, "Bottom/Info/StatTitlePanel/beam");
    GameObject* stat = engine::kit::Child(root, "Bottom/Info/Stat");
    if (beam)
        beam->SetActive(false);
    engine::kit::SetAlpha(title, 0);
    co_await engine::WaitForSeconds{delay};
    if (beam && title)
        beam->transform()->SetLocalPosition(title->transform()->localPosition());
    engine::kit::FadeAlpha(title, 1.0f, 0.25f);
    if (beam)
        beam->SetActive(true);
    if (stat) {
        // Ends a tween left on this transform, which would otherwise compete with the new one for
        // the scale.
        engine::DOKill(stat->transform());
        engine::Ref<GameObject> ref(stat);
        // The width opens first in 0.1 seconds, then all axes reach 1 in another 0.2, which
        // together fill the 0.3 second wait below. The Ref covers a panel destroyed between the
        // two tweens.
        engine::DOScaleX(stat->transform(), 1.0f, 0.1f)->OnComplete([ref] {
            if (ref)
                engine::DOScale(ref->transform(), 1.0f, 0.2f);
        });
    }
    co_await engine::WaitForSeconds{0.3f};
    engine::kit::BindClick(gameObject(), this, &PF_LimitBreakResult_Ctr::CloseResult);
    closable_ = true;
    detail_parts::SetBusy(false);
    BackOn("CloseResult", [](PF_LimitBreakResult_Ctr* me, GameObject*) { me->CloseResult(nullptr); });
}

// Shared by the tap and the back key. Clearing closable_ makes a second call do nothing, so
// LimitBreakOff runs once per showing.
void PF_LimitBreakResult_Ctr::CloseResult(GameObject*) {
    SceneManager* sm = SceneManager::Ins();
    if (!closable_ || (sm && sm->isBackButtonNotAble))
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (sm) {
        if (sm->topInfo_Moonkindle)
            sm->topInfo_Moonkindle->SetActive(true);
        BackOff("CloseResult");
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->DestroyVoice();
    closable_ = false;
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
        page->LimitBreakOff();
    gameObject()->SetActive(false);
}
