#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Sound.h"

namespace testing {

// Sound tests share one mixer over the dummy audio device.
class AudioTest : public Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(platform::initSound());
    }
    static void TearDownTestSuite() { platform::closeSound(); }

    // Pumps the completions until `done` holds or the audio thread had ample time.
    template <class Pred>
    static bool pumpUntil(Pred done, int maxMs = 5000) {
        for (int waited = 0; waited < maxMs; waited += 5) {
            platform::pumpSoundEvents();
            if (done()) return true;
            SDL_Delay(5);
        }
        return false;
    }

    static std::vector<unsigned char> readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

}  // namespace testing
