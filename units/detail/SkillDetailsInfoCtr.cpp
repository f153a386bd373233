/*
 * Drives a popup that explains one skill and lists its levels above 1, with a price and a button
 * on the level that comes next. Both SetSkill forms load the master rows through LoadSkill, fill
 * header and rows, add the back entry and show the popup; a derived sheet does the same for a
 * plain list of items. A level-up runs from OnClickLevelUp through a question to SendSkillLevelUp,
 * and a successful reply calls SetSkill again with the updated unit. All of this reads skill_,
 * levelRow_ and levelList_, so LoadSkill has to come first.
 */
#include "units/detail/SkillDetailsInfoCtr.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "data/TextTranslator.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/SkillInfoTooltipCtr.h"
#include "units/detail/UnitInfoPageSkillCtr.h"

using engine::Color;
using engine::GameObject;

namespace {

// Child paths from the root, used by the popup and the derived sheet alike, so both prefabs need
// these names.
constexpr const char* kInfo = "BackSprite/SkillInfo";
constexpr const char* kEnhance = "BackSprite/SkillEnhance";

void SetHeight(GameObject* go, int height) {
    if (auto* widget = go ? go->GetComponent<engine::UIWidget>() : nullptr)
        widget->SetHeight(height);
}

// A missing object or widget counts as height 0.
int HeightOf(GameObject* go) {
    auto* widget = go ? go->GetComponent<engine::UIWidget>() : nullptr;
    return widget ? widget->height() : 0;
}

bool InScene(const std::string& scene) {
    const SceneManager* sm = SceneManager::Ins();
    return sm && sm->s_currentScene == scene;
}

}  // namespace

const MasterTables& Skill_Details_Info_Ctr::Tables() const {
    return detail_parts::TablesOr(tables);
}

// Looks the parts up and binds the clicks once. close_ doubles as the done mark, and each way in
// calls this first, so none depends on Start having run.
void Skill_Details_Info_Ctr::FindParts() {
    if (close_)
        return;
    GameObject* root = gameObject();
    close_ = engine::kit::Child(root, "buttonClose");
    table_ = engine::kit::Child(root, std::string(kEnhance) + "/ScrollView/Table");
    engine::kit::BindClick(close_.get(), this, &Skill_Details_Info_Ctr::OnClickClose);
    // A tap on the root closes the popup as well, not just the button.
    engine::kit::BindClick(root, this, &Skill_Details_Info_Ctr::OnClickClose);
    engine::kit::BindClick(engine::kit::Child(root, "CompletePopup/BlackBG"), this,
                           &Skill_Details_Info_Ctr::OnClickCompleteBackground);
    if (table_) {
        if (GameObject* row = engine::kit::Child(table_.get(), "PF_Skill_LevelEffect")) {
            // The table's own row is the template of every level row.
            rowTemplate_ = row;
        }
    }
    transform()->SetPosition({0, 0, 0});
}

// skill_, levelRow_ and levelList_ point into the master tables and own nothing, so they hold only
// as long as the tables keep their rows.
void Skill_Details_Info_Ctr::LoadSkill(int skillId, int level) {
    const MasterTables& t = Tables();
    skill_ = t.SkillRow(skillId);
    levelRow_ = skill_texts::LevelRow(t, skillId, level);
    level_ = level;
    levelList_.clear();
    // Level 1 is left out because the list shows what can be gained. With no gaps in the levels,
    // index 0 is level 2 and index i is level i + 2; the completion popup counts on that.
    for (const auto& row : t.data_r_skill_level)
        if (row && row->skill_id == skillId && row->skill_level > 1)
            levelList_.push_back(row.get());
    // The tables needn't be in level order, but the rows are shown by index.
    std::stable_sort(
        levelList_.begin(), levelList_.end(),
        [](const r_skill_level* a, const r_skill_level* b) { return a->skill_level < b->skill_level; });
}

void Skill_Details_Info_Ctr::ReadKnowledge(const std::vector<p_main_inventory_item>& items) {
    for (int k = 0; k < 3; ++k) {
        // An item that isn't in the list counts as 0 instead of keeping the last reading; of
        // several entries with the same id the first wins.
        knowledge_[k] = 0;
        for (const p_main_inventory_item& item : items)
            if (item.item_id == kKnowledgeItems[k]) {
                knowledge_[k] = item.amound;
                break;
            }
    }
}

