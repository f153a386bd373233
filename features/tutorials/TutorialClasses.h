// The guided tutorials by class name, so a scene can add the one its step names.
#pragma once

void RegisterTutorialClasses();
