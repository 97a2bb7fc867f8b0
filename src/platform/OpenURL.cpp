#include "platform/OpenURL.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "runtime/Trace.h"

namespace platform {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower((unsigned char)text[i]) != prefix[i]) return false;
    return true;
}

}  // namespace

bool openURL(const std::string& url) {
    bool controlChars = std::any_of(url.begin(), url.end(), [](char c) { return (unsigned char)c < 32 || c == 127; });
    if (controlChars || !(startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://") ||
                          startsWithNoCase(url, "mailto:"))) {
        runtime::trace("Not opening address: " + url);
        return false;
    }
    if (openURLHook) return openURLHook(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        runtime::trace("Could not open address " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
