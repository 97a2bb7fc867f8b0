/*
 * Checks the pointer and the wrapped callable before the call; either empty throws.
 */
#include "runtime/Closure.h"

namespace runtime {

Value callFunction(const FunctionRef& f, ArgList args) {
    if (!f || !*f) throw TextError("Null Function Pointer");
    return (*f)(args);
}

}  // namespace runtime
