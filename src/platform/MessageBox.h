#pragma once
#include <functional>
#include <string>

namespace platform {

// The start-up error report: a line on stderr, and a message box captioned "Error"
// with one OK button when there is a display to show it.
void showErrorBox(const std::string& message);

// Replaces the box (tests); an empty function restores it.
void setErrorBoxHandler(std::function<void(const std::string&)> handler);

}  // namespace platform
