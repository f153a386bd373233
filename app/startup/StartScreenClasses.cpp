#include "app/startup/StartScreenClasses.h"

#include "app/startup/NickNameCtr.h"
#include "engine/core/ClassRegistry.h"

void RegisterStartScreenClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<NickNameCtr>("NickNameCtr");
}
