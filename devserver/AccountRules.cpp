// The account on the run's player: its nickname, its profile's words and birthday, its options and
// main units, the dialogues seen and the tutorial steps reported done.
#include <limits>
#include <set>

#include "boot/RowReader.h"
#include "devserver/Progress.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

// The length of a text in UTF-16 code units, as the client's fields count it.
size_t Utf16Length(const std::string& text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// A nickname of 2 to 8 characters, as the nickname screen takes them (-1 otherwise).
std::optional<std::string> NicknameRefused(Turn& t) {
    const size_t length = Utf16Length(t.FormText("nickName"));
    return length >= 2 && length <= 8 ? std::nullopt : std::optional<std::string>("error");
}

void StoreNickname(Turn& t) {
    t.Write(kAccount, {{"player_nickName", t.FormText("nickName")}}, false);
}

// --- The profile ---

// The form's word: its kind (1 one word, 2 about me) and text, sent as an object under "word".
struct Word {
    int64_t kind = 0;
    std::string text;
};
std::optional<Word> WordOf(Turn& t) {
    json word = t.form.value("word", json());
    if (word.is_string()) {
        try {
            word = json::parse(word.get<std::string>());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (!word.is_object())
        return std::nullopt;
    int64_t kind = 0;
    if (!rows::ParseLong(Field(word, "type_num"), kind))
        return std::nullopt;
    return Word{kind, Field(word, "word")};
}

// A kind other than one word (at most 20 characters) or about me (at most 60), or a text over it (-1).
std::optional<std::string> WordRefused(Turn& t) {
    const auto word = WordOf(t);
    if (!word || (word->kind != 1 && word->kind != 2) ||
        Utf16Length(word->text) > (word->kind == 1 ? 20u : 60u))
        return "error";
    return std::nullopt;
}

// The word is the account's: its one word or its about-me text, as the profile then reads it.
void StoreWord(Turn& t) {
    if (const auto word = WordOf(t))
        t.Write(kAccount, {{word->kind == 1 ? "player_oneword" : "player_aboutme", word->text}}, false);
}

// A birthday that is no date "yyyy-MM-dd" (0).
std::optional<std::string> BirthdayRefused(Turn& t) {
    const std::string day = t.FormText("_birthday");
    return day.size() == 10 && ParseTime(day + " 00:00:00") ? std::nullopt
                                                            : std::optional<std::string>("error");
}

void StoreBirthday(Turn& t) {
    t.Write(kAccount, {{"player_birthday", t.FormText("_birthday")}}, false);
}

// The two option switches, each 0 or 1 (-1 otherwise).
std::optional<std::string> OptionsRefused(Turn& t) {
    return t.FormIn("guild", 0, 1) && t.FormIn("raid", 0, 1) ? std::nullopt
                                                             : std::optional<std::string>("error");
}

void StoreOptions(Turn& t) {
    t.Write(kOptions, {{"invite_guild", t.FormText("guild")}, {"invite_raid", t.FormText("raid")}}, false);
}

// --- Dialogues ---

// A dialogue seen is recorded once; a number that is no dialogue's (not above 0) is refused.
std::optional<std::string> DialogueRefused(Turn& t) {
    return t.FormIn("di", 1, std::numeric_limits<int32_t>::max()) ? std::nullopt
                                                                  : std::optional<std::string>("error");
}

bool DialogueRecorded(Turn& t) {
    const auto rows = t.Reply().find("Data1");
    return rows != t.Reply().end() && rows->is_array() && !rows->empty();
}

void RecordDialogue(Turn& t) {
    t.Write(kDialogues, {{"player_uid", t.Uid()}, {"dialogue_id", t.FormText("di")}}, true);
}

// The tutorial the account is at.
std::string TutorialStep(Turn& t) {
    const json account = t.Rows(kAccount);
    return account.empty() ? std::string() : Field(account.front(), "tutorial");
}

std::string TutorialMark(const std::string& step) {
    return "tutorial " + step;
}

// A report with no tutorial due (the account's step is none of the tutorial table's), or of a step
// passed already, is one passed already (-1): it grants and moves nothing.
std::optional<std::string> TutorialStepPassed(Turn& t) {
    const std::string step = TutorialStep(t);
    const bool due = !step.empty() && step != "0" && t.MasterRow("r_tutorial", "tutorial_id", step);
    return !due || t.Player().Marked(TutorialMark(step)) ? std::optional<std::string>("tutorial_passed")
                                                         : std::nullopt;
}

// The battle tutorials, which the battle result reports done once their battle is won; what they
// report before that is a step of their own on the way.
bool BattleTutorial(const std::string& step) {
    return step == "891001" || step == "891004" || step == "891006" || step == "891009";
}

// The tutorial that follows a step: the next by number, but the simulator room's after the third
// battle path, as the client counts them on.
std::string NextTutorial(const std::string& step) {
    int64_t id = 0;
    if (!rows::ParseLong(step, id))
        return step;
    return std::to_string(id == 891009 ? 891103 : id + 1);
}

// A tutorial step reported done grants the step's rewards once and moves the account on to the next
// tutorial, at its first step; a battle tutorial moves on only once its battle was won.
void ReportTutorialStep(Turn& t) {
    const std::string step = TutorialStep(t);
    const json* tutorial =
        step.empty() || step == "0" ? nullptr : t.MasterRow("r_tutorial", "tutorial_id", step);
    if (!tutorial)
        return;
    if (BattleTutorial(step)) {
        const auto won = t.Player().Value(kTutorialWon);
        if (!won || Text(*won) != step)
            return;
    }
    if (!t.Player().Mark(TutorialMark(step)))
        return;
    for (int i = 1; i <= 5; ++i) {
        const std::string reward = "reward" + std::to_string(i);
        t.Grant(Number(*tutorial, (reward + "_id").c_str()), Number(*tutorial, (reward + "_amount").c_str()));
    }
    t.Write(kAccount, {{"tutorial", NextTutorial(step)}, {"tutorial2", "0"}}, false);
}

bool TutorialStepRead(Turn& t) {
    return Field(t.Reply(), "RT") == "1";
}

const Rule kAccountRules[] = {
    {"api/Start/SetNickNameEX", "data1", StoreNickname, nullptr, nullptr, NicknameRefused},
    {"api/Tutorial/TutorialProgressEX", nullptr, ReportTutorialStep, nullptr, TutorialStepRead,
     TutorialStepPassed},
    {"api/Common/change_wordEX", "data", StoreWord, nullptr, nullptr, WordRefused},
    {"api/Common/change_birthdayEX", "data", StoreBirthday, nullptr, nullptr, BirthdayRefused},
    {"api/Common/SetOptionEX", "data", StoreOptions, nullptr, nullptr, OptionsRefused},
    {"api/Dialogue/Dialogue_ViewWirteEX", nullptr, RecordDialogue, nullptr, DialogueRecorded,
     DialogueRefused},
};

}  // namespace

std::span<const Rule> AccountRules() {
    return kAccountRules;
}

}  // namespace devserver
