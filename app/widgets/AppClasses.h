// Registers by class name the components of the asset, sound and widget folders, so templates and
// scenes can carry them ("UISequenceAnimation" on "White_Spr", "GameObjectAutoDestroy", ...).
#pragma once

void RegisterAssetSoundWidgetClasses();
