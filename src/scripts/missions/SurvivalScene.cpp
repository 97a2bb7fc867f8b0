/*
 * Runs the survival mission from the tables in survival(). init builds the frame in its own order,
 * seeds the wave bounds and registers the clock, whose steps call the wave members here. Each wave
 * rolls a number into a field, publishes it through propertyChanged, and schedules one delayed
 * task per variant; at fire time, the task whose 1-based index equals the field runs its variant.
 * Background sets reroll their game attribute periodically, and showSet fades the matching layer.
 * An update listener watches the score and "Shield" to book the best score.
 */
#include "scripts/missions/SurvivalScene.h"

#include <cmath>

#include "engine/behavior/TimedTask.h"

namespace scripts::missions {

using runtime::Value;
using tessark::behavior::TimedTask;

// Unlike startFrame, this hides the layers between the music and the parallax, registers the clock
// before the bounty window, and sets the effect volumes near the end.
void SurvivalScene::init() {
    const Survival& m = survival();
    // Each set's number starts at 1; startBackgrounds may draw a new one for a set with a positive
    // startDraw.
    setGameAttribute("bck_top", Value(1));
    setGameAttribute("bck_bot", Value(1));
    setGameAttribute("bck_mid", Value(1));
    resetScore();
    stopAllSounds();
    placeCamera();
    createBayIndicators();
    startMusic(m.music);
    runActions(*this, m.hideLayers);
    startParallax(m.parallax);
    startBackgrounds();
    // The wave fields are seeded before the clock is registered, so the first rolls see the start
    // bounds.
    writeFlag(_formationalive, "_formationalive", false);
    write(_fcount, "_fcount", 0);
    write(_medm, "_medm", MEDIUM_START);
    write(_popmax, "_popmax", POPCORN_START);
    write(_formationmax, "_formationmax", FORMATION_START);
    runTimeline(*this, m.clock);
    startBountyWindow();
    runActions(*this, m.intro);
    runTimeline(*this, m.opening);
    setEffectVolumes();
    addHudAndPauseHandler();
    auto self = std::static_pointer_cast<SurvivalScene>(shared_from_this());
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->endWatch();
    });
}

void SurvivalScene::write(double& field, const char* name, double value) {
    field = value;
    propertyChanged(name, Value(value));
}

void SurvivalScene::writeFlag(bool& field, const char* name, bool value) {
    field = value;
    propertyChanged(name, Value(value));
}

// The test comes before the addition, so the last raise lands on the cap.
void SurvivalScene::raise(double& bound, const char* name, double step, double cap) {
    // Example: with cap 10 and step 1, a bound of 9 rises to 10 and then stays there.
    if (bound < cap) write(bound, name, bound + step);
}

double SurvivalScene::roll(double& field, const char* name, double bound) {
    // The upper end is floor(bound), so a bound of 6.5 draws with 6 as its top.
    write(field, name, randomInt(1, std::floor(bound)));
    return field;
}

// ---- Wave templates ----

void SurvivalScene::scheduleVariants(const std::vector<Actions>& variants, const double& rolled) {
    // Every variant gets a task firing after VARIANT_DELAY; each reads the rolled field only when
    // it fires, so a new roll in between changes which variant runs. The pointers rely on the
    // static tables and on the scene kept alive by self.
    auto self = std::static_pointer_cast<SurvivalScene>(shared_from_this());
    for (std::size_t k = 1; k <= variants.size(); ++k) {
        const Actions* variant = &variants[k - 1];
        const double* roll = &rolled;
        runLater(VARIANT_DELAY, [self, variant, roll, k](TimedTask&) {
            if (*roll == double(k)) runActions(*self, *variant);
        });
    }
}

void SurvivalScene::_customEvent_miniboss() {
    setGameAttribute("bossalive", Value(true));
    // The mini-boss is rolled over the whole list, not over a growing bound.
    roll(_miniBoss, "_miniBoss", survival().miniBosses.size());
    auto self = std::static_pointer_cast<SurvivalScene>(shared_from_this());
    runLater(BOSS_DELAY, [self](TimedTask&) {
        const std::vector<Actions>& bosses = survival().miniBosses;
        double k = self->_miniBoss;
        // A field outside 1 to size, or one that is not a whole number, runs nothing, so no index
        // goes out of range.
        if (k >= 1 && k <= double(bosses.size()) && k == std::floor(k)) runActions(*self, bosses[std::size_t(k) - 1]);
    });
}

void SurvivalScene::_customEvent_formation() {
    write(_fcount, "_fcount", _fcount + 1);
    roll(_formation, "_formation", _formationmax);
    // The flag makes popcornTick skip until formationWave's cooldown clears it.
    writeFlag(_formationalive, "_formationalive", true);
    scheduleVariants(survival().formations, _formation);
}

void SurvivalScene::_customEvent_medium() {
    roll(_medrng, "_medrng", _medm);
    scheduleVariants(survival().mediums, _medrng);
}

void SurvivalScene::_customEvent_popcorn() {
    roll(_corn, "_corn", _popmax);
    scheduleVariants(survival().popcorns, _corn);
}

// ---- Wave clock ----

void SurvivalScene::mediumWave() {
    _customEvent_medium();
    // The roll uses the bound from before this raise, so the first medium wave rolls over
    // MEDIUM_START.
    raise(_medm, "_medm", MEDIUM_STEP, MEDIUM_CAP);
}

void SurvivalScene::formationWave() {
    _customEvent_formation();
    raise(_formationmax, "_formationmax", FORMATION_STEP, FORMATION_CAP);
    // The cooldown frees the popcorn clock whether or not the formation still lives.
    auto self = std::static_pointer_cast<SurvivalScene>(shared_from_this());
    runLater(FORMATION_COOLDOWN, [self](TimedTask&) { self->writeFlag(self->_formationalive, "_formationalive", false); });
}

