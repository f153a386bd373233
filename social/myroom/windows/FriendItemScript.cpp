/*
 * Fills one player row and, when it is touched, sends the room scene to that player's room. Each
 * form of SetData keeps its own record and clears the other, so at most one of guildMember and
 * friendInfo is set, and OnClick chooses the kind of visit by which one it finds. A visit row
 * brings its main unit along, while a guild member's is looked up in the guild data by SetIcon.
 * Both routes end in ShowCard, which draws whatever mainUnit then holds.
 */
#include "social/myroom/windows/FriendItemScript.h"

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "social/guild/GuildDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/VisitWindowCtr.h"
#include "units/widgets/UnitCardCtr.h"

// Tests the largest unit first and drops the remainder: 90 minutes gives a count of 1 with the
// hour text, and 45 seconds falls through to the seconds branch. Minutes are the last case, which
// is why `unit` starts out as the minute key.
std::string FriendItemScript::AccessTimeText(engine::TimeSpan since) {
    int n = 0;
    const char* unit = "COMMON_MINUTE";
    if (since.Days() >= 1) {
        n = since.Days();
        unit = "COMMON_DAY";
    } else if (since.Hours() >= 1) {
        n = since.Hours();
        unit = "COMMON_HOUR";
    } else if (since.Minutes() < 1) {
        n = since.Seconds();
        unit = "COMMON_SECOND";
    } else {
        n = since.Minutes();
    }
    return std::to_string(n) + TextTranslator::GetText(unit) + " " + TextTranslator::GetText("BEFORE_LOGIN");
}

// References that are already set are kept, and only the empty ones are looked up by child name.
// The card component is added when the "unitIcon" child has none.
void FriendItemScript::Awake() {
    engine::GameObject* go = gameObject();
    auto label = [go](engine::Ref<engine::UILabel>& ref, const char* path) {
        if (!ref.get())
            ref = engine::kit::Widget<engine::UILabel>(go, path);
    };
    label(friend_rank_txt, "friend_rank_txt");
    label(friend_name_txt, "friend_name_txt");
    label(friend_access_time_txt, "friend_access_time_txt");
    label(one_word_txt, "one_word_txt");
    if (engine::GameObject* icon = unitIcon.get() ? nullptr : engine::kit::Child(go, "unitIcon")) {
        unitIcon = icon->GetComponent<UnitCardCtr>();
        if (!unitIcon.get())
            unitIcon = icon->AddComponent<UnitCardCtr>();
    }
    // The handler holds a Ref instead of `this` and tests it at each click, so a click that
    // arrives after the row is gone does nothing.
    engine::Ref<FriendItemScript> me = this;
    if (auto* button = engine::kit::Widget<engine::UIButton>(go, "Button")) {
        engine::EventDelegate::Set(button->onClick, [me](engine::GameObject* from) {
            if (FriendItemScript* row = me.get())
                row->OnClick(from);
        });
    }
}

void FriendItemScript::SetAccessTime(engine::DateTime time) {
    if (engine::UILabel* label = friend_access_time_txt.get()) {
        label->SetText(AccessTimeText(MyRoomEnvironment::Ins().ServerTime() - time));
    }
}

void FriendItemScript::SetOneWord(const std::string& text) {
    if (engine::UILabel* label = one_word_txt.get()) {
        label->SetText(text.empty() ? TextTranslator::GetText("NONE_ONE_WORD") : text);
    }
}

void FriendItemScript::SetData(const p_guild_member& member) {
    guildMember = member;
    // Clearing the other record matters when a row is filled again: OnClick tests guildMember
    // first, so a stale one would win over a newer friendInfo.
    friendInfo.reset();
    SetAccessTime(member.connect_datetime);
    if (engine::UILabel* label = friend_rank_txt.get())
        label->SetText(std::to_string(member.player_level));
    if (engine::UILabel* label = friend_name_txt.get())
        label->SetText(member.player_name);
    SetOneWord(member.player_oneword);
    // Must come after guildMember is set, because SetIcon searches by its uid and returns at once
    // without it.
    SetIcon(1);
}

void FriendItemScript::SetData(const p_myRoom_friend& row) {
    friendInfo = row;
    guildMember.reset();
    SetAccessTime(row.login_time);
    if (engine::UILabel* label = friend_rank_txt.get())
        label->SetText(std::to_string(row.friend_level));
    if (engine::UILabel* label = friend_name_txt.get())
        label->SetText(row.nick_name);
    SetOneWord(row.friend_oneword);
    mainUnit = row.main_unit;
    // A player without a main unit gets unitId 0, and ShowCard then passes null to the card.
    unitId = row.main_unit ? row.main_unit->unit_id : 0;
    ShowCard();
}

void FriendItemScript::ShowCard() {
    if (UnitCardCtr* card = unitIcon.get())
        card->Update_P_S_Card_Arena(mainUnit ? &*mainUnit : nullptr);
}

// Acts only for kind 1 on a row that holds a guild member; otherwise the card and unit stay as
// they were.
void FriendItemScript::SetIcon(int kind) {
    if (kind != 1 || !guildMember)
        return;
    // Reset before the search, so that a member who is not in the list, or a guild list not loaded
    // yet, ends with no unit and not with the previous player's.
    mainUnit.reset();
    unitId = 0;
    const GuildDataManager* guild = engine::Singleton<GuildDataManager>::Existing();
    if (guild && guild->data_p_guild_member_Main_Unit_List) {
        for (const p_unit& unit : *guild->data_p_guild_member_Main_Unit_List) {
            if (unit.player_uid == guildMember->guild_member_uid) {
                mainUnit = unit;
                unitId = unit.unit_id;
                break;
            }
        }
    }
    ShowCard();
}

// Passes the player's name, level and unit to the scene before asking it to load the room. A row
// that was never filled reaches neither LoadRoom call.
void FriendItemScript::OnClick(engine::GameObject*) {
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    if (friend_name_txt.get())
        scene->f_nick = friend_name_txt->text();
    // Takes the visit window's "CloseBtn" back action off before leaving for the other room.
    if (SceneManager* sm = engine::Singleton<SceneManager>::Existing()) {
        if (VisitWindowCtr* window = engine::GameObject::FindObjectOfType<VisitWindowCtr>(true)) {
            sm->RemoveBackAction(window, "CloseBtn");
        }
    }
    const bool linked = mainUnit && mainUnit->link == 1;
    if (guildMember) {
        scene->SetFriendData(unitId, guildMember->player_name, guildMember->player_level, linked);
        scene->LoadRoom(guildMember->guild_member_uid, TestManager::kGuildVisit);
    } else if (friendInfo) {
        scene->SetFriendData(unitId, friendInfo->nick_name, friendInfo->friend_level, linked);
        scene->LoadRoom(friendInfo->friend_uid, 0);
    }
}
