#include "social/profile/pf_MyProfile_Ctr2.h"

#include <cmath>
#include <set>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "social/profile/MainUnitList.h"
#include "units/UnitDataManager.h"

namespace profile {

std::string ExpText(int exp, int rankExp, int nextRankExp) {
    return "[6EE9B0FF]" + std::to_string(exp - rankExp) + "[FFFFFF]/" + std::to_string(nextRankExp - rankExp);
}

float ExpFraction(int rank, int exp, int rankExp, int nextRankExp) {
    if (rank >= kMaxRank) return 1.0f;
    if (nextRankExp <= rankExp) return 0.0f;
    return static_cast<float>(exp - rankExp) / static_cast<float>(nextRankExp - rankExp);
}

std::string ProgressText(int part, int total) {
    const double percent = total > 0 ? std::nearbyint(static_cast<double>(part) * 100.0 / total) : 0.0;
    return "[00FFD2]" + std::to_string(static_cast<long long>(percent)) + "%  [FFFFFF](" + std::to_string(part) + "/" +
           std::to_string(total) + ")";
}

std::optional<std::string> BirthdayRefusal(const std::string& label) {
    if (label.size() < 8) return "POPUP_RULE_INPUT_BIRTHDAY";
    std::string head = label.substr(0, 3);
    const auto first = head.find_first_not_of(' ');
    const auto last = head.find_last_not_of(' ');
    head = first == std::string::npos ? std::string() : head.substr(first, last - first + 1);
    int32_t number = 0;
    if (!rows::ParseInt(head, number)) return "POPUP_ONLY_INPUT_NUMBER";
    return std::nullopt;
}

std::string BirthdaySent(const std::string& digits) {
    std::string sent = digits;
    if (sent.size() >= 4) sent.insert(4, "-");
    if (sent.size() >= 7) sent.insert(7, "-");
    return sent;
}

}  // namespace profile

namespace {

constexpr const char* kInfo = "BG/Info_Panel/Profile_Info_Panel/";

void Click(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX2(id);
}

int RankExp(int level) {
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    if (!master) return 0;
    for (const ref_user_data& row : master->data_ref_user_data_list)
        if (row.user_level == level) return row.user_experience;
    return 0;
}

}  // namespace

ProfilePageHooks& pf_MyProfile_Ctr2::Hooks() {
    static ProfilePageHooks hooks;
    return hooks;
}

void pf_MyProfile_Ctr2::Label(const std::string& path, const std::string& text) const {
    if (auto* label = engine::FindChildComponent<engine::UILabel>(gameObject(), path)) label->SetText(text);
}

std::string pf_MyProfile_Ctr2::LabelText(const std::string& path) const {
    auto* label = engine::FindChildComponent<engine::UILabel>(gameObject(), path);
    return label ? label->text() : std::string();
}

void pf_MyProfile_Ctr2::RemoveBack(const char* name) {
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing()) scenes->RemoveBackAction(this, name);
}

void pf_MyProfile_Ctr2::AddBack(const char* name, void (pf_MyProfile_Ctr2::*fn)()) {
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (!scenes) return;
    scenes->RemoveBackAction(this, name);
    engine::Ref<pf_MyProfile_Ctr2> self(this);
    scenes->AddBackAction({this, name, [self, fn](engine::GameObject*) {
                               if (auto* me = self.get()) (me->*fn)();
                           }});
}

