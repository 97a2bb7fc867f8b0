/*
 * Implements the frame shared by mission scenes. The opening steps schedule timed tasks that
 * capture a shared pointer to the scene, so it stays alive while they run. The bounty window is
 * two 100 ms tasks over _bountytime and _timedetect: the countdown lowers the ticks, and the watch
 * restarts the window when the "bounty" attribute rises. Each watch run also schedules a lapse
 * check 50 ms later, which clears the pot once the ticks reach 0. The HUD and the pause handler
 * are drawing and update listeners that act only while the scene is enabled.
 */
#include "scripts/missions/MissionScene.h"

#include <charconv>
#include <cmath>

#include "engine/behavior/TimedTask.h"
#include "engine/graphics/G.h"
#include "runtime/NumberFormat.h"
#include "runtime/Trace.h"
#include "scripts/missions/Missions.h"

namespace scripts::missions {

using runtime::Value;
using tessark::behavior::TimedTask;

namespace {

const std::string SCORE = "score";
const std::string BOUNTY = "bounty";
const std::string COMBO = "combo";
const std::string FLOW = "flow";
const std::string XSP = "Xsp";

// Uses Value's own equality, so only a value equal to the number n passes, not merely one near it.
bool isExactly(const Value& v, double n) { return v == Value(n); }

// The whole number nearest to the score, in plain decimal digits, into buf.
std::string_view scoreText(double score, char (&buf)[32]) {
    // Rounds half up: 2.5 becomes 3 and -2.5 becomes -2.
    double rounded = std::floor(score + 0.5);
    // Magnitudes under 9e18 fit a long long and take at most 20 characters, so to_chars cannot run
    // out of the 32-byte buffer.
    if (std::isfinite(rounded) && std::fabs(rounded) < 9.0e18) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(rounded));
        return {buf, std::size_t(end - buf)};
    }
    // Infinities, NaN and larger magnitudes fall back to the runtime's number text, cut to the 32
    // bytes of the buffer.
    std::string text = runtime::numberToText(rounded);
    std::size_t n = text.copy(buf, sizeof buf);
    return {buf, n};
}

}  // namespace

void MissionScene::startFrame(const MissionMusic& music, const std::vector<ParallaxLayer>& layers) {
    resetScore();
    stopAllSounds();
    placeCamera();
    createBayIndicators();
    startMusic(music);
    startParallax(layers);
    startBountyWindow();
}

void MissionScene::resetScore() { setGameAttribute(SCORE, Value(0)); }

void MissionScene::placeCamera() {
    // A scene without actor 8 leaves the camera where it is and only traces the problem.
    tessark::models::Actor* anchor = getActor(CAMERA_ANCHOR);
    if (!anchor) {
        runtime::trace("Mission: the scene has no camera anchor (actor 8)");
        return;
    }
    engine->cameraFollow(anchor, true, true);
}

void MissionScene::createBayIndicators() {
    // Both indicators appear at the ship position held in the game attributes, on the front layer.
    double x = getGameAttributeNumber("x of ship");
    double y = getGameAttributeNumber("y of ship");
    createRecycledActor(getActorType(LEFT_BAY), x, y, FRONT);
    createRecycledActor(getActorType(RIGHT_BAY), x, y, FRONT);
}

void MissionScene::startMusic(const MissionMusic& music) {
    // The music row is copied into the task by the value capture, so the caller's row need not
    // outlive it.
    auto self = std::static_pointer_cast<MissionScene>(shared_from_this());
    runLater(100, [self, music](TimedTask&) {
        // With music off (any value other than exactly 1), the channel's volume is left untouched
        // too.
        if (!isExactly(self->getGameAttribute("music"), 1)) return;
        self->setVolumeForChannel(music.volume, music.channel);
        auto clip = self->getSound(music.sound);
        if (!clip) {
            runtime::trace("Mission: no sound " + std::to_string(music.sound));
            return;
        }
        if (music.loops)
            self->loopSoundOnChannel(clip, music.channel);
        else
            self->playSoundOnChannel(clip, music.channel);
    });
}

void MissionScene::startParallax(const std::vector<ParallaxLayer>& layers) {
    auto self = std::static_pointer_cast<MissionScene>(shared_from_this());
    const std::vector<ParallaxLayer>* rows = &layers;
    runPeriodically(10, [self, rows](TimedTask&) {
        for (const ParallaxLayer& l : *rows) {
            // Example: with "Xsp" 28 and divisor 14, the layer scrolls at x -2; a layer that is
            // not fixed, with "flow" 5 and offset 8, scrolls at y 13.
            double xSpeed = -self->getGameAttributeNumber(XSP) / l.divisor;
            double ySpeed = l.fixedY ? l.offset : self->getGameAttributeNumber(FLOW) + l.offset;
            self->setScrollSpeedForBackground(1, l.name, xSpeed, ySpeed);
        }
    });
}

void MissionScene::setBountyTime(double ticks) {
    _bountytime = ticks;
    propertyChanged("_bountytime", Value(_bountytime));
}

