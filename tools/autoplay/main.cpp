// autoplay: plays the game headless and reports what happened. See usage().
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "Autoplay.h"

namespace {

// Printed on --help and after an argument error; it lists every option main accepts.
void usage() {
    std::cerr << "usage: autoplay [options]\n"
                 "  --content DIR       generated content (default: the build folder)\n"
                 "  --scene ID          scene to start in (default 28, the warning screen)\n"
                 "  --seconds S         game time to run (default 60)\n"
                 "  --seed N            random seed of the game and the generated input (default 1)\n"
                 "  --damage N          hold every player damage value at N\n"
                 "  --shield            hold the ship's shield full\n"
                 "  --hard              the same as --damage 100000 --shield\n"
                 "  --every S           seconds between sample lines (default 10)\n"
                 "  --input FILE        replay recorded input instead of generating it\n"
                 "  --record FILE       write the input used, to replay it later\n"
                 "  --save FILE         start from this save: the title screen loads it, then the scene starts\n"
                 "  --quiet             events and the summary only\n"
                 "  --expect-boss T     fail unless boss type T was met (repeatable)\n"
                 "  --expect-killed T   fail unless boss type T was met and is gone (repeatable)\n"
                 "  --expect-scene ID   fail unless the scene was entered (repeatable)\n"
                 "  --expect-attribute NAME=TEXT  fail unless the game attribute reads TEXT at the end\n"
                 "  --max-actors N      fail if live actors ever exceed N\n"
                 "  --memory            print what holds memory at the end: images, textures, sounds,\n"
                 "                      actors, scene data, other (and the peak)\n";
}

}  // namespace

// Exits 2 on a bad argument or missing content, 1 when the run reports any failure and 0
// otherwise. Options are read left to right, and a later one overrides an earlier one: --hard then
// --damage 5 leaves damage at 5 with the shield on.
int main(int argc, char** argv) {
    // Headless: no sound device is needed (an explicit choice in the environment stands).
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    autoplay::Options o;
    // Defaults to the build folder named at compile time by ONDRIC_BUILD_DIR.
    o.content = ONDRIC_BUILD_DIR;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            // Consumes the following argument as this option's value and throws when the option is
            // last. That throw, like those of std::stoi and std::stod on bad numbers, lands in the
            // catch below.
            auto next = [&]() -> std::string {
                if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
                return argv[++i];
            };
            // Content and save paths are made absolute against the current directory.
            if (a == "--content") o.content = std::filesystem::absolute(next()).string();
            else if (a == "--scene") o.scene = std::stoi(next());
            else if (a == "--seconds") o.seconds = std::stod(next());
            else if (a == "--seed") o.seed = std::stoull(next());
            else if (a == "--damage") o.damage = std::stod(next());
            else if (a == "--shield") o.shield = true;
            else if (a == "--hard") o.damage = 100000, o.shield = true;
            else if (a == "--every") o.every = std::stod(next());
            else if (a == "--input") o.input = next();
            else if (a == "--record") o.record = next();
            else if (a == "--save")
                o.save = std::filesystem::absolute(next()).string();
            else if (a == "--quiet") o.quiet = true;
            else if (a == "--expect-boss") o.expectBosses.push_back(std::stoi(next()));
            else if (a == "--expect-killed") o.expectKilled.push_back(std::stoi(next()));
            else if (a == "--expect-scene") o.expectScenes.push_back(std::stoi(next()));
            else if (a == "--expect-attribute") {
                std::string v = next();
                // Splits at the first '=', so the text may itself hold '=' and may be empty, while
                // an empty name is refused: "score=120" gives ("score", "120") and "=5" throws.
                std::size_t eq = v.find('=');
                if (eq == std::string::npos || eq == 0) throw std::invalid_argument("--expect-attribute needs NAME=TEXT");
                o.expectAttributes.push_back({v.substr(0, eq), v.substr(eq + 1)});
            } else if (a == "--max-actors") o.maxActors = std::stoi(next());
            else if (a == "--memory") o.memory = true;
            else if (a == "--help" || a == "-h") return usage(), 0;
            else throw std::invalid_argument("unknown option " + a);
        }
    } catch (const std::exception& ex) {
        // Any parsing error prints its message and then the usage.
        std::cerr << "autoplay: " << ex.what() << "\n";
        usage();
        return 2;
    }
    // Checked before the run: without the scene list under assets/data, the folder is taken as
    // holding no generated content.
    if (!std::filesystem::exists(o.content + "/assets/data/scenes.xml")) {
        std::cerr << "autoplay: no generated content in " << o.content << "\n";
        return 2;
    }
    // Events stream to stdout as they happen; the summary follows once the run ends.
    autoplay::Report r = autoplay::run(o, std::cout);
    autoplay::printSummary(r, std::cout);
    return r.failures.empty() ? 0 : 1;
}