void Skill_Details_Info_Ctr::ShowKnowledge() {
    GameObject* enhance = engine::kit::Child(gameObject(), kEnhance);
    for (int k = 0; k < 3; ++k)
        engine::kit::SetLabel(enhance, "knowledge_" + std::to_string(k + 1) + "/Label",
                              std::to_string(knowledge_[k]));
}

void Skill_Details_Info_Ctr::SizeForLevels(GameObject* enhance) {
    // Taller for a longer table, and taller again when the knowledge counters show.
    const int n = static_cast<int>(levelList_.size());
    GameObject* knowledge = engine::kit::Child(enhance, "knowledge_1");
    // The counter's own active flag decides. Five rows with counters give a back of 1300 and an
    // enhance part of 549; three rows without them give 1025 and 423.
    const bool counters = knowledge && knowledge->activeSelf();
    SetHeight(engine::kit::Child(gameObject(), "BackSprite"),
              n <= 3 ? (counters ? 1175 : 1025) : (counters ? 1300 : 1175));
    SetHeight(enhance, n <= 3 ? 423 : 549);
    // Copies the height just set, so it has to come after that call.
    SetHeight(engine::kit::Child(enhance, "Lock/Seal"), HeightOf(enhance));
}

void Skill_Details_Info_Ctr::FillHeader(bool withValues) {
    GameObject* info = engine::kit::Child(gameObject(), kInfo);
    // Done even without a skill row, with id 0, so the icon of the previous skill doesn't stay.
    if (GameObject* icon = engine::kit::Child(info, "ActiveSkillSprite")) {
        icon->SetActive(true);
        skill_texts::ShowSkillIcon(icon, skill_ ? skill_->skill_id : 0);
    }
    if (!skill_)
        return;
    engine::kit::SetLabel(info, "SkillName_Label", skill_->skill_name);
    if (!withValues)
        return;
    engine::kit::SetLabel(info, "SkillLevel", "Lv." + std::to_string(level_));
    engine::kit::SetLabel(info, "SkillExplain_Label", Common::GetSkillExplanation(*skill_, level_));
}

// Finds the price of reaching a level, or null when no row fits; the level row then shows no
// price.
const r_skill_exp* Skill_Details_Info_Ctr::CostOf(int levelToReach) const {
    // The owned unit goes before the master unit, and with neither the search runs on 0.
    const int branch = unit_ ? unit_->branch : masterUnit_ ? masterUnit_->branch : 0;
    const int rare = unit_ ? unit_->birth_rare_type : masterUnit_ ? masterUnit_->birth_rare_type : 0;
    // Adds back the level 1 that levelList_ leaves out: four entries mean a skill of five levels,
    // matched against skill_maxLevel 5.
    const int levels = static_cast<int>(levelList_.size()) + 1;
    for (const r_skill_exp& row : Tables().data_r_skill_exp_list)
        if (row.skill_level == levelToReach && row.branch == branch && row.rare == rare &&
            row.skill_maxLevel == levels)
            return &row;
    return nullptr;
}

// Children of the table are reused by index, and a missing one is cloned from the template at the
// end. Ask for indexes in rising order, since one call adds at most one row. Null means no table
// or no template.
GameObject* Skill_Details_Info_Ctr::LevelRowObject(int index) {
    if (!table_)
        return nullptr;
    engine::Transform* t = table_->transform();
    if (index < t->childCount())
        return t->GetChild(index)->gameObject();
    if (!rowTemplate_)
        return nullptr;
    GameObject* row = engine::Instantiate(rowTemplate_.get(), t);
    row->transform()->SetLocalScale({1, 1, 1});
    row->transform()->SetLocalPosition({0, 0, 0});
    return row;
}

