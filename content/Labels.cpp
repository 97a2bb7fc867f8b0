// The words on the stand-in art: what a player reads on each button, banner and
// picture at the moment the scene shows it, placed clear of what the scripts draw.
#include <algorithm>

#include "Content.h"
#include "scripts/ui/MissionButtons.h"

namespace content {

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t AMBER = 0xFFFFCA28;
constexpr uint32_t PALE = 0xFFB0BEC5;
constexpr uint32_t TITLE_BLUE = 0xFF4FC3F7;
constexpr uint32_t SKY = 0xFFB3E5FC;
constexpr int MARGIN = 4;  // kept free on each side of a fitted label
constexpr int SMALLEST = 8;

// The menu prints a mission's best and last score on the button, in a font about 12 px
// tall: the number and the lock stay left of the scores, the captions of the two rows at
// the right end.
constexpr int SCORE_X = scripts::MissionButton::SCORE_X;
constexpr int SCORE_ROW[2] = {scripts::MissionButton::BEST_SCORE_Y, scripts::MissionButton::LAST_SCORE_Y};

// Popping banners open at (275, 9150) and a smaller banner follows at y 9182 or 9190
// over their lower part; the tall one opens to 1.2 times its height about its middle.
// Their word stays in rows 6 to 31, above the follower and inside the pause panel.
constexpr int POPPING_TEXT_TOP = 6;
constexpr int POPPING_TEXT_SIZE = 20;

bool isMissionButton(int id) { return id >= 965 && id <= 975 && id % 2 == 1; }
bool isHangarButton(int id) { return id >= 947 && id <= 963 && id % 2 == 1; }
bool isPopping(int id) { return id == 757 || id == 761 || id == 763; }

// The short word of a banner; empty where the art carries none.
std::string bannerWord(int id) {
    switch (id) {
        case 532: return "GET READY";      // the intro, while the ship cannot be steered
        case 757: return "MISSION START";  // every mission's first seconds
        case 845: return "MISSION 1";      // follows 757 in mission 1
        case 759: return "MISSION 2";
        case 789: return "MISSION 3";
        case 1060: return "SURVIVAL";      // follows 757 in the endless mission
        case 761: return "WARNING";        // before a new wave, a mid-boss or the boss
        case 763: return "WARNING";        // before the scrolling speeds up
        case 851: return "NEXT WAVE";
        case 765: return "MID-BOSS";
        case 767: return "SPEED UP";
        case 769: return "BOSS AHEAD";
        case 1029: return "PAUSED";
        case 1062: return "NEW? TRY THE TUTORIAL";
        default: return "";
    }
}

std::vector<Label> bannerLabels(const ActorDef& a, const std::string& anim) {
    const std::string word = bannerWord(a.id);
    // The closed look of a popping banner is an empty bar.
    if (word.empty() || anim == "Animation 1") return {};
    const int cx = a.width / 2;
    if (isPopping(a.id)) return {centredLabel(word, POPPING_TEXT_SIZE, WHITE, cx, POPPING_TEXT_TOP)};
    if (a.id == 1029)
        return {centredLabel(word, 28, WHITE, cx, 14),
                fitLabel("Esc, X or Enter: play on     Space: back to the menu", 14, PALE, cx, 72, a.width)};
    if (a.id == 1062)
        return {fitLabel(word, 20, WHITE, cx, 48, a.width), fitLabel("click to close", 14, PALE, cx, 84, a.width)};
    return {fitLabel(word, 20, WHITE, cx, a.height / 2, a.width)};
}

std::string filterName(const std::string& anim) {
    if (anim == "1") return "BLOOM";
    if (anim == "2") return "SEPIA";
    return "NONE";
}

std::string buttonWord(const ActorDef& a, const std::string& anim) {
    if (isHangarButton(a.id)) {
        static const char* const names[] = {"F1", "F2", "F3", "R1", "R2", "R3", "D1", "D2", "D3"};
        return names[(a.id - 947) / 2];
    }
    for (const LinkAddress& link : linkAddresses())
        if (link.button == a.id) return link.label;
    const std::string onOff = anim == "off" ? " OFF" : " ON";
    switch (a.id) {
        case 571: return "QUIT";
        case 573: return "FULL SCREEN";
        case 575: return "SOUND" + onOff;
        case 577: return "MUSIC" + onOff;
        case 1022: return "TUTORIAL";
        case 1027: return "CONTINUE";
        case 1056: return "FILTER: " + filterName(anim);
        case 1058: return "OPTIONS";
        default: return "";
    }
}

// Number and lock on the left, the captions of the menu's two score rows on the right.
std::vector<Label> missionButtonLabels(const ActorDef& a, const std::string& anim) {
    const int cx = SCORE_X / 2;
    const bool locked = anim == "lock";
    std::vector<Label> out = {fitLabel("MISSION " + std::to_string((a.id - 965) / 2 + 1), 13, WHITE, cx,
                                       locked ? 13 : a.height / 2, SCORE_X)};
    if (locked) out.push_back(fitLabel("LOCKED", 11, AMBER, cx, 29, SCORE_X));
    const char* const captions[] = {"BEST", "LAST"};
    for (int row = 0; row < 2; ++row) {
        const Box size = measureText(captions[row], 9);
        out.push_back(label(captions[row], 9, PALE, a.width - MARGIN - size.w, SCORE_ROW[row] + 1));
    }
    return out;
}

std::vector<Label> tutorialLabels() {
    std::vector<Label> out = {centredLabel("HOW TO PLAY", 40, TITLE_BLUE, 512, 40)};
    const char* const controls[] = {
        "Arrows or WASD: fly the ship",
        "X or Enter (hold): fire        C (hold): laser",
        "Space: launch a torpedo from a ready bay (the bars beside the ship)",
        "V: call the wing pods        Esc: pause",
    };
    const char* const rules[] = {
        "An enemy shot costs 50 of the shield; at 0 the ship is lost.",
        "The shield recharges 4 a second, 2 while you fire, none under the laser.",
        "Kills raise the score, the multiplier and the combo.",
        "Shots that brush past the shield bubble pay a graze bonus.",
        "Coins from enemies raise the multiplier and the bounty.",
    };
    int y = 120;
    for (const char* line : controls) out.push_back(centredLabel(line, 20, WHITE, 512, y)), y += 34;
    y += 20;
    for (const char* line : rules) out.push_back(centredLabel(line, 20, SKY, 512, y)), y += 34;
    out.push_back(centredLabel("Space or CONTINUE: back to the menu", 16, PALE, 512, 525));
    return out;
}

}  // namespace

