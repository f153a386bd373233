/*
 * Checks a unit's two link materials and its affinity, sends the confirmed link request through
 * UnitDataManager and presents the outcome. Init fills the tab from a copy of the unit and serves
 * again as the refresh when a reply was lost. The busy flag in detail_parts goes up at the
 * confirmation; a refusal or an unusable record lowers it in the result routine, and a success
 * leaves that to the result screen's effect routine. The result screen rebuilds the state before
 * the link from the linked unit, so it needs no older record.
 */
#include "units/detail/UnitInfoPageLinkCtr.h"
#include "engine/core/IntRange.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/detail/DetailParts.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/equip/ItemPopupCtr.h"

using engine::GameObject;

const MasterTables& UnitInfoPageLinkCtr::Tables() const {
    return detail_parts::TablesOr(tables);
}

// Null covers both no unit yet and a unit without a row; CanLink refuses on it and Init skips the
// materials.
const r_link* UnitInfoPageLinkCtr::LinkRow() const {
    if (!unit_)
        return nullptr;
    return Tables().LinkOfUnit(unit_->unit_id);
}

int UnitInfoPageLinkCtr::OwnedOf(int item) const {
    const InvenDataManager* inven = InvenDataManager::Ins();
    return inven && item != 0 ? inven->inventroyItemCount(item) : 0;
}

bool UnitInfoPageLinkCtr::CanLink() const {
    const r_link* row = LinkRow();
    const UnitDataManager* units = UnitDataManager::Ins();
    // A unit without a link row cannot be linked.
    if (!row || !units || !unit_ || unit_->link != 0)
        return false;
    // OwnedOf gives 0 for item id 0, so a cost slot with id 0 and count 0 passes as 0 >= 0, while
    // a count of 1 there would fail.
    return OwnedOf(row->cost_1_id) >= row->cost_1_count && OwnedOf(row->cost_2_id) >= row->cost_2_count &&
           units->AffinityLevel(*unit_) > 4;
}

void UnitInfoPageLinkCtr::BindParts() {
    engine::kit::BindClick(engine::kit::Child(gameObject(), "Link/ButtonLink"), this,
                           &UnitInfoPageLinkCtr::OnClickLink);
}

void UnitInfoPageLinkCtr::Init(const p_unit* unit) {
    if (!unit)
        return;
    unit_ = *unit;
    GameObject* root = gameObject();
    Parts();
    const bool linked = unit_->link == 1;
    engine::kit::Show(root, "Linked", linked);
    engine::kit::Show(root, "Link", !linked);
    gameObject()->SetActive(true);
    // A linked unit needs neither costs nor a button, so none of the Link side below is filled.
    if (linked) {
        detail_parts::AppearFromBelow(root, 100, engine::kit::Child(root, "Linked"));
        return;
    }
    if (const r_link* row = LinkRow()) {
        const std::pair<const char*, std::pair<int, int>> materials[] = {
            {"Link/Material/Material1", {row->cost_1_id, row->cost_1_count}},
            {"Link/Material/Material2", {row->cost_2_id, row->cost_2_count}}};
        // Each slot gets its icon, its item popup and its count. Holding 3 of 10 reads
        // "[ff0000]3[ffffff]/10", and from 10 on the first colour is white too.
        for (const auto& [path, cost] : materials) {
            const int owned = OwnedOf(cost.first);
            engine::kit::SetSprite(root, std::string(path) + "/Sprite", std::to_string(cost.first));
            ItemPopupCtr::Give(engine::kit::Child(root, path), Tables().RefMainInventoryItem, cost.first);
            engine::kit::SetLabel(root, std::string(path) + "/Count/Label",
                                  std::string(owned < cost.second ? "[ff0000]" : "[ffffff]") +
                                      engine::FormatNumber(owned, "N0") + "[ffffff]/" +
                                      engine::FormatNumber(cost.second, "N0"));
        }
    }
    const UnitDataManager* units = UnitDataManager::Ins();
    if (auto* label = engine::kit::LabelAt(root, "Link/LabelEaplxin")) {
        // The same threshold as in CanLink, so a red label tells the player that affinity is what
        // holds the link back, even when both materials suffice.
        const bool enough = units && units->AffinityLevel(*unit_) > 4;
        label->SetColor(enough ? engine::Color(1, 1, 1, 1)
                               : engine::Color(234 / 255.0f, 63 / 255.0f, 63 / 255.0f, 1));
    }
    detail_parts::SetButtonLook(engine::kit::Child(root, "Link/ButtonLink"), CanLink());
    // Hidden on each filling of this side, because LinkResultRoutine shows it when an answer
    // arrives.
    engine::kit::Show(root, "Link/LockSprite", false);
    detail_parts::AppearFromBelow(root, 100, engine::kit::Child(root, "Link"));
}