void Skill_Details_Info_Ctr::ResetScroll() {
    GameObject* scroll = engine::kit::Child(gameObject(), std::string(kEnhance) + "/ScrollView");
    // ResetPosition comes first, then clip offset and position go to 0, so the list opens at its
    // top; the table is laid out last.
    if (auto* view = scroll ? scroll->GetComponent<engine::UIScrollView>() : nullptr)
        view->ResetPosition();
    if (auto* panel = scroll ? scroll->GetComponent<engine::UIPanel>() : nullptr)
        panel->SetClipOffset({0, 0});
    if (scroll)
        scroll->transform()->SetLocalPosition({0, 0, 0});
    if (auto* grid = table_ ? table_->GetComponent<engine::UITable>() : nullptr)
        grid->Reposition();
}

// Either pointer may be null. With masterUnit the rows show prices only; without it they are
// judged against the current level. openEffect is false when the popup already stands open, as
// after a level-up.
void Skill_Details_Info_Ctr::SetSkill(int skillId, int level, const p_unit* unit, const r_unit* masterUnit,
                                      bool openEffect) {
    FindParts();
    // The rows and texts start at level 1, so 0 is read as 1.
    if (level == 0)
        level = 1;
    LoadSkill(skillId, level);
    // Copies are kept, so the caller's records may go away while the popup is open.
    unit_ = unit ? std::optional<p_unit>(*unit) : std::nullopt;
    masterUnit_ = masterUnit ? std::optional<r_unit>(*masterUnit) : std::nullopt;
    const InvenDataManager* inven = InvenDataManager::Ins();
    ReadKnowledge(inven ? inven->data_p_main_inventory_item_list : std::vector<p_main_inventory_item>{});
    FillHeader(true);
    GameObject* root = gameObject();
    if (skill_)
        engine::kit::SetLabel(engine::kit::Child(root, kInfo), "Sprite/Label",
                              skill_texts::CoolTimeText(*skill_, levelRow_));

    if (GameObject* enhance = engine::kit::Child(root, kEnhance)) {
        ShowKnowledge();
        SizeForLevels(enhance);
        const int n = static_cast<int>(levelList_.size());

        // At level 3 the rows for 2 and 3 read as reached, 4 gets the live button and 5 is greyed.
        // For a master unit the base is 0, so every row lies above it and none is next, because
        // the list starts at 2.
        const int compare = masterUnit ? 0 : level_;
        const bool dictionary = InScene(SceneManager::S_DICTIONARY_SCENE);
        // Counts the rows really written; whatever lies beyond it in the table is hidden further
        // down.
        int filled = 0;
        for (int i = 0; i < n; ++i) {
            // The third passive skill lists its levels 2 and 3 only.
            if (unit_ && skill_ && skill_->skill_id == unit_->passive_skill_id_3 && i > 1)
                break;
            GameObject* row = LevelRowObject(i);
            if (!row)
                break;
            const r_skill_level& lv = *levelList_[i];
            const int L = lv.skill_level;
            engine::kit::SetLabel(row, "LevelLabel", "Lv." + std::to_string(L));
            engine::kit::SetLabel(row, "Label", skill_texts::LevelText(lv));
            GameObject* button = engine::kit::Child(row, "buttonLevelUp");
            if (L > compare) {
                const r_skill_exp* cost = CostOf(L);
                std::string text;
                if (cost) {
                    engine::kit::SetSprite(button, "Sprite1", std::to_string(cost->cost1_id));
                    // Too few items only turn the price red. The button still works, and the
                    // shortage message comes from the reply.
                    const int owned = inven ? inven->inventroyItemCount(cost->cost1_id) : 0;
                    text = std::string(owned < cost->cost1_count ? "[ff6473]" : "[ffffff]") +
                           std::to_string(cost->cost1_count);
                }
                const bool next = L == compare + 1;
                engine::kit::SetLabelColor(
                    row, "LevelLabel",
                    next ? engine::Color::FromBytes(114, 234, 201) : engine::Color::FromBytes(176, 176, 193));
                engine::kit::SetLabelColor(
                    row, "Label",
                    next ? engine::Color::FromBytes(234, 235, 235) : engine::Color::FromBytes(166, 166, 166));
                // Levels further off show their price in grey whether or not the player could pay
                // it.
                if (!next && cost)
                    text = "[4d4e50]" + std::to_string(cost->cost1_count);
                engine::kit::SetSprite(button, "", next ? "levelup_btn2" : "levelup_btn2_b");
                // Rows are reused, so collider and handler are set both ways: after a level-up the
                // row that was next must lose its tap.
                if (auto* collider = button ? button->GetComponent<engine::BoxCollider>() : nullptr)
                    collider->SetEnabled(next);
                if (next)
                    engine::kit::BindClick(button, this, &Skill_Details_Info_Ctr::OnClickLevelUp);
                else if (button)
                    engine::kit::OnClick(button, nullptr);
                if (auto* icon = engine::kit::Child(button, "Sprite1"))
                    if (auto* sprite = icon->GetComponent<engine::UISprite>())
                        sprite->SetColor(next ? Color::white : Color::grey);
                if (auto* count = engine::kit::LabelAt(button, "CountLabel1")) {
                    count->effectStyle =
                        next ? engine::UILabel::Effect::Shadow : engine::UILabel::Effect::None;
                    count->SetText(text);
                }
                // The same row may have stood as reached for another skill, so the mark is taken
                // off explicitly.
                engine::kit::Show(row, "Already", false);
                if (button)
                    button->SetActive(true);
            } else {
                engine::kit::SetLabelColor(row, "LevelLabel", engine::Color::FromBytes(114, 234, 201));
                engine::kit::SetLabelColor(row, "Label", engine::Color::FromBytes(234, 235, 235));
                engine::kit::Show(row, "Already", true);
                if (button)
                    button->SetActive(false);
            }
            // Comes after both branches because it overrides the colours and the button they set.
            if (dictionary) {
                engine::kit::SetLabelColor(row, "LevelLabel", engine::Color::FromBytes(128, 224, 187));
                engine::kit::SetLabelColor(row, "Label", engine::Color::FromBytes(128, 130, 161));
                if (button)
                    button->SetActive(false);
            }
            row->SetActive(true);
            filled = i + 1;
        }
        // The last filled row loses its "Sprite" and the others get it back, since a reused row
        // may have been last before.
        if (unit_)
            for (int i = 0; i < filled; ++i)
                engine::kit::SetAlpha(engine::kit::Child(LevelRowObject(i), "Sprite"),
                                      i == filled - 1 ? 0.0f : 1.0f);
        // Rows left from a skill with more levels are hidden, not destroyed, and serve again for
        // the next long one.
        if (table_)
            for (int i = filled; i < table_->transform()->childCount(); ++i)
                table_->transform()->GetChild(i)->gameObject()->SetActive(false);
        ResetScroll();
    }
    BackOn("OnClickClose", &Skill_Details_Info_Ctr::OnClickClose);
    root->SetActive(true);
    // Without the effect, or without a popup manager, the first child is set to full size
    // directly.
    if (PopUpManager* popups = openEffect ? PopUpManager::Instance() : nullptr)
        popups->PopupOpenEffect(root, 0.5f);
    else if (root->transform()->childCount() > 0)
        root->transform()->GetChild(0)->SetLocalScale({1, 1, 1});
}

