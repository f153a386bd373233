/*
 * Keeps one process-wide registry of service slots and hands out references into it. The first
 * accessor or setter call fills every slot with a local implementation, and Reset does the same on
 * demand. Once a frame, Update runs the queued completions and then services chat and rooms
 * through whatever the slots hold at that moment. Attach ties that step to an engine's frame loop.
 */
#include "engine/services/Services.h"

#include <utility>

#include "engine/core/Engine.h"

#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalChat.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/LocalPushService.h"
#include "engine/services/LocalRooms.h"
#include "engine/services/LocalSignInService.h"
#include "engine/services/LocalStoreService.h"

namespace engine {

namespace {

struct Registry {
    Registry() {
        // The queue must outlive the services: their worker threads post into it.
        MainThreadQueue::Main();
    }
    bool installed = false;
    // Shares ownership with the slots below. A Set replaces just the slot, so the local service
    // stays alive here, and reachable through Locals(), until the next Reset.
    LocalServices locals;
    std::shared_ptr<SignInService> signIn;
    std::shared_ptr<AuthService> auth;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<CrashService> crash;
    std::shared_ptr<PushService> push;
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<StoreService> store;
    std::shared_ptr<ChatService> chat;
    std::shared_ptr<RoomService> rooms;
    std::shared_ptr<DeviceService> device;
};

// Access without the installed check. Reset must use this one, since Get() calls Reset while
// nothing is installed.
Registry& RawSlots() {
    static Registry registry;
    return registry;
}

}  // namespace

const LocalServices& Services::Reset() {
    Registry& r = RawSlots();
    // Drop the old services first: their pending completions are guarded and die with them.
    r = Registry{};
    r.installed = true;
    // Runs after the old services are gone, so whatever they queued up to their end is dropped
    // too, and before the new ones exist, so nothing of theirs is lost.
    MainThreadQueue::Main().Clear();
    auto& m = MainThreadQueue::Main();
    r.locals.signIn = std::make_shared<LocalSignInService>(m);
    r.locals.auth = std::make_shared<LocalAuthService>(m);
    r.locals.analytics = std::make_shared<LocalAnalyticsService>();
    r.locals.crash = std::make_shared<LocalCrashService>();
    r.locals.push = std::make_shared<LocalPushService>(m);
    r.locals.notifications = std::make_shared<LocalNotificationService>();
    r.locals.store = std::make_shared<LocalStoreService>(m);
    r.locals.chat = std::make_shared<LocalChatService>();
    r.locals.rooms = std::make_shared<LocalRoomService>();
    r.locals.device = std::make_shared<LocalDevice>(m);
    r.signIn = r.locals.signIn;
    r.auth = r.locals.auth;
    r.analytics = r.locals.analytics;
    r.crash = r.locals.crash;
    r.push = r.locals.push;
    r.notifications = r.locals.notifications;
    r.store = r.locals.store;
    r.chat = r.locals.chat;
    r.rooms = r.locals.rooms;
    r.device = r.locals.device;
    // The registry is assigned in place, so this reference stays valid across later Resets but
    // then shows the newer services.
    return r.locals;
}

namespace {
// Installs on first use, also for a setter: a Set made before anything else fills all slots first
// and then swaps its own, so no later first access overwrites it.
Registry& Get() {
    Registry& r = RawSlots();
    if (!r.installed) {
        Services::Reset();
    }
    return r;
}
}  // namespace

const LocalServices& Services::Locals() {
    return Get().locals;
}

SignInService& Services::SignIn() {
    return *Get().signIn;
}
AuthService& Services::Auth() {
    return *Get().auth;
}
AnalyticsService& Services::Analytics() {
    return *Get().analytics;
}
CrashService& Services::Crash() {
    return *Get().crash;
}
PushService& Services::Push() {
    return *Get().push;
}
NotificationService& Services::Notifications() {
    return *Get().notifications;
}
StoreService& Services::Store() {
    return *Get().store;
}
ChatService& Services::Chat() {
    return *Get().chat;
}
RoomService& Services::Rooms() {
    return *Get().rooms;
}
DeviceService& Services::Device() {
    return *Get().device;
}

void Services::Update() {
    // Drains before Get(), because a first Get() resets and would clear completions still waiting.
    MainThreadQueue::Main().Drain();
    Registry& r = Get();
    r.chat->ServiceAll();
    r.rooms->ServiceAll();
}

std::uint64_t Services::Attach(Engine& engine) {
    Engine* target = &engine;
    return engine.AddFrameHook(FramePhase::Services, [target] {
        Services::Update();
        // The loop ends on the engine's flag; the device only records the request.
        if (Services::Device().QuitRequested() && !target->quitRequested()) {
            // The quitRequested() check keeps a device request that stays set from calling Quit
            // again each frame.
            target->Quit();
        }
    });
}

// A null service would turn every later call into a crash; keep the current one instead.
#define ENGINE_SERVICES_SETTER(Type, slot)              \
    void Services::Set(std::shared_ptr<Type> service) { \
        if (service) {                                  \
            Get().slot = std::move(service);            \
        }                                               \
    }
// Replacing a slot can destroy the service it held, so a reference taken earlier from an accessor
// should not be kept across a Set or Reset.
ENGINE_SERVICES_SETTER(SignInService, signIn)
ENGINE_SERVICES_SETTER(AuthService, auth)
ENGINE_SERVICES_SETTER(AnalyticsService, analytics)
ENGINE_SERVICES_SETTER(CrashService, crash)
ENGINE_SERVICES_SETTER(PushService, push)
ENGINE_SERVICES_SETTER(NotificationService, notifications)
ENGINE_SERVICES_SETTER(StoreService, store)
ENGINE_SERVICES_SETTER(ChatService, chat)
ENGINE_SERVICES_SETTER(RoomService, rooms)
ENGINE_SERVICES_SETTER(DeviceService, device)
#undef ENGINE_SERVICES_SETTER

}  // namespace engine