void MissionScene::setTimeDetect(double bounty) {
    _timedetect = bounty;
    propertyChanged("_timedetect", Value(_timedetect));
}

void MissionScene::startBountyWindow() {
    // Both fields are cleared before the tasks start, so the first watch treats any positive
    // bounty as a rise.
    setTimeDetect(0);
    setBountyTime(0);
    setGameAttribute(BOUNTY, Value(0));
    auto self = std::static_pointer_cast<MissionScene>(shared_from_this());
    runPeriodically(100, [self](TimedTask&) { self->bountyCountdown(); });
    runPeriodically(100, [self](TimedTask&) { self->bountyWatch(); });
}

void MissionScene::bountyCountdown() {
    // The countdown stops at 0, and bountyLapse tests for exactly 0; from 20 ticks this takes
    // about 2 s.
    if (_bountytime > 0) setBountyTime(_bountytime - 1);
}

// Each rise of "bounty" above the value last taken over restarts the window; the
// lapse check after every tick clears the pot once the window has run out.
void MissionScene::bountyWatch() {
    Value bounty = getGameAttribute(BOUNTY);
    if (!bounty.isNull()) {
        double b = attributeAsNumber(bounty, BOUNTY);
        // Example: a bounty going from 30 to 45 becomes the new mark and restarts 20 ticks; a
        // bounty that stays at 45 never restarts the window.
        if (b > _timedetect) {
            setTimeDetect(b);
            setBountyTime(BOUNTY_TICKS);
        }
    }
    auto self = std::static_pointer_cast<MissionScene>(shared_from_this());
    // Every watch run schedules its own lapse check, so one check follows each watch by 50 ms.
    runLater(50, [self](TimedTask&) { self->bountyLapse(); });
}

void MissionScene::bountyLapse() {
    // While ticks remain, the pot stays; at 0 both the mark and "bounty" go back to 0, so the next
    // rise opens a fresh window.
    if (_bountytime != 0) return;
    setTimeDetect(0);
    setGameAttribute(BOUNTY, Value(0));
}

void MissionScene::setEffectVolumes() {
    // Only exactly 1 or exactly 0 change anything; any other value leaves channels 6 to 9 as they
    // were.
    if (isExactly(getGameAttribute("sound"), 1)) {
        setVolumeForChannel(0.7, 8);
        runtime::trace("big ones");
        setVolumeForChannel(0.8, 6);
        setVolumeForChannel(0.85, 7);
        setVolumeForChannel(0.7, 9);
    }
    if (isExactly(getGameAttribute("sound"), 0)) {
        setVolumeForChannel(0, 8);
        runtime::trace("big ones");
        setVolumeForChannel(0, 6);
        setVolumeForChannel(0, 7);
        setVolumeForChannel(0, 9);
    }
}

void MissionScene::addHudAndPauseHandler() {
    auto self = std::static_pointer_cast<MissionScene>(shared_from_this());
    // A null graphics context skips drawing for that frame.
    addWhenDrawingListener(nullptr, [self](tessark::graphics::G* g, double, double, auto&) {
        if (self->enabled() && g) self->drawHud(*g);
    });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->handlePause();
    });
}

// The effect volumes come before the timeline in these missions.
void MissionScene::runSceneryMission(const SceneryMission& m) {
    startFrame(m.music, m.parallax);
    setEffectVolumes();
    runTimeline(*this, m.level);
    // The scenery start actions run after the level timeline is registered but before the scenery
    // timeline.
    runActions(*this, m.startScenery);
    runTimeline(*this, m.scenery);
    addHudAndPauseHandler();
}

void MissionScene::drawHud(tessark::graphics::G& g) {
    g.alpha = HUD_ALPHA;
    g.setFont(getFont(SCORE_FONT));
    Value bounty = getGameAttribute(BOUNTY);
    // The score is drawn only while "bounty" is set; a positive bounty draws it at y 56 instead of
    // 59.
    if (!bounty.isNull()) {
        char buf[32];
        std::string_view score = scoreText(getGameAttributeNumber(SCORE), buf);
        g.drawString(score, SCORE_X, attributeAsNumber(bounty, BOUNTY) > 0 ? SCORE_Y_WITH_BOUNTY : SCORE_Y);
    }
    g.setFont(getFont(COMBO_FONT));
    g.drawString(runtime::toTextOrNull(getGameAttribute(COMBO)), COMBO_X, COMBO_Y);
}

// The overlay's own script pauses the game; a second release resumes it.
void MissionScene::handlePause() {
    // Each Escape release also zeroes "Xsp", which the parallax task turns into an x scroll speed
    // of 0.
    if (!isKeyReleased("esc")) return;
    setGameAttribute(XSP, Value(0));
    // When the game is paused the release resumes it; otherwise it creates the overlay actor at
    // (275, 9150) on the front layer.
    if (engine->isPaused())
        engine->unpause();
    else
        createRecycledActor(getActorType(PAUSE_OVERLAY), PAUSE_X, PAUSE_Y, FRONT);
}

}  // namespace scripts::missions
