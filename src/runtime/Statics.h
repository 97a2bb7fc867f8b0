#pragma once

namespace runtime {

// Class-level state convention: every class that keeps class-level (static)
// state offers `static void resetStatics()`, which puts that state back to its
// start values. Tests call it (directly or through their library's reset
// function) so that test order never matters. This one resets the runtime's
// own: the current clock (back to real time), the shared random generator
// (back to its default seed) and the record of warnings traced once.
void resetStatics();

}  // namespace runtime
