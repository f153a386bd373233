#include "features/shop/GachaDataManager.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "units/InvenDataManager.h"

namespace {

constexpr const char* kOwner = "GachaDataManager";

struct Answer {
    bool read = false;
    bool lost = false;  // no readable answer: the server may have drawn and charged all the same
    int code = 0;
    nlohmann::json reply;
};

ServerCall GachaCall(const char* path, const char* key, int value, Answer& answer) {
    ServerCall call(kOwner, path);
    call.form["_player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form[key] = value;
    call.done = [&answer](const ServerCallResult& result) {
        using O = ServerCallResult::Outcome;
        if (result.outcome == O::Success || result.outcome == O::Failure || result.outcome == O::CopyFailed) {
            answer.read = true;
            answer.code = result.code;
            answer.reply = result.reply;
        }
    };
    // The road tells the player; the draw then reads the account again (ReadAgain).
    call.reread = [&answer] { answer.lost = true; };
    return call;
}

// After a draw whose reply was lost or unreadable: the account, its units, pieces and currencies as
// the server holds them, and the top bar redrawn from them.
engine::Routine ReadAgain() {
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        co_return;
    co_await users->UpdateData(std::function<void()>());
    if (users->environment.updateTopInfo)
        users->environment.updateTopInfo();
}

void Tell(const char* key) {
    ServerCallHooks::Popup(PopupText::Key(key));
}

}  // namespace

const char* GachaDataManager::CGachaRefusalKey(int code) {
    switch (code) {
        case -1:
            return "CGACHA_ERROR_1";  // the draw's price is more than the player holds
        case -9:
            return "CGACHA_ERROR_9";  // the draw is not open
        default:
            return "CGACHA_ERROR";
    }
}

GachaDataManager* GachaDataManager::Ins() {
    return engine::Singleton<GachaDataManager>::Ins("_GachaDataManager");
}

void GachaDataManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins())
        RegisterHandoffs(*user);
}

void GachaDataManager::RegisterHandoffs(UserDataManager& user) {
    user.handoff["p_cgacha"] = [this](const rows::RowList& list) {
        data_p_cgacha_list = rows::ReadList<p_cgacha>(list, "p_cgacha");
    };
    user.handoff["p_cgacha_payback"] = [this](const rows::RowList& list) {
        data_p_cgacha_payback_list = rows::ReadList<p_cgacha_payback>(list, "p_cgacha_payback");
    };
}

std::vector<cgacha_result> GachaDataManager::ReadResults(const nlohmann::json& reply) {
    std::vector<cgacha_result> drawn;
    const auto list = reply.find("cgacha_result");
    if (list == reply.end() || !list->is_array())
        return drawn;
    for (const nlohmann::json& j : *list) {
        rows::Row row(j, "cgacha_result");
        drawn.push_back({row.Int("unit_id"), row.Int("is_new")});
    }
    return drawn;
}

void GachaDataManager::BlockBackKey(SceneManager& sm) {
    sm.AddBackAction({this, "CGachaBlock", [](engine::GameObject*) {}});
}

engine::Routine GachaDataManager::CGacha(int gachaId, DrawDone completion) {
    SceneManager* sm = SceneManager::Ins();
    // The back key does nothing while the draw is on its way.
    if (sm)
        BlockBackKey(*sm);
    Answer answer;
    bool tutorialDrawn = false;
    ServerCall call = GachaCall(kCGachaPath, "_gacha_id", gachaId, answer);
    // Code 1 is not this call's success; no copy runs on it.
    co_await RunServerCall(std::move(call));
    if (answer.lost)
        co_await ReadAgain();
    if (answer.read) {
        if (answer.code == kDrawn) {
            std::optional<std::vector<cgacha_result>> drawn;
            try {
                drawn = ReadResults(answer.reply);
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string(kOwner) + ": " + kCGachaPath + ": " + e.what());
            }
            if (drawn) {
                if (UserDataManager* users = UserDataManager::Ins())
                    co_await users->UpdateData(std::function<void()>());
                if (completion)
                    completion(answer.code, *drawn);
                tutorialDrawn = true;
            } else {
                // Drawn and charged, but what was drawn cannot be read: told as a lost reply, and the
                // account read again shows the units and diamonds the server holds.
                Tell("NETWORK_ERROR");
                co_await ReadAgain();
            }
        } else {
            Tell(CGachaRefusalKey(answer.code));
            if (completion)
                completion(answer.code, {});
        }
    }
    if (sm) {
        sm->WaitSpr_On_Off(false, false);
        BackOff("CGachaBlock");
        if (sm->s_currentScene == "CardInvenScene" && GachaServices::Ins().cardInvenRefresh)
            GachaServices::Ins().cardInvenRefresh();
    }
    // Only a draw that came back moves the tutorial on, and only once the server has taken the step.
    UserDataManager* users = UserDataManager::Ins();
    if (tutorialDrawn && users && users->userData && users->userData->tutorial == kTutorialDraw) {
        users->TutorialProgress({.next = kTutorialDraw + 1});
    }
}

engine::Routine GachaDataManager::EquipCall(const char* path, const char* key, int value,
                                            EquipDone completion) {
    Answer answer;
    co_await RunServerCall(GachaCall(path, key, value, answer));
    if (answer.lost)
        co_await ReadAgain();
    if (!answer.read)
        co_return;
    const bool drawn = answer.code == 1;
    const bool refreshOnly = path == std::string_view(kExchangePath) && answer.code == 2;
    if (!drawn && !refreshOnly) {
        // The refusal in words, as the character draw's.
        Tell(path == std::string_view(kExchangePath) ? "EGACHA_EXCHANGE_ERROR" : "EGACHA_ERROR");
        if (completion)
            completion(answer.code, {});
        co_return;
    }
    std::vector<p_equip> pieces;
    bool unreadable = false;
    if (drawn) {
        try {
            if (auto list = answer.reply.find("p_equip"); list != answer.reply.end())
                pieces = rows::ReadList<p_equip>(*list, "p_equip");
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string(kOwner) + ": " + path + ": " + e.what());
            unreadable = true;
        }
    }
    if (unreadable) {
        // Drawn and charged, but what was drawn cannot be read: told as a lost reply, and the account
        // read again shows the pieces and diamonds the server holds.
        Tell("NETWORK_ERROR");
        co_await ReadAgain();
        co_return;
    }
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
    if (InvenDataManager* inventory = InvenDataManager::Ins()) {
        // The refresh may already hold the drawn pieces: each stands in the bag once.
        std::vector<p_equip>& bag = inventory->data_p_equip_list;
        for (const p_equip& piece : pieces) {
            const bool held = std::any_of(bag.begin(), bag.end(),
                                          [&](const p_equip& p) { return p.equip_uid == piece.equip_uid; });
            if (!held)
                bag.push_back(piece);
        }
    }
    if (completion)
        completion(answer.code, pieces);
}

engine::Routine GachaDataManager::Gacha(int gachaId, EquipDone completion) {
    return EquipCall(kGachaPath, "_gacha_id", gachaId, std::move(completion));
}

engine::Routine GachaDataManager::Exchange(int exchangeId, EquipDone completion) {
    return EquipCall(kExchangePath, "_exchange_id", exchangeId, std::move(completion));
}