// Shows a skill of a master unit for reading only. Rows are rebuilt from the prefab, not reused,
// and their level-up buttons are hidden.
void Skill_Details_Info_Ctr::SetSkill(int skillId, int level, const r_unit& unit) {
    FindParts();
    LoadSkill(skillId, level);
    // With no owned unit here, OnClickLevelUp and SendSkillLevelUp return at once.
    unit_.reset();
    masterUnit_ = unit;
    const InvenDataManager* inven = InvenDataManager::Ins();
    ReadKnowledge(inven ? inven->data_p_main_inventory_item_list : std::vector<p_main_inventory_item>{});
    if (table_)
        for (engine::Transform* child : table_->transform()->children())
            engine::Destroy(child->gameObject());
    GameObject* root = gameObject();
    GameObject* enhance = engine::kit::Child(root, kEnhance);
    // A popup without the enhance part gets only the icon and the name.
    FillHeader(enhance != nullptr);
    if (enhance) {
        ShowKnowledge();
        SizeForLevels(enhance);
        const int n = static_cast<int>(levelList_.size());
        // The catalogue shows no normal attack: a skill without a cool time reads as passive.
        const bool passive = !levelRow_ || levelRow_->cool_time == 0;
        engine::kit::SetLabel(
            engine::kit::Child(root, kInfo), "Sprite/Label",
            passive ? TextTranslator::GetText("PASSIVE") : skill_texts::CoolTimeText(*skill_, levelRow_));
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Skill_LevelEffect"));
        // A missing prefab or table leaves the list empty, while the rest of the popup still
        // opens.
        for (int i = 0; i < n && shape && table_; ++i) {
            GameObject* row = engine::Instantiate(*shape, table_->transform());
            row->SetName(std::to_string(i));
            row->transform()->SetLocalScale({1, 1, 1});
            row->transform()->SetLocalPosition({0, 0, 0});
            engine::kit::SetLabel(row, "LevelLabel", "Lv." + std::to_string(levelList_[i]->skill_level));
            engine::kit::SetLabel(row, "Label", skill_texts::LevelText(*levelList_[i]));
            engine::kit::Show(row, "buttonLevelUp", false);
        }
        ResetScroll();
    }
    BackOn("OnClickClose", &Skill_Details_Info_Ctr::OnClickClose);
    root->SetActive(true);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(root, 0.5f);
}

