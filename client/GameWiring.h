// What a game process sets up before its first scene: every module's classes by name, and the
// shared managers that live for the whole run, each plugged into the ones it needs.
#pragma once

#include <string>

namespace client {

// Registers the component classes of every module, so scenes and templates can name them.
// Idempotent.
void RegisterGameClasses();

// Reads what the game takes from the configuration file beyond Define's values: the platform
// sign-in settings. Throws ConfigError for a value of the wrong kind.
void LoadGameSettings(const std::string& configPath);

// The one place where the program makes its shared managers: master data, scenes, sound, popups,
// templates, assets, the player's account, units and decks, notifications and push, on the current
// engine, each plugged into the ones it needs. A manager counts as part of the game once it is made
// here. Call after the platform services are attached; push messaging is set up by the start
// scene's sign-in set-up, once.
void StartSharedManagers();

// Battle preparation (client/WirePrep.cpp): the ready screens' and dungeon scenes' classes by name and
// the hooks they take from the managers before them. Called by RegisterGameClasses; idempotent.
void WirePrep();
// The preparation's hooks on the shared managers (the scene manager's jump to a station dungeon).
// Called by StartSharedManagers.
void StartPrep();

// The lobby's hooks into units, the battle and the scene manager (WireLobby.cpp).
void StartLobby();

// The dialogue engine and the story pages: the prologue's and the battle's dialogue hooks, and the
// seen dialogues of the player data (client/WireStory.cpp). Called by StartSharedManagers.
void StartStoryManagers();

// The current battle's entry and result calls and the result screens, plugged into the screens
// that start a battle and into the battle scene (WireBattleData.cpp).
void WireBattleData();

// The world map and the daily contents (client/WireWorld.cpp): their classes, and their managers of the
// whole run.
void RegisterWorld();
void StartWorldManagers();

// The facilities and tutorials (client/WireFacilities.cpp): the lobby's supply page, small supply
// buttons, completion window and shelter, and the unit picker's supply mode. Called by
// StartSharedManagers.
void StartFacilities();

// The guided tutorials (client/WireTutorials.cpp): their classes by name (called by
// RegisterGameClasses), the lobby's tutorial popups and the battle result's guides (called by
// StartSharedManagers).
void RegisterTutorials();
void StartTutorials();

// The lobby's menus: the options page, the main menu popup and the quick-move bar
// (client/WireMenu.cpp): their classes, and their hooks into the other screens.
void RegisterMenu();
void StartMenu();

// The story scenes: the main story's battle road and search purchase, the story book and the side
// stories (client/WireStoryScenes.cpp): their classes.
void RegisterStoryScenes();

// The side story: the ready screen's start in its scene, and the inventory and exchange rows of its
// shop (client/WireSideStory.cpp). Called by StartSharedManagers.
void StartSideStory();

// The card inventory scene's deck save and way home, and the ready screens' unit picker
// (client/WireUnits.cpp). Called by StartSharedManagers.
void StartUnits();

// The inventory: the unit holder's equipment hooks into the inventory's pieces, rules and calls, and
// the lobby's inventory button into the main inventory screen (client/WireInventory.cpp). Called by
// StartSharedManagers.
void StartInventory();

// MyRoom: the room scene's classes and what the room takes from the client's managers
// (client/WireMyRoom.cpp). Called by StartSharedManagers.
void StartMyRoom();
// MyRoom's windows: visits, the guestbook (client/WireMyRoomWindows.cpp). Called by StartSharedManagers.
void StartMyRoomWindows();
// The MyRoom shop: its window's and popups' classes by name (client/WireMyRoomShop.cpp). Called by
// StartSharedManagers.
void StartMyRoomShop();
// MyRoom's room characters, placement, gifts and tutorial: their classes (client/WireMyRoomChars.cpp).
// Called by StartSharedManagers.
void StartMyRoomChars();
// Missions, events and attendance: their classes, their managers of the whole run, and the lobby's
// and the dungeon page's hooks into them (client/WireMissions.cpp). Called by StartSharedManagers.
void StartMissions();
// The shop and the gacha: their classes, their data managers, the lobby's, the quick-move bar's and
// the popups' ways into their overlays, and the scene manager's close (client/WireShop.cpp). Called
// by StartSharedManagers.
void StartShop();

// The unit detail page the card inventory opens (client/WireUnitPages.cpp). Called by StartUnits.
void StartUnitPages();

// The guild (client/WireGuild.cpp): its classes and the hooks of the screens and the battle into its
// records (called by RegisterGameClasses), and the battle's look at the boss being fought (called by
// StartSharedManagers).
void WireGuild();
void StartGuild();
// Chat, mail and profiles (client/WireSocial.cpp): their classes, the chat client's scene-switch and
// sign-out hooks, the lobby's mailbox and the profile popups' popups. Called by StartSharedManagers.
void StartSocial();
// The arena: its scene's classes, the deck pages' hooks into the unit picker and the arena battle's
// result screen on the battle scene (client/WireArena.cpp). Called by StartSharedManagers.
void StartArena();

// Called when a scene becomes current: the managers that belong to one scene are made in it.
void SceneBecameCurrent();

}  // namespace client
