/*
 * Opens an address with SDL_OpenURL after checking it: any control character, or a scheme other
 * than http, https or mailto in any letter case, refuses it with a trace. When openURLHook is set,
 * it takes the checked address instead of SDL. Where xdg-open is the launcher, the PATH is
 * searched for it first, since SDL's result does not show whether it started.
 */
#include "platform/OpenURL.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
#include <unistd.h>
#define ONDRIC_OPENS_WITH_XDG_OPEN 1
#endif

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

#ifdef ONDRIC_OPENS_WITH_XDG_OPEN
// SDL hands the address to xdg-open in a process of its own and reports success
// whether or not that program could be started; so it is looked for first.
bool onPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/bin:/usr/bin";  // what execlp searches then
    while (true) {
        const size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // An empty entry, as between the colons of "/usr/bin::/bin", means the current directory.
        if (dir.empty()) dir = ".";
        if (access((dir + "/" + std::string(program)).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        dirs.remove_prefix(colon + 1);
    }
}
#endif

}  // namespace

bool openURL(const std::string& url) {
    // Bytes 0 to 31 and 127 are refused; bytes from 128 up pass this test.
    bool controlChars = std::any_of(url.begin(), url.end(), [](char c) { return (unsigned char)c < 32 || c == 127; });
    if (controlChars || !(startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://") ||
                          startsWithNoCase(url, "mailto:"))) {
        runtime::trace("Not opening address: " + url);
        return false;
    }
    if (openURLHook) return openURLHook(url);
#ifdef ONDRIC_OPENS_WITH_XDG_OPEN
    if (!onPath("xdg-open")) {
        runtime::trace("Could not open address " + url + ": no xdg-open on the PATH to start a web browser with");
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        runtime::trace("Could not open address " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
