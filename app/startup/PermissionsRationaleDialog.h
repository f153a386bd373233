// The system's permission request. The system shows its own dialog; the answer is read when the app
// comes back to the foreground: granted goes on, refused ends the application. The check runs again
// on every later return to the foreground.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class PermissionsRationaleDialog : public engine::Component {
  public:
    static inline const std::string kPermission = "android.permission.READ_EXTERNAL_STORAGE";

    // True once the system request has been made.
    bool asked = false;

    // Keeps the continuation, shows the panel and starts the request. The panel stays shown.
    void init(std::function<void()> continuation);
    engine::Routine RequestRoutine();

    void OnApplicationFocus(bool focused) override;

  private:
    std::function<void()> continuation_;
};
