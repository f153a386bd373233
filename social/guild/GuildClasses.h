#pragma once

// The guild's components that scenes and templates name.
void RegisterGuildClasses();
