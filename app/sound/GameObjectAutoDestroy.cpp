/*
 * Runs one game-time countdown at a time and then destroys the whole object, not just this
 * component.
 */
#include "app/sound/GameObjectAutoDestroy.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/core/Time.h"

void GameObjectAutoDestroy::Start() {
    // At scale 2 a life of 3 becomes 6 game seconds, still 3 real ones.
    if (engine::Time::timeScale() > 1.0f) {
        lifeTime *= engine::Time::timeScale();
    }
    countdown_ = StartCoroutine(Countdown());
}

void GameObjectAutoDestroy::ReSetDestroyTime(float seconds) {
    lifeTime = seconds;
    // Otherwise the earlier countdown would still destroy the object at its old time.
    countdown_.Stop();
    if (gameObject()->activeInHierarchy()) {
        countdown_ = StartCoroutine(Countdown());
    }
}

engine::Routine GameObjectAutoDestroy::Countdown() {
    co_await engine::WaitForSeconds(lifeTime);
    engine::Destroy(gameObject());
}

void GameObjectAutoDestroy::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "lifeTime", lifeTime);
}
