/*
 * Helpers for finding a player by id or by nickname and showing the matches as candidate rows.
 * They keep no state: the caller passes the widget paths and the kind of search, and the matches
 * stay in GuildDataManager. Search returns no result itself, so it has to be awaited before
 * LastFound reads the manager's lists; MakeCandidateRows turns that reading into rows and LayOut
 * arranges them.
 */
#include "social/guild/GuildPlayerSearch.h"

#include "app/prefab/PrefabManager.h"
#include "battle/presentation/EffectManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildRequestPage.h"
#include "social/guild/GuildUi.h"

using engine::GameObject;
using guild_rules::SearchKind;
using namespace guild_ui;

namespace {

void KindStyle(GameObject* button, bool selected) {
    if (auto* sprite = button ? button->GetComponent<engine::UISprite>() : nullptr)
        sprite->SetSpriteName(selected ? "guild_tab_s" : "guild_tab_s_b");
    if (auto* label = button ? engine::kit::Widget<engine::UILabel>(button, "Label") : nullptr) {
        // Switching the gradient off is enough for an unselected button; the gradient colours of
        // an earlier selection may stay set.
        label->applyGradient = selected;
        if (selected) {
            label->SetColor(engine::Color::white);
            label->gradientTop = engine::Color::white;
            label->gradientBottom = engine::Color::FromBytes(142, 158, 213);
        } else {
            label->SetColor(engine::Color::FromBytes(163, 165, 183));
        }
    }
}

}  // namespace

namespace guild_search {

int InputLimit(SearchKind kind) {
    // Nine digits keep an id within int for std::stoi in Search: 999999999 fits, while ten digits
    // could pass 2147483647.
    return kind == SearchKind::NickName ? 18 : 9;
}

void ResetInput(GameObject* root, const Widgets& w, SearchKind kind) {
    if (auto* input = engine::kit::Widget<engine::UIInput>(root, w.input)) {
        // The limit and the text change together, so a nickname of 12 characters is not left in a
        // field that now takes 9.
        input->characterLimit = InputLimit(kind);
        input->SetValue("");
    }
}

void ShowKind(GameObject* root, const Widgets& w, SearchKind kind) {
    // Both buttons are styled from this one flag, so exactly one is drawn as selected. The typed
    // text and its limit are left alone; ResetInput sees to those.
    const bool byId = kind == SearchKind::ID;
    KindStyle(Child(root, w.idButton), byId);
    KindStyle(Child(root, w.nicknameButton), !byId);
    if (auto* input = engine::kit::Widget<engine::UIInput>(root, w.input))
        input->SetDefaultText(Text(byId ? "FRIEND_ID_SEARCH" : "NICKNAME_SEARCH"));
    SetLabel(root, w.hint + "/Label", Text(byId ? "ID_SEARCH_DEFAULT_TXT" : "NICK_SEARCH_DEFAULT_TXT"));
    if (GameObject* hint = Child(root, w.hint))
        hint->transform()->SetLocalPosition({0, -325, 0});
    Show(root, w.hint, true);
}

std::string InputText(GameObject* root, const Widgets& w) {
    auto* input = engine::kit::Widget<engine::UIInput>(root, w.input);
    return input ? input->value() : std::string();
}

engine::Routine Search(SearchKind kind, std::string text) {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    // An id search sends the number and "!" for the name; a nickname search 0 and the name.
    engine::Routine call = kind == SearchKind::ID ? guild->InvitationSearch_p_guild(std::stoi(text), "!")
                                                  : guild->InvitationSearch_p_guild(0, std::move(text));
    co_await std::move(call);
}

void LayOut(GameObject* table) {
    auto* grid = table ? table->GetComponent<engine::UITable>() : nullptr;
    if (!grid)
        return;
    // The scroll view is expected to be the table's direct parent; without a parent the handler
    // finds nothing and leaves the scrolling as it is.
    GameObject* view = table->transform()->parent() ? table->transform()->parent()->gameObject() : nullptr;
    engine::Ref<GameObject> viewRef(view);
    grid->onReposition = [viewRef] {
        if (GameObject* v = viewRef.get())
            if (auto* scroll = v->GetComponent<engine::UIScrollView>())
                scroll->ResetPosition();
    };
    grid->Reposition();
    // The effect comes after Reposition, when the rows have been given their places.
    if (EffectManager* effects = EffectManager::Ins())
        effects->GridItemEffect(grid);
}

Found LastFound() {
    Found found;
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        return found;
    // Before a first search there is no list, which reads as no matches. The lists are copied, so
    // a later search does not change what the caller holds.
    found.results =
        guild->data_p_guild_invitation_search_List.value_or(std::vector<p_guild_invitation_search>{});
    const auto units = guild->data_p_guild_invitation_search_Main_Unit_List.value_or(std::vector<p_unit>{});
    // Padded to one entry per result: three results with two units give a nullopt as the third, so
    // both lists can be read with the same index.
    for (size_t i = 0; i < found.results.size(); ++i)
        found.units.push_back(i < units.size() ? std::optional<p_unit>(units[i]) : std::nullopt);
    return found;
}

std::vector<GameObject*> MakeCandidateRows(GameObject* table, const Found& found,
                                           std::function<void()> relayout) {
    std::vector<GameObject*> rows;
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Guild_Invitation_Candidate"));
    // A missing table or template ends the loop before its first turn and the caller gets an empty
    // list. `found.units` must be as long as `found.results`, as LastFound makes it.
    for (size_t i = 0; table && shape && i < found.results.size(); ++i) {
        auto* row =
            MakeRow<pf_Guild_Invitation_Candidate_Ctr>(*shape, table, "Candidate" + std::to_string(i));
        row->Init_PF_Guild_Invitation_Candidate(found.results[i], found.units[i], relayout);
        rows.push_back(row->gameObject());
    }
    return rows;
}

}  // namespace guild_search
