// The account on the run's player: its nickname and the tutorial steps reported done.
#include "devserver/Turn.h"

namespace devserver {

namespace {

void StoreNickname(Turn& t) {
    t.Write(kAccount, {{"player_nickName", t.FormText("nickName")}}, false);
}

// A tutorial step reported done grants the step's rewards once (the step itself is the fixtures').
void ReportTutorialStep(Turn& t) {
    const json account = t.Rows(kAccount);
    const std::string step = account.empty() ? std::string() : Field(account.front(), "tutorial");
    if (step.empty() || step == "0" || !t.Player().Mark("tutorial " + step))
        return;
    if (const json* tutorial = t.MasterRow("r_tutorial", "tutorial_id", step)) {
        for (int i = 1; i <= 5; ++i) {
            const std::string reward = "reward" + std::to_string(i);
            t.Grant(Number(*tutorial, (reward + "_id").c_str()),
                    Number(*tutorial, (reward + "_amount").c_str()));
        }
    }
}

bool TutorialStepRead(Turn& t) {
    return Field(t.Reply(), "RT") == "1";
}

const Rule kAccountRules[] = {
    {"api/Start/SetNickNameEX", "data1", StoreNickname},
    {"api/Tutorial/TutorialProgressEX", nullptr, ReportTutorialStep, nullptr, TutorialStepRead},
};

}  // namespace

std::span<const Rule> AccountRules() {
    return kAccountRules;
}

}  // namespace devserver
