/*
 * Out-of-line throw for physAssert, keeping the inline check small.
 */
#include "physics/common/PhysSettings.h"

#include "runtime/TextError.h"

namespace physics::common {


void PhysSettings::assertionFailed() { throw runtime::TextError("Assertion Failed"); }

}  // namespace physics::common
