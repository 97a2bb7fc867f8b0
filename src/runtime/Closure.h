#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/TextError.h"
#include "runtime/Value.h"

namespace runtime {

// A closure as a dynamic value: called with a list of values, gives a value.
// Held through FunctionRef; its identity is the pointer.
struct Function : std::function<Value(ArgList)> {
    using std::function<Value(ArgList)>::function;
};

// Wraps a callable taking (ArgList) and returning a Value or nothing.
template <class F>
    requires std::invocable<F&, ArgList>
FunctionRef makeFunction(F&& f) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, ArgList>>) {
        return std::make_shared<Function>([g = std::forward<F>(f)](ArgList a) mutable -> Value {
            g(a);
            return Value();
        });
    } else {
        return std::make_shared<Function>(std::forward<F>(f));
    }
}

// Calls the function; a null or empty one raises TextError("Null Function Pointer").
Value callFunction(const FunctionRef& f, ArgList args = {});

}  // namespace runtime
