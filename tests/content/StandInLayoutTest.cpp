// The words on the stand-in art: each fits its image whole, none lies under a text
// that a script draws or under another banner, the mission backgrounds carry none,
// and enemy shots stand out from every background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Content.h"
#include "scripts/ui/MenuLinks.h"
#include "scripts/ui/MissionButtons.h"

namespace fs = std::filesystem;
using namespace content;
using scripts::MissionButton;

namespace {

// The animation names a sprite's frames are drawn with.
std::vector<std::string> animationNames(const ActorDef& a) {
    for (const SpriteNames& n : spriteNames())
        if (n.sprite == a.id + 1) {
            if (n.names.empty()) return {"Animation 1"};
            return {n.names.begin(), n.names.end()};
        }
    return {"Animation 0"};
}

const ActorDef& actor(int id) {
    const ActorDef* a = findActor(id);
    if (!a) throw std::runtime_error("no actor type " + std::to_string(id));
    return *a;
}

const BackgroundDef& background(int id) {
    for (const BackgroundDef& b : backgrounds())
        if (b.id == id) return b;
    throw std::runtime_error("no background " + std::to_string(id));
}

std::string describe(const Box& b) {
    return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + " x " +
           std::to_string(b.h) + ")";
}

// A generated bitmap font as the scripts draw with it: advance per character, line height.
struct BitmapFont {
    int lineHeight = 0;
    std::map<int, int> advance;

    explicit BitmapFont(int id) {
        std::ifstream in(fs::path(ONDRIC_BUILD_DIR) / ("assets/graphics/1x/font-" + std::to_string(id) + ".fnt"));
        std::stringstream text;
        text << in.rdbuf();
        const std::string fnt = text.str();
        std::smatch m;
        if (std::regex_search(fnt, m, std::regex("lineHeight=\"(\\d+)\""))) lineHeight = std::stoi(m[1]);
        const std::regex ch("<char id=\"(\\d+)\"[^>]*xadvance=\"(\\d+)\"");
        for (auto it = std::sregex_iterator(fnt.begin(), fnt.end(), ch); it != std::sregex_iterator(); ++it)
            advance[std::stoi((*it)[1])] = std::stoi((*it)[2]);
    }
    Box at(int x, int y, const std::string& text) const {
        int w = 0;
        for (char c : text) w += advance.count(c) ? advance.at(c) : 0;
        return {x, y, w, lineHeight};
    }
};

double luminance(uint32_t c) {
    return 0.2126 * double(c >> 16 & 255) + 0.7152 * double(c >> 8 & 255) + 0.0722 * double(c & 255);
}
int alphaOf(uint32_t c) { return int(c >> 24); }

class StandInLayoutTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { closeFonts(); }
};

// Every word is whole on its image: its measured line box lies inside the image, and the
// rendering of the text leaves no pixel outside that box.
TEST_F(StandInLayoutTest, EveryWordFitsWholeInsideItsImage) {
    auto check = [](const Label& l, int width, int height, const std::string& where) {
        SCOPED_TRACE(where + ": \"" + l.text + "\" at " + describe(l.box));
        EXPECT_GE(l.size, 8);
        EXPECT_GT(l.box.w, 0);
        EXPECT_TRUE(l.box.inside(width, height));
        constexpr int PAD = 20;
        Image probe(l.box.w + 2 * PAD, l.box.h + 2 * PAD);
        drawText(probe, PAD, PAD, l.text, l.size, 0xFFFFFFFF);
        int outside = 0, inside = 0;
        for (int y = 0; y < probe.height; ++y)
            for (int x = 0; x < probe.width; ++x) {
                if (alphaOf(probe.pixels[size_t(y) * probe.width + x]) == 0) continue;
                const bool in = x >= PAD && x < PAD + l.box.w && y >= PAD && y < PAD + l.box.h;
                (in ? inside : outside) += 1;
            }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
    };
    int labels = 0;
    for (const ActorDef& a : actorTypes())
        for (const std::string& anim : animationNames(a))
            for (const Label& l : actorLabels(a, anim)) {
                check(l, a.width, a.height, "actor " + std::to_string(a.id) + " \"" + anim + "\"");
                ++labels;
            }
    for (const BackgroundDef& b : backgrounds())
        for (const Label& l : backgroundLabels(b)) check(l, 1024, 640, "background " + std::to_string(b.id)), ++labels;
    EXPECT_GT(labels, 60);
}