void Skill_Details_Info_Ctr::OnClickClose(GameObject*) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    BackOff("OnClickClose");
    // The effect ends later, when the popup may be destroyed, so the hiding step checks a
    // reference first.
    engine::Ref<GameObject> popup(gameObject());
    PopUpManager* popups = PopUpManager::Instance();
    // With no manager to run the effect, the popup is hidden at once.
    if (!popups) {
        gameObject()->SetActive(false);
        return;
    }
    std::function<void()> hide = [popup] {
        if (popup)
            popup->SetActive(false);
    };
    // Runs on the manager, so the closing doesn't hang on a coroutine of the object it hides.
    popups->StartCoroutine(popups->PopupCloseEffect(gameObject(), std::move(hide)));
}

void Skill_Details_Info_Ctr::OnClickLevelUp(GameObject* clicked) {
    // Only an owned unit can be raised, and no new question opens while a request is out.
    if (!unit_ || !levelRow_ || requesting_)
        return;
    PopUpManager* popups = PopUpManager::Instance();
    // A second passive skill waits for the unit's link.
    if (unit_->passive_skill_id_2 == levelRow_->skill_id && unit_->link == 0) {
        if (popups)
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("SKILL_LOCK"));
        return;
    }
    detail_parts::ClickEffect(clicked);
    // Nothing is sent yet; the request goes out from SendSkillLevelUp after a Yes.
    detail_parts::AskYesNo("CARDINVEN_SKILLLEVELUP_CONFIRM", this, &Skill_Details_Info_Ctr::SendSkillLevelUp);
}

void Skill_Details_Info_Ctr::SendSkillLevelUp() {
    UnitDataManager* units = UnitDataManager::Ins();
    // One request at a time: a second Yes while one is out sends nothing.
    if (!units || !unit_ || !skill_ || requesting_)
        return;
    requesting_ = true;
    // Taken now, because the popup may show another skill before the request ends.
    const int uid = unit_->unit_uid, skillId = skill_->skill_id, level = level_;
    // The popup may be destroyed while the request is out, so both the reply and the clean-up
    // check this reference.
    engine::Ref<Skill_Details_Info_Ctr> self(this);
    // The values go in as parameters, not captures: the lambda object is gone after this
    // statement, while parameters are copied into the coroutine's frame.
    units->StartCoroutine([](UnitDataManager* units, engine::Ref<Skill_Details_Info_Ctr> self, int uid,
                             int skillId, int level) -> engine::Routine {
        std::function<void(int)> answer = [self](int code) {
            if (auto* me = self.get())
                me->OnSkillLevelUpReply(code);
        };
        // Sends the current level, not the one to reach.
        co_await units->UnitSkillLevelUpExcute(uid, skillId, level, std::move(answer));
        // Lost or unreadable: no answer, the popup stays as it was and takes presses again.
        if (auto* me = self.get())
            me->requesting_ = false;
    }(units, self, uid, skillId, level));
}

