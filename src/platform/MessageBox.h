#pragma once
#include <functional>
#include <string>

namespace platform {

// The start-up error report: a message box captioned "Error" with one OK button,
// or a line on stderr when no display can show it.
void showErrorBox(const std::string& message);

// Replaces the box (tests); an empty function restores it.
void setErrorBoxHandler(std::function<void(const std::string&)> handler);

}  // namespace platform
