/*
 * Enters the room's component classes in the global component registry, each under a string that
 * matches its C++ class name. The one function here creates no component; it only pairs types with
 * names.
 */
#include "social/myroom/MyRoomClasses.h"

#include "engine/core/ClassRegistry.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/scene/CameraController.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/MyRoomMenuCtr.h"
#include "social/myroom/scene/MyRoomObjectPool.h"
#include "social/myroom/scene/MyRoomProductImageCtr.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/SpineMyRoomCtr.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureDetailInfo.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/scene/UpgradePopUp.h"

void RegisterMyRoomClasses() {
    // Bound by reference so the entries land in the global registry itself, not in a copy local to
    // this function.
    auto& r = engine::ComponentRegistry::Global();
    // The compiler checks the type argument but not the text beside it, so a mistyped string still
    // builds; a renamed class keeps its old string until that is changed too.
    r.Register<TestManager>("TestManager");
    r.Register<StructureCreator>("StructureCreator");
    r.Register<StructureSelector>("StructureSelector");
    r.Register<GridManager>("GridManager");
    r.Register<Relay>("Relay");
    r.Register<MenuMain>("MenuMain");
    r.Register<CameraController>("CameraController");
    r.Register<UpgradePopUp>("UpgradePopUp");
    r.Register<StructureDetailInfo>("StructureDetailInfo");
    r.Register<MyRoomDataManager>("MyRoomDataManager");
    r.Register<MyRoomObjectPool>("MyRoomObjectPool");
    r.Register<MyRoomProductImageCtr>("MyRoomProductImageCtr");
    r.Register<SpineMyRoomCtr>("SpineMyRoomCtr");
    r.Register<MyRoomMenuCtr>("MyRoomMenuCtr");
}