void Skill_Details_Info_Ctr::OnSkillLevelUpReply(int result) {
    StartCoroutine(SkillLevelUpResultRoutine(result));
}

engine::Routine Skill_Details_Info_Ctr::SkillLevelUpResultRoutine(int result) {
    // Waits until the popup that is still up, such as the question, has gone, so the result
    // doesn't appear on top of it.
    while (PopUpManager::Instance() && PopUpManager::Instance()->popupObject)
        co_await engine::NextFrame{};
    PopUpManager* popups = PopUpManager::Instance();
    // Only 1 is a success; a code nobody knows is shown as the failure it is.
    if (result != 1) {
        // -3 means too few materials; any other failing code gets the general error text.
        const std::string message = TextTranslator::GetText(result == -3 ? "MATERIAL_LAKE" : "POPUP_ERROR");
        if (popups)
            popups->displayerPopup_ReadyToTouch(message);
        co_return;
    }
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units || !unit_ || !skill_)
        co_return;
    // level_ still holds the level from before the request, so previous + 1 is the one just
    // reached.
    const int uid = unit_->unit_uid, previous = level_, skillId = skill_->skill_id;
    // unit_ is a copy from before the request, so the unit is read again from the manager's list
    // by its uid.
    const p_unit* fresh = nullptr;
    for (const p_unit& u : units->p_Unit_List)
        if (u.unit_uid == uid)
            fresh = &u;
    if (!fresh)
        co_return;
    // Copied out of the list, since a pointer to a list element wouldn't survive a refill.
    const p_unit reread = *fresh;
    StartCoroutine(ShowCompletePopup(previous));
    // The new level moves the live button one row on. No opening effect, because the popup is
    // already up.
    SetSkill(skillId, previous + 1, &reread, nullptr, false);
    // The skill tab behind the popup may be gone by now; if it is there, it is refreshed from the
    // same copy.
    if (UnitInfoPageSkillCtr* tab = tab_.get())
        tab->Init(&reread, false);
}

