// The client program. For now it runs the engine's own example.
#include "engine/core/Debug.h"

int main() {
    engine::Debug::Log("client: engine example");
    return 0;
}
