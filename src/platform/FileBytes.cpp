/*
 * Reads a whole file into a byte vector through an SDL stream, and closes the stream on every path
 * once it has opened.
 */
#include "platform/FileBytes.h"

#include <SDL.h>

namespace platform {

bool readFileBytes(const std::string& path, std::uint64_t maxBytes, std::vector<unsigned char>& bytes,
                   std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = std::string("the file cannot be opened (") + SDL_GetError() + ")";
        return false;
    }
    Sint64 size = SDL_RWsize(rw);
    // SDL_RWsize gives a negative size when it cannot tell the size, and such a file is refused as
    // too large.
    bool fits = size >= 0 && std::uint64_t(size) <= maxBytes;
    if (fits) {
        bytes.resize(std::size_t(size));
        fits = SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
        if (!fits) error = "the file cannot be read";
    } else {
        error = "the file is too large";
    }
    SDL_RWclose(rw);
    return fits;
}

}  // namespace platform