void SurvivalScene::miniBossWave() { _customEvent_miniboss(); }

// A popcorn wave due while a formation runs is skipped, not postponed.
void SurvivalScene::popcornTick() {
    if (_formationalive) return;
    _customEvent_popcorn();
    raise(_popmax, "_popmax", POPCORN_STEP, POPCORN_CAP);
}

void SurvivalScene::environmentRoll() {
    // The draw happens now and the table is read ENVIRONMENT_DELAY later; a draw beyond the
    // table's length runs nothing.
    write(_rngenviro, "_rngenviro", randomInt(1, 7));
    auto self = std::static_pointer_cast<SurvivalScene>(shared_from_this());
    runLater(ENVIRONMENT_DELAY, [self](TimedTask&) {
        const std::vector<Actions>& table = survival().environment;
        double k = self->_rngenviro;
        if (k >= 1 && k <= double(table.size())) runActions(*self, table[std::size_t(k) - 1]);
    });
}

void SurvivalScene::sceneryRoll() {
    const std::vector<Actions>& table = survival().scenery;
    double k = roll(_rngdodad, "_rngdodad", 6);
    // A draw larger than the table's size runs no scenery on this roll.
    if (k <= double(table.size())) runActions(*this, table[std::size_t(k) - 1]);
}

// ---- Backgrounds ----

void SurvivalScene::startBackgrounds() {
    auto self = std::static_pointer_cast<SurvivalScene>(shared_from_this());
    for (const BackgroundSet& set : survival().sets) {
        const BackgroundSet* row = &set;
        // A set with startDraw 0 keeps the 1 that init wrote.
        if (set.startDraw > 0) setGameAttribute(set.attribute, Value(randomInt(1, set.startDraw)));
        // The first showing comes 500 ms in as a start showing, so reroll-only shows are skipped
        // then.
        runLater(500, [self, row](TimedTask&) { self->showSet(*row, false); });
        // Rerolls repeat for the scene's whole life, and each schedules a reroll showing
        // showAfterRerollMs later.
        runPeriodically(set.rerollEveryMs, [self, row](TimedTask&) { self->rerollSet(*row); });
    }
}

void SurvivalScene::rerollSet(const BackgroundSet& set) {
    setGameAttribute(set.attribute, Value(randomInt(1, set.rerollDraw)));
    auto self = std::static_pointer_cast<SurvivalScene>(shared_from_this());
    const BackgroundSet* row = &set;
    runLater(set.showAfterRerollMs, [self, row](TimedTask&) { self->showSet(*row, true); });
}

// The set's number must be exactly one the table lists for this kind of show.
void SurvivalScene::showSet(const BackgroundSet& set, bool afterReroll) {
    Value number = getGameAttribute(set.attribute);
    for (std::size_t n = 1; n <= set.shows.size(); ++n) {
        const SetShow& show = set.shows[n - 1];
        // Example: the bottom set at start with number 5 matches show 5, which is reroll-only, so
        // the loop moves on, finds no other match, and nothing fades.
        if (number != Value(double(n)) || (show.rerollOnly && !afterReroll)) continue;
        // A Keep show ends the search without touching any layer.
        if (show.kind == SetShow::Kind::Keep) return;
        double fade = afterReroll ? set.rerollFade : set.startFade;
        for (std::size_t i = 0; i < set.layers.size(); ++i) {
            // Every other layer fades to 0, so at most one layer of the set stays visible; a None
            // show fades them all out.
            bool shown = show.kind == SetShow::Kind::Layer && int(i) == show.layer;
            fadeTileLayerTo(1, set.layers[i], shown ? show.alpha : 0, fade);
        }
        // Only the set whose passingShow equals this number schedules the fade-out of that show's
        // layer.
        if (int(n) == set.passingShow) {
            auto self = std::static_pointer_cast<SurvivalScene>(shared_from_this());
            const BackgroundSet* row = &set;
            runLater(afterReroll ? set.passingAfterRerollMs : set.passingAfterStartMs, [self, row](TimedTask&) {
                // The layer is looked up when the task fires, through the captured row pointer
                // into the static table.
                self->fadeTileLayerTo(1, row->layers[std::size_t(row->shows[row->passingShow - 1].layer)], 0,
                                      row->passingFade);
            });
        }
        return;
    }
}

// ---- End watch ----

// While "Shield" is exactly 0 the booking follows the score, so the last one wins.
void SurvivalScene::endWatch() {
    Value score = getGameAttribute("score");
    // Checked on every update, whatever the shield; once set, the unlock is never cleared here.
    if (score > Value(UNLOCK_SCORE)) setGameAttribute("s3unlock", Value(true));
    // On every update while "Shield" is exactly 0, the score is recorded again and another booking
    // is scheduled.
    if (getGameAttribute("Shield") != Value(0)) return;
    setGameAttribute("M6last", score);
    auto self = std::static_pointer_cast<SurvivalScene>(shared_from_this());
    runLater(BOOKING_DELAY, [self](TimedTask&) { self->bookBest(); });
}

// A missing best counts as 0, so the first run is booked; a missing last books nothing.
void SurvivalScene::bookBest() {
    Value last = getGameAttribute("M6last");
    Value best = getGameAttribute("M6best");
    // Only a last score above the best replaces it; an equal score changes nothing.
    if (last > (best.isNull() ? Value(0) : best)) setGameAttribute("M6best", last);
}

}  // namespace scripts::missions