// The busy check keeps the question from opening while another request is out.
void UnitInfoPageLinkCtr::OnClickLink(GameObject* clicked) {
    if (detail_parts::Busy() || !CanLink())
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    detail_parts::ClickEffect(clicked);
    detail_parts::AskYesNo("CARDINVEN_LINK_CONFIRM", this, &UnitInfoPageLinkCtr::ConfirmLink);
}

// The question may have stayed open for a while, so the costs, the affinity and the busy flag are
// tested again before anything is sent.
void UnitInfoPageLinkCtr::ConfirmLink() {
    UnitDataManager* units = UnitDataManager::Ins();
    // One request at a time.
    if (!unit_ || !units || detail_parts::Busy() || !CanLink())
        return;
    // Set ahead of the coroutine, so that a repeated Yes finds the flag already up.
    detail_parts::SetBusy(true);
    const int uid = unit_->unit_uid;
    units->StartCoroutine(detail_parts::AnswerOrFree<UnitInfoPageLinkCtr>(
        [units, uid](std::function<void(int)> answer) {
            return units->UnitLinkExcute(uid, std::move(answer));
        },
        this, &UnitInfoPageLinkCtr::OnLinkResult, &UnitInfoPageLinkCtr::ShowHeldUnit));
}

void UnitInfoPageLinkCtr::ShowHeldUnit() {
    const p_unit* held = detail_parts::HeldRecord(unit_);
    if (!held)
        return;
    // Copied out of the held records first, so that Init and the page update both work on the same
    // state even if those records change in between.
    const p_unit fresh = *held;
    Init(&fresh);
    if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins()) {
        if (GameObject* page = scene->unitInfoPageCtr()) {
            if (auto* info = page->GetComponent<UnitInfoPageCtr>())
                info->UnitInfoUpdate(fresh);
        }
    }
}

void UnitInfoPageLinkCtr::OnLinkResult(int code) {
    StartCoroutine(LinkResultRoutine(code));
}

engine::Routine UnitInfoPageLinkCtr::LinkResultRoutine(int code) {
    engine::kit::Show(gameObject(), "Link/LockSprite", true);
    // Only code 1 is a success; a refusal or a code nobody knows shows as the failure it is.
    if (code != 1) {
        // The sign is dropped to form the key, so -3 gives CARDINVEN_LINK_ERROR_3; 0, -5 or 2 fall
        // outside the range and give POPUP_ERROR.
        const std::string key = code >= -4 && code <= -1 ? "CARDINVEN_LINK_ERROR_" + std::to_string(-code)
                                                         : std::string("POPUP_ERROR");
        if (SceneManager* sm = SceneManager::Ins())
            sm->WaitSpr_On_Off(false, false);
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText(key));
        detail_parts::SetBusy(false);
        co_return;
    }
    // The hook may be unset, and calling an empty std::function would throw.
    if (const auto& top = CardInvenServices::Ins().updateTopInfo)
        top();
    if (UnitDataManager* units = UnitDataManager::Ins(); units && units->hooks.load_inventory_items)
        co_await units->hooks.load_inventory_items();
    // Read only after the inventory wait, since a pointer taken earlier might no longer be valid.
    const p_unit* fresh = detail_parts::HeldRecord(unit_);
    // Done ahead of the checks below, so the button looks disabled whether or not a result screen
    // follows.
    detail_parts::SetButtonLook(engine::kit::Child(gameObject(), "Link/ButtonLink"), false);
    UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene();
    // A record that came back unlinked shows no result screen, and the page must not stay busy.
    if (!fresh || fresh->link <= 0 || !page) {
        detail_parts::SetBusy(false);
        co_return;
    }
    // From here the busy flag stays up until LinkEffectRoutine lowers it.
    unit_ = *fresh;
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->WaitSpr_On_Off(false, false);
        // Hidden for the result screen; PF_LinkResult_Ctr::CloseResult brings it back.
        if (sm->topInfo_Moonkindle)
            sm->topInfo_Moonkindle->SetActive(false);
    }
    PopUpManager::PlaySound(922019);
    page->LinkResultOn(*unit_);
}

