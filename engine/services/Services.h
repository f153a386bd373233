// The one place game code finds its platform services. Each slot holds an interface; the client
// program runs on the local implementations, and a test installs fresh ones per case (Reset) or
// swaps in its own. Only the main thread touches the registry.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/services/AnalyticsService.h"
#include "engine/services/ChatService.h"
#include "engine/services/DeviceService.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/PushService.h"
#include "engine/services/RoomService.h"
#include "engine/services/SignInService.h"
#include "engine/services/StoreService.h"

namespace engine {

class Engine;
class LocalSignInService;
class LocalAuthService;
class LocalAnalyticsService;
class LocalCrashService;
class LocalPushService;
class LocalNotificationService;
class LocalStoreService;
class LocalChatService;
class LocalRoomService;
class LocalDevice;

// The local implementations installed by the last Reset, with their test controls.
struct LocalServices {
    std::shared_ptr<LocalSignInService> signIn;
    std::shared_ptr<LocalAuthService> auth;
    std::shared_ptr<LocalAnalyticsService> analytics;
    std::shared_ptr<LocalCrashService> crash;
    std::shared_ptr<LocalPushService> push;
    std::shared_ptr<LocalNotificationService> notifications;
    std::shared_ptr<LocalStoreService> store;
    std::shared_ptr<LocalChatService> chat;
    std::shared_ptr<LocalRoomService> rooms;
    std::shared_ptr<LocalDevice> device;
};

class Services {
  public:
    static SignInService& SignIn();
    static AuthService& Auth();
    static AnalyticsService& Analytics();
    static CrashService& Crash();
    static PushService& Push();
    static NotificationService& Notifications();
    static StoreService& Store();
    static ChatService& Chat();
    static RoomService& Rooms();
    static DeviceService& Device();

    // Where completions from other threads wait for the frame loop.
    static MainThreadQueue& MainThread() { return MainThreadQueue::Main(); }

    // Once a frame, on the main thread: runs the completions handed over since the last frame, in
    // order, then services every chat and room client.
    static void Update();

    // Registers Update as the engine's once-a-frame service hook (before the components' Update,
    // so a completion handed over during frame N is seen by frame N+1's components), and passes a
    // quit asked of the device on to the engine. The hook lives as long as the engine. Returns the
    // hook's id.
    static std::uint64_t Attach(Engine& engine);

    // Installs fresh local implementations in every slot and drops queued completions.
    static const LocalServices& Reset();
    // The local implementations of the last Reset (made on first use).
    static const LocalServices& Locals();

    static void Set(std::shared_ptr<SignInService> service);
    static void Set(std::shared_ptr<AuthService> service);
    static void Set(std::shared_ptr<AnalyticsService> service);
    static void Set(std::shared_ptr<CrashService> service);
    static void Set(std::shared_ptr<PushService> service);
    static void Set(std::shared_ptr<NotificationService> service);
    static void Set(std::shared_ptr<StoreService> service);
    static void Set(std::shared_ptr<ChatService> service);
    static void Set(std::shared_ptr<RoomService> service);
    static void Set(std::shared_ptr<DeviceService> service);
};

}  // namespace engine