void pf_MyProfile_Ctr2::Awake() {
    if (found_) return;
    found_ = true;
    engine::Ref<pf_MyProfile_Ctr2> self(this);
    const auto bind = [this, self](const std::string& path, void (pf_MyProfile_Ctr2::*fn)()) {
        if (engine::GameObject* button = engine::FindChild(gameObject(), path)) {
            engine::UIEventListener::Get(button)->onClick = [self, fn](engine::GameObject*) {
                if (auto* me = self.get()) (me->*fn)();
            };
        }
    };
    bind(std::string(kInfo) + "Birthday_Num_Label", &pf_MyProfile_Ctr2::Click_Birthday);
    bind(std::string(kInfo) + "Unit_Change_Button", &pf_MyProfile_Ctr2::Click_Unit_Change);
    bind("BG/Birthday_Input_Obj/Close_Button_Spr", &pf_MyProfile_Ctr2::Close_Birthday_Input);
    bind("BG/Birthday_Input_Obj/OK_Button_Spr", &pf_MyProfile_Ctr2::Click_Birthday_Ok);
    bind("Back_Button", &pf_MyProfile_Ctr2::Click_Back_Button);
    AddBack("Click_Back_Button", &pf_MyProfile_Ctr2::Click_Back_Button);
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing()) {
        savedQuickMoveActive = scenes->quickMoveSetPanel && scenes->quickMoveSetPanel->activeSelf();
    }
}

void pf_MyProfile_Ctr2::Init_My_Profile() {
    Awake();
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing(); scenes && scenes->quickMoveSetPanel) {
        scenes->quickMoveSetPanel->SetActive(false);
    }
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    const UserData empty;
    const UserData& data = users && users->userData ? *users->userData : empty;
    const std::string info = kInfo;
    Label(info + "Name_Label", data.player_nickName);
    Label(info + "Player_ID", std::to_string(data.player_id));
    Label(info + "Current_Rank_Num_Label", std::to_string(data.player_level));
    Label(info + "Max_Rank_Num_Label", "/" + std::to_string(profile::kMaxRank));
    firstOpen = false;

    const auto& guild = Hooks().guildName;
    const std::optional<std::string> guildName = guild ? guild() : std::nullopt;
    Label(info + "Guild_Name_Label", guildName.value_or(std::string()));
    Label(info + "Birthday_Num_Label",
          data.player_birthday.empty() ? TextTranslator::GetText("BRITHDAY_INPUT") : data.player_birthday);

    const int rankExp = RankExp(data.player_level);
    const int nextExp = RankExp(data.player_level + 1);
    Label(info + "Exp/Label", profile::ExpText(data.player_exp, rankExp, nextExp));
    if (auto* bar = engine::FindChildComponent<engine::UIProgressBar>(gameObject(), info + "Exp_ProgressBar")) {
        bar->SetValue(profile::ExpFraction(data.player_level, data.player_exp, rankExp, nextExp));
    }

    // Collection: distinct origins owned, out of the distinct origins of the playable units.
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    std::set<int> owned, all;
    if (units)
        for (const p_unit& unit : units->p_Unit_List) owned.insert(unit.origin_id);
    std::set<int> storyAreas;
    if (master) {
        for (const r_unit& row : master->data_r_unit_list)
            if (row.unit_id >= 110000 && row.unit_id <= 119999) all.insert(row.origin_id);
        for (const r_area& area : master->data_r_area_list) {
            const int type = static_cast<int>(area.area_type);
            if (type >= 1 && type <= 3) storyAreas.insert(area.area_id);
        }
    }
    Label(info + "Character_Percent_Label", profile::ProgressText(static_cast<int>(owned.size()), static_cast<int>(all.size())));
    // Story: the story areas reached, out of every story area.
    int reached = 0;
    if (const auto& areas = Hooks().reachedAreas) {
        std::set<int> seen;
        for (int id : areas())
            if (storyAreas.count(id) && seen.insert(id).second) ++reached;
    }
    Label(info + "Story_Percent_Label", profile::ProgressText(reached, static_cast<int>(storyAreas.size())));

    Label(info + "One_Word_Label",
          data.player_oneword.empty() ? TextTranslator::GetText("PROFILE_PLEASE_INPUT_ONEWORD") : data.player_oneword);
    Label(info + "About_Me_Label",
          data.player_aboutme.empty() ? TextTranslator::GetText("PROFILE_PLEASE_INPUT_ABOUTME") : data.player_aboutme);

    if (units && units->p_Main_Unit) {
        if (const p_unit* unit = units->GetUnitData(units->p_Main_Unit->unit1_uid)) {
            if (auto* card = engine::FindChildComponent<engine::UISprite>(gameObject(), "BG/Secretary_Unit_Spr")) {
                card->SetSpriteName(std::to_string(unit->origin_id));
            }
        }
    }
    for (const char* popup : {"BG/Birthday_Input_Obj", "BG/Word_Input_Obj"}) {
        if (engine::GameObject* sub = engine::FindChild(gameObject(), popup)) sub->SetActive(false);
    }
}