// Where a script writes on an image, the art writes nothing: the menu's best and last
// scores on each mission button, the title's credits line and version, the ship's name
// on the menu, and the bonus pop-ups' own numbers.
TEST_F(StandInLayoutTest, NoWordLiesUnderATextAScriptDraws) {
    const BitmapFont scoreFont(977), nameFont(887);
    ASSERT_GT(scoreFont.lineHeight, 0);
    ASSERT_GT(nameFont.lineHeight, 0);
    // The widest score a button shows: ten significant digits and a point.
    const std::string widestScore = "88888888.88";
    struct Drawn {
        int image;  // actor type, or background id with `onBackground`
        bool onBackground;
        Box text;
    };
    std::vector<Drawn> drawn;
    for (int button = 965; button <= 975; button += 2) {
        drawn.push_back({button, false, scoreFont.at(MissionButton::SCORE_X, MissionButton::BEST_SCORE_Y, widestScore)});
        drawn.push_back({button, false, scoreFont.at(MissionButton::SCORE_X, MissionButton::LAST_SCORE_Y, widestScore)});
    }
    for (int popup : {988, 995}) drawn.push_back({popup, false, {0, 0, actor(popup).width, actor(popup).height}});
    drawn.push_back({379, true, {0, 625, 1024, scoreFont.lineHeight}});
    // The ship's name starts between x 477 and 518; the longest of the names is 13 letters.
    drawn.push_back({516, true, {477, 595, 518 - 477 + nameFont.at(0, 0, "WWWWWWWWWWWWW").w, nameFont.lineHeight}});

    for (const Drawn& d : drawn) {
        std::vector<std::pair<std::string, Label>> words;
        if (d.onBackground) {
            for (const Label& l : backgroundLabels(background(d.image))) words.push_back({"", l});
        } else {
            for (const std::string& anim : animationNames(actor(d.image)))
                for (const Label& l : actorLabels(actor(d.image), anim)) words.push_back({anim, l});
        }
        for (const auto& [anim, l] : words)
            EXPECT_FALSE(l.box.meets(d.text)) << d.image << " \"" << anim << "\": \"" << l.text << "\" at "
                                              << describe(l.box) << " under the script's text at " << describe(d.text);
    }
    // The score rows themselves fit the button.
    EXPECT_LE(MissionButton::SCORE_X + scoreFont.at(0, 0, widestScore).w, actor(965).width);
}

// The backgrounds behind the missions scroll past the player all the time: no words on
// them, nor on the spares.
TEST_F(StandInLayoutTest, OnlyTheScreenPicturesCarryWords) {
    const std::set<int> pictures = {0, 379, 516, 624, 698};
    for (const BackgroundDef& b : backgrounds())
        EXPECT_EQ(backgroundLabels(b).empty(), pictures.count(b.id) == 0) << b.id << " " << b.name;
}

// A picture's words are not hidden under the buttons and notices the scene places on it.
TEST_F(StandInLayoutTest, ScreenWordsStayClearOfThePlacedActors) {
    for (const SceneDef& s : scenes()) {
        if (s.mission) continue;
        for (const LayerDef& layer : s.layers) {
            if (layer.kind != LayerDef::Background) continue;
            for (const Label& l : backgroundLabels(background(layer.background)))
                for (const Placement& p : s.actors) {
                    const ActorDef& a = actor(p.type);
                    EXPECT_FALSE(l.box.meets({p.x, p.y, a.width, a.height}))
                        << "scene " << s.id << ": \"" << l.text << "\" under actor " << p.type;
                }
        }
    }
}

