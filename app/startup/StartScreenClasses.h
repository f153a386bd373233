// Registers by class name the start scene's screen controllers, so the scene file and templates can
// carry them ("TermsCtr" on "UI Root/AnchorCenter/Terms", "NickNameCtr", ...).
#pragma once

void RegisterStartScreenClasses();
