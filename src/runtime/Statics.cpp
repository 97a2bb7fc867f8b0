#include "runtime/Statics.h"

#include "runtime/Clock.h"
#include "runtime/Random.h"

namespace runtime {

void resetStatics() {
    Clock::resetStatics();
    Random::resetStatics();
}

}  // namespace runtime
