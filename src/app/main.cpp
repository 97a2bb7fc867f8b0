// Process entry. Start-up grows with the platform layer and the engine.
#include "runtime/Trace.h"

int main(int argc, char** argv) {
    runtime::trace("ondric: nothing to run yet");
    return 0;
}
