/*
 * Holds the fixed table of lobby tutorials and decides from it what the player's current tutorial
 * id starts. ChooseLobbyTutorial looks the id up through FindLobbyTutorial and then weighs the
 * entry's kind and content-open flag; the caller carries the choice out. The functions keep no
 * state, and the pointers they return lead into the constant table, so they stay valid for the
 * whole run and must not be freed.
 */
#include "app/lobby/LobbyTutorials.h"

#include <array>

namespace lobby {
namespace {

using K = TutorialEntryKind;

// One line per tutorial the lobby starts.
constexpr std::array kLobbyTutorials = {
    LobbyTutorial{891001, "TutorialAdvBattle", K::ADV_BATTLE},
    LobbyTutorial{891002, "TutorialGacha", K::POPUP, nullptr, "PF_Tutorial_Gacha", 2},
    LobbyTutorial{891003, "TutorialType", K::POPUP, nullptr, "PF_Tutorial_Type", -1},
    LobbyTutorial{891004, "TutorialBattlePath", K::POPUP, nullptr, "PF_Tutorial_BattlePath", 6},
    LobbyTutorial{891005, "TutorialCharacterEnhance", K::NOTICE, nullptr, nullptr, 0, "CardInvenScene"},
    LobbyTutorial{891006, "TutorialBattlePath2", K::POPUP, nullptr, "PF_Tutorial_BattlePath2", 6},
    LobbyTutorial{891007, "TutorialCharacterEnhance", K::NOTICE, nullptr, nullptr, 0, "CardInvenScene"},
    LobbyTutorial{891008, "TutorialCharacterEnhance", K::NOTICE, nullptr, nullptr, 0, "CardInvenScene"},
    LobbyTutorial{891009, "TutorialBattlePath3", K::POPUP, nullptr, "PF_Tutorial_BattlePath3", 4},
    LobbyTutorial{891100, "TutorialSupply", K::POPUP, "supply", "PF_Tutorial_Supply", 1},
    LobbyTutorial{891101, "TutorialProduce", K::NOTICE, "produce", nullptr, 0, "IncubateScene"},
    LobbyTutorial{891103, "TutorialSimulatorRoom", K::NOTICE, "simulator_room", nullptr, 0, "MainStoryScene"},
    LobbyTutorial{891105, "TutorialMyRoom", K::NOTICE, "my_room", nullptr, 0, "MyRoom"},
    LobbyTutorial{891106, "TutorialExplore", K::NOTICE, "explore", nullptr, 0, "MainStoryScene"},
    LobbyTutorial{891107, "TutorialLimitBreak", K::NOTICE, "limit_break", nullptr, 0, "CardInvenScene"},
    LobbyTutorial{891108, "TutorialIncubate", K::NOTICE, "incubate", nullptr, 0, "IncubateScene"},
    LobbyTutorial{891109, "TutorialLostLibrary", K::NOTICE, "lost_library", nullptr, 0, "MainStoryScene"},
    LobbyTutorial{891111, "TutorialGuild", K::NOTICE, "guild", nullptr, 0, "GuildScene"},
    LobbyTutorial{891112, "TutorialPvp", K::NOTICE, "pvp", nullptr, 0, "ArenaScene"},
    LobbyTutorial{891113, "TutorialDungeon", K::NOTICE, "dungeon", nullptr, 0, "DungeonScene"},
    LobbyTutorial{891114, "TutorialSoulLink", K::NOTICE, "soul_link", nullptr, 0, "CardInvenScene"},
    LobbyTutorial{891118, "TutorialDungeonNew", K::NOTICE, "dungeon_new", nullptr, 0, "RealDungeonScene"},
};

}  // namespace

// Goes through the table from the top, so with two lines of the same id the first would win. Ids
// without a line, such as 891102, give null.
const LobbyTutorial* FindLobbyTutorial(int tutorialId) {
    for (const LobbyTutorial& t : kLobbyTutorials) {
        if (t.kind == tutorialId)
            return &t;
    }
    return nullptr;
}

TutorialChoice ChooseLobbyTutorial(int tutorialId, bool rowExists, const p_content_open& open) {
    if (!rowExists)
        return {};
    const LobbyTutorial* tutorial = FindLobbyTutorial(tutorialId);
    // The opening battle leaves before the music is switched on and before a flag could be tested.
    if (tutorial && tutorial->what == K::ADV_BATTLE)
        return {tutorial, false};
    TutorialChoice choice{nullptr, true};
    // With 891101 and "produce" at 0 the result is no tutorial but music on; at 1 it is both.
    // 891002 has no flag and passes untested.
    if (tutorial && (!tutorial->flag || open.Flag(tutorial->flag) == 1))
        choice.tutorial = tutorial;
    return choice;
}

}  // namespace lobby