void pf_MyProfile_Ctr2::HideProfile(bool hide) { gameObject()->SetActive(!hide); }

void pf_MyProfile_Ctr2::Click_Birthday() {
    AddBack("Close_Birthday_Input", &pf_MyProfile_Ctr2::Close_Birthday_Input);
    Click(922001);
    if (engine::GameObject* sub = engine::FindChild(gameObject(), "BG/Birthday_Input_Obj")) sub->SetActive(true);
}

void pf_MyProfile_Ctr2::Close_Birthday_Input() {
    RemoveBack("Close_Birthday_Input");
    Click(922006);
    if (engine::GameObject* sub = engine::FindChild(gameObject(), "BG/Birthday_Input_Obj")) sub->SetActive(false);
    if (auto* field = engine::FindChildComponent<engine::UIInput>(gameObject(), "BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input")) {
        field->SetValue("");
    }
    Label("BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input/Label", TextTranslator::GetText("INPUT_BIRTHDAY"));
}

void pf_MyProfile_Ctr2::Click_Birthday_Ok() {
    if (saving_) return;  // one save at a time
    const std::string typed = LabelText("BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input/Label");
    if (const std::optional<std::string> refusal = profile::BirthdayRefusal(typed)) {
        if (const auto& popup = Hooks().touchPopup) popup(TextTranslator::GetText(*refusal));
        return;
    }
    Click(922001);
    StartCoroutine(Save_Birthday());
}

engine::Routine pf_MyProfile_Ctr2::Save_Birthday() {
    saving_ = true;
    engine::Ref<pf_MyProfile_Ctr2> self(this);
    RemoveBack("Close_Birthday_Input");
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (scenes) scenes->WaitSpr_On_Off(true, true);
    const std::string sent =
        profile::BirthdaySent(LabelText("BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input/Label"));
    UserDataManager* users = UserDataManager::Ins();
    if (users) co_await users->change_birthday(sent);
    if (!self) co_return;
    if (users && users->Get_check_Birthday()) {
        co_await users->UpdateData(std::function<void()>());
        if (!self) co_return;
        Init_My_Profile();
    }
    if (auto* field = engine::FindChildComponent<engine::UIInput>(gameObject(), "BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input")) {
        field->SetValue("");
    }
    Label("BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input/Label", TextTranslator::GetText("INPUT_BIRTHDAY"));
    if (scenes) scenes->WaitSpr_On_Off(false, true);
    saving_ = false;
}

void pf_MyProfile_Ctr2::Click_Unit_Change() {
    Click(922001);
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    engine::GameObject* top = engine::GameObject::Find("TopPanel");
    if (!top && scenes) top = engine::FindChild(scenes->gameObject(), "pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel");
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Main_Unit_Select"));
    if (!shape || !top) return;
    engine::GameObject* popup = engine::Instantiate(*shape, top->transform(), top->transform()->localPosition(),
                                                    engine::Vector3{1.5f, 1.5f, 1.5f});
    auto* list = popup->GetComponent<pf_Main_Unit_Select_Ctr>();
    if (!list) list = popup->AddComponent<pf_Main_Unit_Select_Ctr>();
    list->Init_MyProfile_Ctr();
    HideProfile(true);
}

void pf_MyProfile_Ctr2::Click_Back_Button() {
    RemoveBack("Click_Back_Button");
    RemoveBack("Close_Birthday_Input");
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (scenes && scenes->quickMoveSetPanel) scenes->quickMoveSetPanel->SetActive(savedQuickMoveActive);
    engine::Object::Destroy(gameObject());
}