// L is the level before the raise. First the parts are put into their starting state, then they
// come in one after another over about a second, ending with the line of the new level.
engine::Routine Skill_Details_Info_Ctr::ShowCompletePopup(int L) {
    GameObject* complete = engine::kit::Child(gameObject(), "CompletePopup");
    GameObject* bg = engine::kit::Child(complete, "Bg");
    if (!bg)
        co_return;
    GameObject* icon = engine::kit::Child(bg, "ActiveSkillSprite");
    GameObject* star = engine::kit::Child(icon, "star");
    GameObject* pre = engine::kit::Child(bg, "PreLevelLabel");
    GameObject* now = engine::kit::Child(bg, "LevelLabel");
    GameObject* beam = engine::kit::Child(bg, "beam");
    GameObject* black = engine::kit::Child(complete, "BlackBG");
    GameObject* title = engine::kit::Child(complete, "Title");
    // Full width and no height, so the box unfolds downward and upward from a line.
    bg->transform()->SetLocalScale({1, 0, 0});
    engine::kit::Show(complete, "Title/beam", false);
    engine::kit::SetAlpha(black, 0);
    engine::kit::SetAlpha(complete, 1);
    engine::kit::SetAlpha(pre, 1);
    // The animation below moves this label 100 to the left on each run, so it has to start from a
    // fixed place.
    if (pre)
        pre->transform()->SetLocalPosition({0, -320, 0});
    engine::kit::SetAlpha(now, 0);
    if (icon) {
        icon->transform()->SetLocalScale({0, 0, 0});
        icon->SetActive(false);
        skill_texts::ShowSkillIcon(icon, skill_ ? skill_->skill_id : 0);
    }
    if (star)
        star->SetActive(false);
    if (beam)
        beam->SetActive(false);
    engine::kit::SetLabel(bg, "PreLevelLabel", "Lv." + std::to_string(L));
    engine::kit::SetLabel(bg, "LevelLabel", "Lv." + std::to_string(L + 1));
    GameObject* newest = nullptr;
    // Six lines: past level 7 they show the six latest levels, the one just reached last.
    constexpr int kLines = 6;
    // From 3 to 4, first is 0 and rows 0 to 2 show levels 2 to 4. From 8 to 9, first is 2 and rows
    // 2 to 7 show levels 4 to 9.
    const int first = std::max(0, L - kLines);
    for (int k = 1; k <= kLines; ++k) {
        GameObject* add = engine::kit::Child(bg, "Add" + std::to_string(k));
        if (!add)
            continue;
        const int row = first + k - 1;
        // The second test guards the list: a skill with fewer rows than L leaves the line hidden.
        const bool shown = row < L && row < static_cast<int>(levelList_.size());
        add->SetActive(shown);
        if (!shown)
            continue;
        if (auto* label = add->GetComponent<engine::UILabel>()) {
            label->SetColor(Color::white);
            label->SetText(skill_texts::LevelText(*levelList_[static_cast<size_t>(row)]));
        }
        // Index L - 1 is level L + 1, the one just reached.
        if (row == L - 1)
            newest = add;
    }
    // 60 for each line on top of 440: three lines give 620, and six or more levels stop at 800.
    SetHeight(bg, std::min(L, kLines) * 60 + 440);
    if (newest) {
        // Alpha 0 keeps the new line unseen until the last step fades it in.
        if (auto* label = newest->GetComponent<engine::UILabel>())
            label->SetColor(Color(70 / 255.0f, 200 / 255.0f, 1, 0));
        if (beam)
            beam->transform()->SetLocalPosition(newest->transform()->localPosition());
    }
    // The popup is activated only after this frame, with all starting values in place.
    co_await engine::NextFrame{};

    PopUpManager::PlaySound(922040);
    if (complete)
        complete->SetActive(true);
    engine::kit::FadeAlpha(black, 0.8f, 0.5f);
    if (title) {
        title->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(title->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
    }
    engine::kit::Show(complete, "Title/beam", true);
    co_await engine::WaitForSeconds{0.1f};
    engine::DOScale(bg->transform(), engine::Vector3{1, 1, 1}, 0.15f);
    co_await engine::WaitForSeconds{0.1f};
    if (icon) {
        icon->SetActive(true);
        engine::DOScale(icon->transform(), 1.2f, 0.25f)->SetEase(engine::Ease::OutBack);
    }
    co_await engine::WaitForSeconds{0.15f};
    if (star)
        star->SetActive(true);
    co_await engine::WaitForSeconds{0.25f};
    if (pre) {
        // The old level slides out to the left as it fades, while the new one comes in from the
        // right.
        engine::DOLocalMoveX(pre->transform(), pre->transform()->localPosition().x - 100, 0.4f);
        engine::kit::FadeAlpha(pre, 0.0f, 0.3f);
    }
    if (now) {
        // The resting place is read before the label is shifted, so the tween brings it back
        // exactly there.
        const engine::Vector3 home = now->transform()->localPosition();
        now->transform()->SetLocalPosition(home + engine::Vector3{100, 0, 0});
        engine::DOLocalMove(now->transform(), home, 0.4f);
        engine::kit::FadeAlpha(now, 1.0f, 0.4f);
    }
    co_await engine::WaitForSeconds{0.4f};
    if (newest) {
        // The waits add up to 1 s by here; the new line rises 10 units into its place while it
        // fades in.
        const engine::Vector3 home = newest->transform()->localPosition();
        newest->transform()->SetLocalPosition(home - engine::Vector3{0, 10, 0});
        engine::DOLocalMove(newest->transform(), home, 0.4f);
        engine::kit::FadeAlpha(newest, 1.0f, 0.5f);
    }
    if (beam)
        beam->SetActive(true);
}

void Skill_Details_Info_Ctr::OnClickCompleteBackground(GameObject*) {
    GameObject* complete = engine::kit::Child(gameObject(), "CompletePopup");
    // Closes only the completion popup; the skill popup beneath stays open. Hiding waits for the
    // end of the fade.
    engine::kit::FadeAlphaThen(complete, 0.0f, 0.2f, [panel = engine::Ref<GameObject>(complete)] {
        if (panel)
            panel->SetActive(false);
    });
}

void SkillDetailsInfoForMainInventoryCtr::Start() {
    FindParts();
    // FindParts bound the button to the base close, which is cleared so that ClosePopup alone
    // answers it.
    engine::kit::OnClick(close_.get(), nullptr);
    engine::kit::BindClick(close_.get(), this, &SkillDetailsInfoForMainInventoryCtr::ClosePopup);
    transform()->SetLocalPosition({0, 0, 0});
    gameObject()->SetActive(false);
}

// Always shows the skill at level 1 for a master unit. LoadSkill comes before RefreshSkills, which
// reads the rows it sets.
void SkillDetailsInfoForMainInventoryCtr::InitPopup(const r_skill& skill, const r_unit& unit,
                                                    const std::vector<p_main_inventory_item>& items) {
    FindParts();
    LoadSkill(skill.skill_id, 1);
    unit_.reset();
    masterUnit_ = unit;
    RefreshSkills(items);
    // The entry's owner is this sheet, so the screen that stands is this kind.
    BackOn("ClosePopup", [](Skill_Details_Info_Ctr* me, GameObject* clicked) {
        static_cast<SkillDetailsInfoForMainInventoryCtr*>(me)->ClosePopup(clicked);
    });
    gameObject()->SetActive(true);
    transform()->SetLocalPosition({0, 0, 0});
}

void SkillDetailsInfoForMainInventoryCtr::RefreshSkills(const std::vector<p_main_inventory_item>& items) {
    // Old rows go before the test for a missing skill, so they don't stay under a skill that can't
    // be shown.
    if (table_)
        for (engine::Transform* child : table_->transform()->children())
            engine::Destroy(child->gameObject());
    GameObject* root = gameObject();
    GameObject* info = engine::kit::Child(root, kInfo);
    if (GameObject* icon = engine::kit::Child(info, "ActiveSkillSprite")) {
        icon->SetActive(false);
        icon->SetActive(true);
        engine::kit::SetSprite(icon, "", std::to_string(skill_ ? skill_->skill_id : 0));
    }
    if (!skill_)
        return;
    engine::kit::SetLabel(info, "SkillName_Label", skill_->skill_name);
    engine::kit::SetLabel(info, "SkillLevel", "Lv.[ffbc1c]1");
    // The plain text of the skill, not the explanation by level that the popup uses.
    engine::kit::SetLabel(info, "SkillExplain_Label", TextTranslator::GetText(skill_->explanation_tk));
    // A missing level row or a cool time of 0 reads as passive, and the cool time text is then
    // never asked for.
    const bool passive = !levelRow_ || levelRow_->cool_time == 0;
    engine::kit::SetLabel(
        info, "Sprite/Label",
        passive ? TextTranslator::GetText("PASSIVE") : skill_texts::CoolTimeText(*skill_, levelRow_));
    // The counts come from the items handed in, not from the inventory manager.
    ReadKnowledge(items);
    ShowKnowledge();
    GameObject* enhance = engine::kit::Child(root, kEnhance);
    for (int k = 1; k <= 3; ++k)
        engine::kit::Show(enhance, "knowledge_" + std::to_string(k), true);
    // The counters are always on here, so the heights are fixed and SizeForLevels isn't needed.
    SetHeight(engine::kit::Child(root, "BackSprite"), 1220);
    SetHeight(enhance, 549);
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Skill_LevelEffect"));
    for (size_t i = 0; i < levelList_.size() && shape && table_; ++i) {
        GameObject* row = engine::Instantiate(*shape, table_->transform());
        engine::kit::SetLabel(row, "LevelLabel", "Lv." + std::to_string(levelList_[i]->skill_level));
        engine::kit::SetLabel(row, "Label", skill_texts::LevelText(*levelList_[i]));
        // The sheet is for reading only, so no row offers a level-up.
        engine::kit::Show(row, "buttonLevelUp", false);
    }
    ResetScroll();
}

// Takes back the entry that InitPopup added under this same name, and hides the sheet at once
// without the closing effect.
void SkillDetailsInfoForMainInventoryCtr::ClosePopup(GameObject*) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    BackOff("ClosePopup");
    gameObject()->SetActive(false);
}
