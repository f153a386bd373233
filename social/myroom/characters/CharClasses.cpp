/*
 * Enters the component classes of the room's characters, gift windows and tutorial in the global
 * component registry, each under a string equal to its class name, so that they can be asked for
 * by name; a renamed class must keep its string for as long as something asks for the old one.
 */
#include "social/myroom/characters/CharClasses.h"

#include "engine/core/ClassRegistry.h"
#include "social/myroom/characters/CharPlaceCtr.h"
#include "social/myroom/characters/GiftCtr.h"
#include "social/myroom/characters/MyRoomTutorial.h"
#include "social/myroom/characters/PF_CafeCharacterCtr.h"
#include "social/myroom/characters/TestChar.h"
#include "social/myroom/characters/TestIconScript.h"

void RegisterMyRoomCharClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<TestChar>("TestChar");
    r.Register<CharPlaceCtr>("CharPlaceCtr");
    r.Register<TestIconScript>("TestIconScript");
    r.Register<GiftCtr>("GiftCtr");
    r.Register<GiftItemCtr>("GiftItemCtr");
    r.Register<GiftItemScript>("GiftItemScript");
    r.Register<GiftPopupCtr>("GiftPopupCtr");
    r.Register<MyRoomTutorial>("MyRoomTutorial");
    r.Register<MyRoomTutorialCtr_Phase1>("MyRoomTutorialCtr_Phase1");
    r.Register<CafeCtr>("CafeCtr");
    r.Register<PF_CafeCharacterCtr>("PF_CafeCharacterCtr");
}
