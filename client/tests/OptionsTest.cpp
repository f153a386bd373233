// The command line: good lines and what they set, bad lines and their exit code and message.
#include "client/Options.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace client {
namespace {

// Walks the line once, building a word until a blank outside quotes ends it. Quotes are dropped
// and need not surround a whole word: a'b c'd becomes the one word "ab cd". So "--hold '' 1" gives
// three words, the middle one empty, which is how the tests hand the parser an empty value.
std::vector<std::string> Words(const std::string& line) {
    // Blank-separated; '' quotes (and may be empty).
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    // Tells an empty word from no word. After '' the word is still empty but has to be kept, while
    // the second of two blanks in a row must add nothing, and the length of the word alone can't
    // separate the two.
    bool inWord = false;
    for (char c : line) {
        if (c == '\'') {
            // Every quote switches the state and is itself left out, so a word can't contain a
            // single quote.
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            // Reached only for a blank outside quotes. Leading and doubled blanks come here with
            // no word begun and are skipped.
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it, so it is added here. An empty line adds nothing and
    // gives an empty list, which is the first of the bad lines below.
    if (inWord)
        words.push_back(word);
    return words;
}

// Every row goes through the same checks: no options, exit code 2, the row's fragment in the
// message and the usage line with it. A new kind of refusal needs only a new row.
TEST(ClientOptions, BadLinesEndWithCodeTwoAndTheUsageLine) {
    struct Case {
        const char* line;
        // A fragment looked for anywhere in the message, so a row pins only the words it names and
        // the rest of the message may change.
        const char* mentions;
    };
    // Several rows sit right beside a value that is accepted. The ten-character device id is one
    // short of the eleven that the good line uses, and 4294967296 is one more than the battle seed
    // it uses. "5s" and "7x" begin with a number, so reading just the leading digits would wrongly
    // accept them. "inf" and "nan" are spellings that the standard number conversions take, so
    // they have to be refused on purpose. "--back extra" shows that --back takes no value: the
    // next word is judged as an option.
    const Case cases[] = {
        {"", "--config is required"},
        {"--config c.json", "--data-dir is required"},
        {"--data-dir d", "--config is required"},
        {"--config c.json --data-dir d --fast", "unknown option \"--fast\""},
        {"--config c.json --data-dir d extra", "unknown option \"extra\""},
        {"--config c.json --data-dir", "--data-dir needs a value"},
        {"--config c.json --data-dir d --press", "--press needs a value"},
        {"--config c.json --data-dir d --device-id 0123456789", "at least 11 characters"},
        {"--config c.json --data-dir d --max-game-seconds ten", "positive number, not \"ten\""},
        {"--config c.json --data-dir d --max-game-seconds 5s", "not \"5s\""},
        {"--config c.json --data-dir d --max-game-seconds -3", "not \"-3\""},
        {"--config c.json --data-dir d --max-game-seconds 0", "not \"0\""},
        {"--config c.json --data-dir d --max-game-seconds inf", "not \"inf\""},
        {"--config c.json --data-dir d --until MainScene",
         "scene:NAME, object:PATH, hidden:PATH, label:PATH=TEXT, sprite:PATH=NAME, clip:PATH=NAME or "
         "state:NAME"},
        {"--config c.json --data-dir d --until room:MainScene", "unknown kind \"room\""},
        {"--config c.json --data-dir d --until scene:", "nothing after the colon"},
        {"--config c.json --data-dir d --until state:lobby-ish", "no such state"},
        {"--config '' --data-dir d", "--config needs a file"},
        {"--config c.json --data-dir d --wait MainStoryScene",
         "--wait needs scene:NAME, object:PATH, hidden:PATH, label:PATH=TEXT, sprite:PATH=NAME, "
         "clip:PATH=NAME or state:NAME"},
        {"--config c.json --data-dir d --until 'label:UI Root/a'", "needs label:PATH=TEXT"},
        {"--config c.json --data-dir d --until 'label:UI Root/a='", "needs label:PATH=TEXT"},
        {"--config c.json --data-dir d --until label:=sold", "needs label:PATH=TEXT"},
        {"--config c.json --data-dir d --wait room:x", "--wait room:x: unknown kind \"room\""},
        {"--config c.json --data-dir d --type ''", "--type needs a text"},
        {"--config c.json --data-dir d --battle-seed 0", "--battle-seed needs a whole number from 1"},
        {"--config c.json --data-dir d --battle-seed -4", "not \"-4\""},
        {"--config c.json --data-dir d --battle-seed 4294967296", "not \"4294967296\""},
        {"--config c.json --data-dir d --battle-seed 7x", "not \"7x\""},
        {"--config c.json --data-dir d --hold 'UI Root/A'", "--hold needs PATH SECONDS"},
        {"--config c.json --data-dir d --hold '' 1", "--hold needs an object path"},
        {"--config c.json --data-dir d --hold 'UI Root/A' 0", "--hold needs a positive number of seconds"},
        {"--config c.json --data-dir d --hold 'UI Root/A' 1s", "--hold needs numbers, not \"1s\""},
        {"--config c.json --data-dir d --drag 'UI Root/A' 10 0", "--drag needs PATH DX DY SECONDS"},
        {"--config c.json --data-dir d --drag 'UI Root/A' 0 0 1", "--drag needs an offset other than 0 0"},
        {"--config c.json --data-dir d --drag 'UI Root/A' 10 0 -1",
         "--drag needs a positive number of seconds"},
        {"--config c.json --data-dir d --drag 'UI Root/A' left 0 1", "--drag needs numbers, not \"left\""},
        {"--config c.json --data-dir d --drag 'UI Root/A' 10 nan 1", "not \"nan\""},
        {"--config c.json --data-dir d --drop 'UI Root/A' 'UI Root/B'", "--drop needs PATH TARGET SECONDS"},
        {"--config c.json --data-dir d --drop 'UI Root/A' '' 1", "--drop needs two object paths"},
        {"--config c.json --data-dir d --drop 'UI Root/A' 'UI Root/B' 0",
         "--drop needs a positive number of seconds, not \"0\""},
        {"--config c.json --data-dir d --scroll 'UI Root/A' 0", "--scroll needs an amount other than 0"},
        {"--config c.json --data-dir d --scroll 'UI Root/A'", "--scroll needs PATH AMOUNT"},
        {"--config c.json --data-dir d --pinch 'UI Root/A' 1",
         "--pinch needs a positive factor other than 1"},
        {"--config c.json --data-dir d --pinch 'UI Root/A' -2", "not \"-2\""},
        {"--config c.json --data-dir d --back extra", "unknown option \"extra\""},
    };
    for (const Case& c : cases) {
        // The checks are shared by all rows, so the trace is what names the failing line.
        SCOPED_TRACE(c.line);
        const ParsedCommandLine parsed = ParseCommandLine(Words(c.line));
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_NE(parsed.message.find(c.mentions), std::string::npos) << parsed.message;
        // Compared with what UsageLine() returns, not with a copy of it, so rewording the usage
        // line leaves this test alone.
        EXPECT_NE(parsed.message.find(UsageLine()), std::string::npos);
    }
}

TEST(ClientOptions, GoodLinesSetEveryOption) {
    // The adjacent literals are joined without a gap, so the first path runs unbroken across two
    // source lines inside one pair of quotes. The second path ends in a blank on purpose, to show
    // that values are not trimmed.
    const ParsedCommandLine parsed = ParseCommandLine(Words(
        "--config c.json --data-dir 'my data' --device-id ABCDEFGHIJK --press 'UI Root/AnchorCenter/login/"
        "buttonGameStart' --press 'UI Root/A/B ' --until scene:MainScene --max-game-seconds 90.5 "
        "--battle-seed 4294967295 --debug-log"));
    // An assertion that stops the test, because the next line dereferences the options.
    ASSERT_TRUE(parsed.options) << parsed.message;
    const ClientOptions& o = *parsed.options;
    EXPECT_EQ(o.config, "c.json");
    EXPECT_EQ(o.dataDir, "my data");
    EXPECT_EQ(o.deviceId, "ABCDEFGHIJK");
    EXPECT_EQ(o.presses,
              (std::vector<std::string>{"UI Root/AnchorCenter/login/buttonGameStart", "UI Root/A/B "}));
    ASSERT_TRUE(o.until);
    // The target keeps its kind, the value after the colon and the whole text as it was written.
    EXPECT_EQ(*o.until, (UntilTarget{UntilTarget::Kind::Scene, "MainScene", "scene:MainScene"}));
    EXPECT_DOUBLE_EQ(o.maxGameSeconds, 90.5);
    // The largest 32-bit unsigned value, 2^32 - 1, so a seed read through a signed 32-bit number
    // would not survive.
    EXPECT_EQ(o.battleSeed, 4294967295u);
    EXPECT_TRUE(o.debugLog);
    // Two presses make two steps. The --until target is kept apart in its own field and is not
    // counted as a step.
    EXPECT_EQ(o.steps.size(), 2u) << "the presses are the steps when there is nothing else";

    // Only the two required options, in the other order from the line above, to show the defaults:
    // 600 game seconds, and no device id, end target or battle seed.
    const ParsedCommandLine plain = ParseCommandLine(Words("--data-dir d --config c.json"));
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->deviceId);
    EXPECT_FALSE(plain.options->until);
    EXPECT_TRUE(plain.options->presses.empty());
    EXPECT_DOUBLE_EQ(plain.options->maxGameSeconds, 600);
    EXPECT_FALSE(plain.options->battleSeed);
    EXPECT_FALSE(plain.options->debugLog);

    // The last --until wins.
    const ParsedCommandLine twice =
        ParseCommandLine(Words("--config c --data-dir d --until scene:A --until object:UI Root/x"));
    // Words() cuts the unquoted path into "object:UI" and "Root/x", and the stray second word
    // makes the whole line a fault.
    ASSERT_FALSE(twice.options) << "a blank ends the value unless quoted";
    // The words are given already split here, so the blank inside the path needs no quotes.
    const ParsedCommandLine last = ParseCommandLine(
        {"--config", "c", "--data-dir", "d", "--until", "scene:A", "--until", "object:UI Root/x"});
    ASSERT_TRUE(last.options);
    EXPECT_EQ(*last.options->until,
              (UntilTarget{UntilTarget::Kind::Object, "UI Root/x", "object:UI Root/x"}));
}

TEST(ClientOptions, PressesWaitsAndTypingsKeepTheirOrder) {
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--config", "c", "--data-dir", "d", "--press", "UI Root/A", "--wait", "scene:BattleScene", "--press",
         "UI Root/B", "--type", "Tester", "--wait", "state:login", "--until", "scene:MainStoryScene"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    const ClientOptions& o = *parsed.options;
    using K = RunStep::Kind;
    // A press or a typing carries its text in the path and has no target; a wait has an empty path
    // and carries a target. The named state "state:login" becomes the object it stands for but
    // keeps the text it was written with.
    const std::vector<RunStep> expected = {
        {K::Press, "UI Root/A", std::nullopt},
        {K::Wait, "", UntilTarget{UntilTarget::Kind::Scene, "BattleScene", "scene:BattleScene"}},
        {K::Press, "UI Root/B", std::nullopt},
        {K::Type, "Tester", std::nullopt},
        {K::Wait, "", UntilTarget{UntilTarget::Kind::Object, "UI Root/AnchorCenter/login", "state:login"}},
    };
    // Compares whole steps in order, and the closing --until must not appear among them.
    EXPECT_EQ(o.steps, expected);
    // The presses are also gathered in a list of their own, in the same order but without the
    // waits and typings between them.
    EXPECT_EQ(o.presses, (std::vector<std::string>{"UI Root/A", "UI Root/B"}));
    ASSERT_TRUE(o.until);
    EXPECT_EQ(o.until->value, "MainStoryScene");
}

// A wait on another player holds for the wall seconds the option gives, wherever the option stands;
// 120 without it. A plain wait is a game-time one.
TEST(ClientOptions, AWaitOnAnotherPlayerTakesItsBoundInRealSeconds) {
    struct Case {
        const char* line;
        double bound;
    };
    // The last two rows put the bound before and after the wait. A parser that gave each wait the
    // bound known so far would leave 120 in the last row instead of 2.5.
    const Case cases[] = {
        {"--config c --data-dir d --wait-other object:UI/A", 120},
        {"--config c --data-dir d --other-wait-seconds 30 --wait-other object:UI/A", 30},
        {"--config c --data-dir d --wait-other object:UI/A --other-wait-seconds 2.5", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedCommandLine parsed = ParseCommandLine(Words(c.line));
        ASSERT_TRUE(parsed.options) << parsed.message;
        ASSERT_EQ(parsed.options->steps.size(), 1u);
        const RunStep& step = parsed.options->steps.front();
        // It has the same kind as a plain wait; the difference lies in realSeconds, which is above
        // zero here.
        EXPECT_EQ(step.kind, RunStep::Kind::Wait);
        EXPECT_EQ(step.wait->text, "object:UI/A");
        // Exact comparison works because 120, 30 and 2.5 all have exact binary forms.
        EXPECT_EQ(step.realSeconds, c.bound);
    }
    const ParsedCommandLine plain = ParseCommandLine(Words("--config c --data-dir d --wait object:UI/A"));
    ASSERT_TRUE(plain.options);
    // Zero marks a wait that is not bounded in real seconds, which is why an option value of 0 is
    // refused below.
    EXPECT_EQ(plain.options->steps.front().realSeconds, 0);
    for (const char* bad :
         {"--config c --data-dir d --other-wait-seconds 0", "--config c --data-dir d --wait-other nothing:x",
          "--config c --data-dir d --wait-other"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ParseCommandLine(Words(bad)).exitCode, 2);
    }
}

TEST(ClientOptions, TouchStepsTakeTheirValuesAndKeepTheirPlaceAmongTheOtherSteps) {
    // The drag's -300 and the scroll's -3 start with a dash yet must be read as values, not as
    // options. --back takes no value, so the option after it has to be read as a step of its own.
    const ParsedCommandLine parsed = ParseCommandLine({"--config",
                                                       "c",
                                                       "--data-dir",
                                                       "d",
                                                       "--press",
                                                       "UI Root/A#2",
                                                       "--hold",
                                                       "UI Root/B",
                                                       "0.6",
                                                       "--back",
                                                       "--drag",
                                                       "UI Root/Map",
                                                       "-300",
                                                       "12.5",
                                                       "0.5",
                                                       "--scroll",
                                                       "UI Root/List",
                                                       "-3",
                                                       "--pinch",
                                                       "UI Root/Map",
                                                       "0.5",
                                                       "--wait",
                                                       "scene:MainScene",
                                                       "--back",
                                                       "--drop",
                                                       "UI Root/Char",
                                                       "UI Root/Sofa",
                                                       "2"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    using K = RunStep::Kind;
    // Sets the kind and the path and leaves the other fields at their defaults. The loop below
    // compares those too, so a value that landed in the wrong field shows up.
    auto step = [](K kind, std::string path) {
        RunStep s;
        s.kind = kind;
        s.path = std::move(path);
        return s;
    };
    RunStep hold = step(K::Hold, "UI Root/B");
    hold.seconds = 0.6f;
    RunStep drag = step(K::Drag, "UI Root/Map");
    drag.dx = -300;
    drag.dy = 12.5f;
    drag.seconds = 0.5f;
    RunStep scroll = step(K::Scroll, "UI Root/List");
    scroll.amount = -3;
    RunStep pinch = step(K::Pinch, "UI Root/Map");
    pinch.amount = 0.5f;
    RunStep wait = step(K::Wait, "");
    wait.wait = UntilTarget{UntilTarget::Kind::Scene, "MainScene", "scene:MainScene"};
    RunStep drop = step(K::Drop, "UI Root/Char");
    // A drop has two paths: the object moved is in path, the one it is dropped on is in to.
    drop.to = "UI Root/Sofa";
    drop.seconds = 2;
    const std::vector<RunStep> expected = {step(K::Press, "UI Root/A#2"),
                                           hold,
                                           step(K::Back, ""),
                                           drag,
                                           scroll,
                                           pinch,
                                           wait,
                                           step(K::Back, ""),
                                           drop};
    // The sizes must match before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(parsed.options->steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const RunStep& got = parsed.options->steps[i];
        SCOPED_TRACE(i);
        // Compared field by field so that the numbers get a float tolerance and a failure names
        // the field that differs.
        EXPECT_EQ(got.kind, expected[i].kind);
        EXPECT_EQ(got.path, expected[i].path);
        EXPECT_EQ(got.to, expected[i].to);
        EXPECT_EQ(got.wait, expected[i].wait);
        // Both sides are brought to float first: 0.6f widened to double is not the double 0.6, so
        // comparing at the wider precision could fail on a correct parse.
        EXPECT_FLOAT_EQ(static_cast<float>(got.seconds), static_cast<float>(expected[i].seconds));
        EXPECT_FLOAT_EQ(got.dx, expected[i].dx);
        EXPECT_FLOAT_EQ(got.dy, expected[i].dy);
        EXPECT_FLOAT_EQ(got.amount, expected[i].amount);
    }
    // Only --press feeds this list; the hold, drag, scroll, pinch and drop leave it alone. The
    // "#2" stays part of the path.
    EXPECT_EQ(parsed.options->presses, std::vector<std::string>{"UI Root/A#2"});
}

TEST(ClientOptions, UntilTargetsAndNamedStates) {
    struct Case {
        const char* text;
        UntilTarget::Kind kind;
        const char* value;
    };
    // The first colon ends the kind, so "object:UI Root/a:b" keeps its second colon in the value.
    // For a label, sprite or clip the value is the path alone, up to the first "=", and what
    // follows is checked through shows further down. A state takes the kind and value of the
    // target it is a name for.
    const Case cases[] = {
        {"scene:StartScene", UntilTarget::Kind::Scene, "StartScene"},
        {"object:UI Root/AnchorCenter/login", UntilTarget::Kind::Object, "UI Root/AnchorCenter/login"},
        {"object:UI Root/a:b", UntilTarget::Kind::Object, "UI Root/a:b"},
        {"hidden:UI Root/Battle_Obj/PF_StageStart(Clone)/BattleWave", UntilTarget::Kind::Hidden,
         "UI Root/Battle_Obj/PF_StageStart(Clone)/BattleWave"},
        {"label:UI Root/Popup/lb_message=Sold: 2 = 200", UntilTarget::Kind::Label,
         "UI Root/Popup/lb_message"},
        {"sprite:UI Root/Chat/Name/SpriteConnect=user_off", UntilTarget::Kind::Sprite,
         "UI Root/Chat/Name/SpriteConnect"},
        {"clip:GameManager/Product_106/PF_MyRoom_SpineObj=serious", UntilTarget::Kind::Clip,
         "GameManager/Product_106/PF_MyRoom_SpineObj"},
        {"state:login", UntilTarget::Kind::Object, "UI Root/AnchorCenter/login"},
        {"state:main", UntilTarget::Kind::Scene, "MainScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<UntilTarget> target = ParseUntil(c.text);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->kind, c.kind);
        EXPECT_EQ(target->value, c.value);
        // The text stays as written even for a state, whose kind and value come from the target
        // behind the name.
        EXPECT_EQ(target->text, c.text);
    }
    EXPECT_EQ(ParseUntil("label:UI Root/Popup/lb_message=Sold: 2 = 200")->shows, "Sold: 2 = 200")
        << "the text runs from the first \"=\" to the end";
    EXPECT_EQ(ParseUntil("sprite:UI Root/Chat/Name/SpriteConnect=user_off")->shows, "user_off");
    EXPECT_FALSE(ParseUntil("sprite:UI Root/Chat/Name/SpriteConnect")) << "a sprite needs its name";
    EXPECT_EQ(ParseUntil("clip:GameManager/Product_106/PF_MyRoom_SpineObj=serious")->shows, "serious");
    // The "=" is there but nothing follows it, which is refused just like the sprite above with no
    // "=" at all.
    EXPECT_FALSE(ParseUntil("clip:GameManager/Product_106/PF_MyRoom_SpineObj=")) << "a clip needs its name";
    // Every named state is listed in the help with what it means.
    const std::string help = HelpText();
    // Runs over the parser's own list, so a state added without its name and meaning in the help
    // fails here.
    for (const NamedState& state : StateNames()) {
        EXPECT_NE(help.find(std::string("state:") + state.name), std::string::npos) << state.name;
        EXPECT_NE(help.find(state.meaning), std::string::npos) << state.name;
    }
}

TEST(ClientOptions, HelpIsNotAFault) {
    for (const char* flag : {"--help", "-h"}) {
        // The line has no --data-dir, which would otherwise be a fault with code 2; asking for
        // help comes before that check.
        const ParsedCommandLine parsed = ParseCommandLine({"--config", "c", flag});
        // The options are empty for help just as for a bad line, so a caller has to look at the
        // exit code to tell them apart.
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitCode, 0);
        EXPECT_NE(parsed.message.find("Exit code"), std::string::npos);
    }
}

// The table a sweep splits a line by must agree with what the parser takes and with the help's own
// line of each option ("--drag PATH DX DY SECONDS": four values).
TEST(ClientOptions, TheOptionTableAgreesWithTheParserAndTheHelp) {
    const std::string help = HelpText();
    for (const OptionSpec& spec : OptionTable()) {
        const std::string name = spec.name;
        // The line break and two blanks in front find the option's own line rather than a mention
        // in running text. The blank behind keeps "--wait" from matching the line of
        // "--wait-other".
        const size_t at = help.find("\n  " + name + " ");
        ASSERT_NE(at, std::string::npos) << name << " has no line in the help";
        // Starts one past the match, since the match itself begins with a line break.
        const size_t end = help.find_first_of("\n", at + 1);
        // Skips the line break, the two blanks and the name, which for --drag is 3 + 6 characters,
        // and keeps the rest of that line.
        std::istringstream words(help.substr(at + 3 + name.size(), end - at - 3 - name.size()));
        int values = 0;
        // Counts the words that start with a capital and stops at the first that doesn't: PATH DX
        // DY SECONDS gives 4. A description in the help must therefore not open with a capital
        // letter, or its first word is counted as a value.
        for (std::string word;
             words >> word && !word.empty() && std::isupper(static_cast<unsigned char>(word[0]));)
            ++values;
        EXPECT_EQ(values, spec.values) << name;
        // An option without values can't be given one too few.
        if (spec.values == 0)
            continue;
        // One value short is a fault that names the option, never an unknown one.
        std::vector<std::string> line = {"--config", "c", "--data-dir", "d", name};
        // Starts at 1 to add one value fewer than needed: three for --drag, none for an option
        // that takes a single value.
        for (int i = 1; i < spec.values; ++i)
            line.push_back("1");
        const ParsedCommandLine parsed = ParseCommandLine(line);
        EXPECT_EQ(parsed.exitCode, 2) << name;
        // Code 2 alone would also come from a name the parser doesn't know, so this is the check
        // that proves the table and the parser share the option.
        EXPECT_EQ(parsed.message.find("unknown option"), std::string::npos) << name << ": " << parsed.message;
    }
    // Like help, --options is answered on its own without the required options, with code 0 and
    // the table as the message.
    const ParsedCommandLine printed = ParseCommandLine({"--options"});
    EXPECT_FALSE(printed.options);
    EXPECT_EQ(printed.exitCode, 0);
    // Each printed line holds the name, the number of values and whether the option is a step or
    // concerns the run. The line breaks on both sides make the whole line match, not just a part
    // of it.
    EXPECT_NE(printed.message.find("\n--drop 3 step\n"), std::string::npos) << printed.message;
    EXPECT_NE(printed.message.find("\n--until 1 run\n"), std::string::npos) << printed.message;
}

}  // namespace
}  // namespace client