// Where the missions show two banners at once, the second one (drawn over the first)
// leaves the first one's word free; the pause panel opens over both, opaque, and hides
// every banner word whole.
TEST_F(StandInLayoutTest, BannersShownTogetherKeepTheirWordsApartAndThePauseHidesThem) {
    struct Pair {
        int first;
        double firstScaleY;  // the popping banners open to this height about their middle
        int second, secondX, secondY;
    };
    constexpr int BANNER_X = 275, BANNER_Y = 9150;
    const Pair shown[] = {
        {757, 1.2, 845, 430, 9190}, {757, 1.2, 759, 430, 9182}, {757, 1.2, 789, 430, 9182},
        {757, 1.2, 1060, 430, 9190}, {761, 1, 851, 390, 9190}, {761, 1, 765, 385, 9190},
        {761, 1, 769, 400, 9190},   {761, 1, 769, 430, 9190},  {763, 1, 767, 430, 9190},
    };
    // The sliding banners drift left by about 10 px a second for four seconds.
    constexpr int DRIFT = 50;
    const ActorDef& pause = actor(1029);
    const Box pausePanel{BANNER_X, BANNER_Y, pause.width, pause.height};

    auto inScene = [](const Box& b, int x, int y, int height, double scaleY) {
        const double mid = y + height / 2.0;
        const int top = int(std::floor(mid + (y + b.y - mid) * scaleY));
        const int bottom = int(std::ceil(mid + (y + b.y + b.h - mid) * scaleY));
        return Box{x + b.x, top, b.w, bottom - top};
    };
    for (const Pair& p : shown) {
        SCOPED_TRACE(std::to_string(p.first) + " with " + std::to_string(p.second));
        const ActorDef& first = actor(p.first);
        const ActorDef& second = actor(p.second);
        const Box cover{p.secondX - DRIFT, p.secondY, second.width + DRIFT, second.height};
        const std::vector<Label> firstWords = actorLabels(first, "Animation 0");
        ASSERT_FALSE(firstWords.empty());
        for (const Label& l : firstWords) {
            const Box b = inScene(l.box, BANNER_X, BANNER_Y, first.height, p.firstScaleY);
            EXPECT_FALSE(b.meets(cover)) << "\"" << l.text << "\" at " << describe(b);
            EXPECT_TRUE(Box({b.x - pausePanel.x, b.y - pausePanel.y, b.w, b.h}).inside(pause.width, pause.height))
                << "\"" << l.text << "\" at " << describe(b) << " shows beside the pause panel";
        }
        for (const Label& l : actorLabels(second, "Animation 0")) {
            const Box b = inScene(l.box, p.secondX - DRIFT, p.secondY, second.height, 1);
            EXPECT_TRUE(Box({b.x - pausePanel.x, b.y - pausePanel.y, b.w, b.h}).inside(pause.width, pause.height))
                << "\"" << l.text << "\" at " << describe(b) << " shows beside the pause panel";
        }
    }
    const Image panel = drawActorFrame(pause, 0, 1, "Animation 0");
    EXPECT_TRUE(std::all_of(panel.pixels.begin(), panel.pixels.end(), [](uint32_t c) { return alphaOf(c) == 255; }));
}

// Each link button says where it leads, and the script opens the address of that setting.
TEST_F(StandInLayoutTest, LinkButtonsNameThePageTheirSettingOpens) {
    std::set<int> placed;
    for (const SceneDef& s : scenes())
        for (const Placement& p : s.actors)
            if (scripts::linkButtonRow(p.type)) placed.insert(p.type);
    EXPECT_EQ(placed.size(), 5u);
    for (int button : placed) {
        const auto it = std::find_if(linkAddresses().begin(), linkAddresses().end(),
                                     [&](const LinkAddress& l) { return l.button == button; });
        ASSERT_NE(it, linkAddresses().end()) << button;
        EXPECT_EQ(std::string(scripts::linkButtonRow(button)->addressSetting), it->setting) << button;
        const std::vector<Label> words = actorLabels(actor(button), "Animation 0");
        ASSERT_EQ(words.size(), 1u) << button;
        EXPECT_EQ(words[0].text, it->label) << button;
    }
}

// Enemy shots are the enemies' red inside an outline: a dark edge (against bright stars,
// sparks and streaks) around a bright rim that outshines everything on the backgrounds.
TEST_F(StandInLayoutTest, EnemyShotsStandOutFromEveryBackground) {
    // The brightest a background pixel shows: overlays over the brightest base.
    double brightestBase = 0, brightest = 0;
    for (const BackgroundDef& b : backgrounds())
        if (b.scrolls && b.opaque)
            for (uint32_t c : drawBackground(b).pixels) brightestBase = std::max(brightestBase, luminance(c));
    for (const BackgroundDef& b : backgrounds())
        if (b.scrolls)
            for (uint32_t c : drawBackground(b).pixels) {
                const double a = alphaOf(c) / 255.0;
                brightest = std::max(brightest, a * luminance(c) + (1 - a) * brightestBase);
            }
    constexpr double DARK = 40, MARGIN = 60;
    int shots = 0;
    for (const ActorDef& a : actorTypes()) {
        if (a.role != Role::EnemyShot) continue;
        ++shots;
        SCOPED_TRACE(a.id);
        const Image im = drawActorFrame(a, 0, 1, "Animation 0");
        const uint32_t* row = &im.pixels[size_t(im.height / 2) * im.width];
        int x = 0;
        while (x < im.width && alphaOf(row[x]) == 0) ++x;
        ASSERT_LT(x, im.width);
        EXPECT_LT(luminance(row[x]), DARK) << "no dark edge";
        while (x < im.width && luminance(row[x]) < DARK) ++x;
        ASSERT_LT(x, im.width);
        EXPECT_GE(luminance(row[x]), brightest + MARGIN) << "the rim does not outshine the backgrounds";
        int lit = 0, red = 0;
        for (uint32_t c : im.pixels) {
            if (alphaOf(c) < 255 || luminance(c) < DARK) continue;
            ++lit;
            const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), bl = int(c & 255);
            red += r >= 200 && r >= g + 40 && r >= bl + 40;
        }
        EXPECT_GE(red * 4, lit * 3) << "not the enemies' colours";
    }
    EXPECT_EQ(shots, 14);
}

}  // namespace
