// What a game process sets up before its first scene: every module's classes by name, and the
// shared managers that live for the whole run, each plugged into the ones it needs.
#pragma once

namespace client {

// Registers the component classes of every module, so scenes and templates can name them.
// Idempotent.
void RegisterGameClasses();

// Creates the shared managers (scene, popups, sound, assets, master data, notifications, push) on
// the current engine and fills the hooks between them. Call after the platform services are attached.
void StartSharedManagers();

// Called when a scene becomes current: the managers that belong to one scene are made in it.
void SceneBecameCurrent();

}  // namespace client
