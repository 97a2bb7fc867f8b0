// A sound file (Ogg Vorbis or WAV) decoded whole, as the game decodes effects and music.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    auto sound = platform::Sound::fromBytes(std::vector<unsigned char>(data, data + size));
    if (sound) (void)sound->length();
    return 0;
}