// ---- result screen ------------------------------------------------------------------------------------

StatType PF_LinkResult_Ctr::statUnit(StatType stat) {
    switch (stat) {
        case StatType::ATTACK_P:
            return StatType::ATTACK;
        case StatType::DEFENCE_P:
            return StatType::DEFENCE;
        case StatType::HP_P:
            return StatType::HP;
        default:
            return stat;
    }
}

void PF_LinkResult_Ctr::SetUnitInfo(const p_unit& unit) {
    closable_ = false;
    const UnitDataManager* units = UnitDataManager::Ins();
    const r_link* row = detail_parts::TablesOr(tables).LinkOfUnit(unit.unit_id);
    // The unit arrives already linked, so a copy with the link cleared stands in for its earlier
    // state. Both go through the same statValue call, which leaves the link as the only difference
    // between the two figures.
    p_unit before = unit;
    before.link = 0;
    GameObject* root = gameObject();
    constexpr const char* kRows[3] = {"Attack", "Hp", "Defence"};
    // Lines are matched by position, not by kind: the object named "Attack" shows link_stats[0],
    // whichever stat that is, and takes its title from it. A zero stat or a missing row hides the
    // line.
    for (size_t i = 0; i < 3; ++i) {
        const std::string path = std::string("Bottom/Info/Stat/Grid/") + kRows[i];
        const StatType stat = row ? row->link_stats[i] : StatType{};
        const bool shown = row && static_cast<int>(stat) != 0;
        engine::kit::Show(root, path, shown);
        if (!shown || !units)
            continue;
        engine::kit::SetLabel(root, path + "/TitleLabel",
                              TextTranslator::GetStatName(static_cast<int>(stat)));
        // The title keeps the stat from the row, while the figures use its flat counterpart: for
        // ATTACK_P they show the whole attack value before and after.
        const int now = engine::SaturatedInt(units->statValue(before, statUnit(stat), true));
        const int linked = engine::SaturatedInt(units->statValue(unit, statUnit(stat), true));
        engine::kit::SetLabel(root, path + "/Label", engine::FormatNumber(now, "N0"));
        engine::kit::SetLabel(root, path + "/Label2", engine::FormatNumber(linked, "N0"));
    }
    engine::kit::SetLabel(root, "Bottom/Info/Name", unit.name);
    root->SetActive(true);
    // The back key and the tap handler of an earlier showing are both removed, so neither acts
    // while the effect plays.
    BackOff("CloseResult");
    engine::kit::OnClick(root, nullptr);
    StartCoroutine(LinkEffectRoutine(unit));
}

// Takes the unit by value because the coroutine goes on after the caller has returned, when a
// reference could be dangling.
engine::Routine PF_LinkResult_Ctr::LinkEffectRoutine(p_unit unit) {
    // The ring, the lights and the flash take about five seconds; the header changes at the flash.
    co_await engine::WaitForSeconds{3.3f};
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
        page->UnitInfoUpdate(unit);
    // Together with the first wait, the screen is closable after 5.4 seconds; the busy flag falls
    // at the same point.
    co_await engine::WaitForSeconds{2.1f};
    detail_parts::SetBusy(false);
    BackOn("CloseResult", [](PF_LinkResult_Ctr* me, GameObject*) { me->CloseResult(nullptr); });
    engine::kit::BindClick(gameObject(), this, &PF_LinkResult_Ctr::CloseResult);
    closable_ = true;
}

// Reached by tap or back key, and ignored until the effect has ended. Lowering closable_ keeps a
// repeated tap from calling LinkResultOff twice.
void PF_LinkResult_Ctr::CloseResult(GameObject*) {
    SceneManager* sm = SceneManager::Ins();
    if (!closable_ || (sm && sm->isBackButtonNotAble))
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (sm) {
        if (sm->topInfo_Moonkindle)
            sm->topInfo_Moonkindle->SetActive(true);
        BackOff("CloseResult");
    }
    closable_ = false;
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
        page->LinkResultOff();
    gameObject()->SetActive(false);
}