Label label(const std::string& text, int size, uint32_t color, int x, int y) {
    Box box = measureText(text, size);
    box.x = x;
    box.y = y;
    return {text, size, color, box};
}

Label centredLabel(const std::string& text, int size, uint32_t color, int cx, int y) {
    return label(text, size, color, cx - measureText(text, size).w / 2, y);
}

Label fitLabel(const std::string& text, int maxSize, uint32_t color, int cx, int cy, int room) {
    int size = maxSize;
    while (size > SMALLEST && measureText(text, size).w > room - 2 * MARGIN) --size;
    const Box box = measureText(text, size);
    return label(text, size, color, cx - box.w / 2, cy - box.h / 2);
}

std::vector<Label> actorLabels(const ActorDef& a, const std::string& anim) {
    switch (a.role) {
        case Role::Banner:
            return bannerLabels(a, anim);
        case Role::Button:
            if (isMissionButton(a.id)) return missionButtonLabels(a, anim);
            return {fitLabel(buttonWord(a, anim), 16, WHITE, a.width / 2, a.height / 2, a.width)};
        case Role::Picture:
            // The ship picture shows the ship; the part pictures the part's number.
            if (a.id == 945) return {};
            return {fitLabel(anim, 16, WHITE, a.width / 2, a.height / 2, a.width)};
        case Role::Popup:
            // The bonus texts are drawn by their scripts at the actor's corner.
            if (a.id == 988 || a.id == 995) return {};
            return {fitLabel(a.id == 263 ? "+10" : "+", std::max(SMALLEST, a.height - 6), 0xFF69F0AE, a.width / 2,
                             a.height / 2, a.width)};
        default:
            return {};
    }
}

std::vector<Label> backgroundLabels(const BackgroundDef& bg) {
    switch (bg.id) {
        case 0:
            return {centredLabel("WARNING", 48, 0xFFFF5252, 512, 200),
                    centredLabel("This game contains flashing lights and patterns", 22, WHITE, 512, 280),
                    centredLabel("that may trigger seizures in photosensitive players.", 22, WHITE, 512, 314),
                    centredLabel("click to continue", 16, PALE, 512, 420)};
        case 379:
            return {centredLabel("ONDRIC", 96, TITLE_BLUE, 512, 160),
                    centredLabel("a vertical shooter", 24, SKY, 512, 290)};
        case 516:
            return {label("MISSIONS", 32, TITLE_BLUE, 40, 40), label("HANGAR", 22, SKY, 720, 66)};
        case 624:
            return {centredLabel("OPTIONS", 40, TITLE_BLUE, 512, 100)};
        case 698:
            return tutorialLabels();
        default:
            // Mission backgrounds and the spares carry no words.
            return {};
    }
}

}  // namespace content
