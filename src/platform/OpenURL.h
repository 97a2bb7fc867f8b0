#pragma once
#include <functional>
#include <string>

namespace platform {

// Opens a web address in the system's browser (no shell involved). Only http,
// https and mailto addresses are opened; false, with a trace, otherwise or on failure
// (on Linux also where no xdg-open is found on the PATH to start a browser with).
bool openURL(const std::string& url);

// With this set, a checked address goes to it instead of the browser (tests).
inline std::function<bool(const std::string&)> openURLHook;

}  // namespace platform
