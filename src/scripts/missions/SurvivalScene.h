#pragma once
// The endless survival mission: the mission frame, a wave clock that calls four wave
// templates for ever and widens their rolls, three background sets that change at
// random, scenery rolls, and the end watch that books the run's score.
#include <string>
#include <vector>

#include "runtime/Value.h"
#include "scripts/missions/MissionScene.h"
#include "scripts/missions/Timeline.h"

namespace scripts::missions {

// What one background set shows for one set number.
struct SetShow {
    enum class Kind : unsigned char { Layer, None, Keep };
    Kind kind = Kind::Keep;
    int layer = 0;       // index into the set's layers (Layer)
    double alpha = 1;    // that layer's alpha (Layer)
    bool rerollOnly = false;  // the shows at start leave this number alone
};

struct BackgroundSet {
    const char* attribute;  // game attribute holding the set number
    std::vector<std::string> layers;
    std::vector<SetShow> shows;  // by set number, from 1
    int startDraw;               // start number drawn from 1..startDraw; 0: stays 1
    int rerollEveryMs;
    int rerollDraw;              // a re-roll draws from 1..rerollDraw
    int showAfterRerollMs;
    double startFade;            // seconds
    double rerollFade;
    // A layer that only passes: once shown by `passingShow`, hidden again after a while.
    int passingShow = 0;         // set number, 0 for none
    int passingAfterStartMs = 0;
    int passingAfterRerollMs = 0;
    double passingFade = 0;
};

struct Survival {
    MissionMusic music;
    std::vector<ParallaxLayer> parallax;
    Actions hideLayers;
    std::vector<BackgroundSet> sets;  // bottom, middle, top
    Timeline clock;                   // popcorn arm, the first wave cycle, its re-arm, the rolls
    Actions intro;                    // the level-intro prop
    Timeline opening;                 // the opening banner
    // Wave templates: variant k is entry k - 1.
    std::vector<Actions> miniBosses;
    std::vector<Actions> formations;
    std::vector<Actions> mediums;
    std::vector<Actions> popcorns;
    std::vector<Actions> environment;  // by environment roll, from 1
    std::vector<Actions> scenery;      // by scenery roll, from 1
};
const Survival& survival();

class SurvivalScene : public MissionScene {
public:
    using MissionScene::MissionScene;

    double _formationmax = 0;
    double _miniBoss = 0;
    double _fcount = 0;
    double _formation = 0;
    bool _formationalive = false;
    double _medmin = 0;
    double _medm = 0;
    runtime::Value _medmax;
    double _popmax = 0;
    double _medrng = 0;
    double _corn = 0;
    double _rngdodad = 0;
    double _rngenviro = 0;
    double _difference = 0;
    double _time = 0;
    runtime::Value _bs;

    static constexpr double FORMATION_START = 3, FORMATION_STEP = 1, FORMATION_CAP = 9;
    static constexpr double MEDIUM_START = 8, MEDIUM_STEP = 0.5, MEDIUM_CAP = 24;
    static constexpr double POPCORN_START = 4, POPCORN_STEP = 0.25, POPCORN_CAP = 13;
    static constexpr int VARIANT_DELAY = 500;
    static constexpr int BOSS_DELAY = 200;
    static constexpr int FORMATION_COOLDOWN = 4000;
    static constexpr int ENVIRONMENT_DELAY = 500;
    static constexpr double UNLOCK_SCORE = 200000;
    static constexpr int BOOKING_DELAY = 20;

    void init() override;

    // The wave templates.
    void _customEvent_miniboss();
    void _customEvent_formation();
    void _customEvent_medium();
    void _customEvent_popcorn();

    // The wave clock's bodies.
    void mediumWave();
    void formationWave();
    void miniBossWave();
    void popcornTick();
    void environmentRoll();
    void sceneryRoll();

private:
    void write(double& field, const char* name, double value);
    void writeFlag(bool& field, const char* name, bool value);
    void raise(double& bound, const char* name, double step, double cap);
    double roll(double& field, const char* name, double bound);
    // Every variant is scheduled; the one whose number the roll holds when it fires runs.
    void scheduleVariants(const std::vector<Actions>& variants, const double& roll);
    void startBackgrounds();
    void showSet(const BackgroundSet& set, bool afterReroll);
    void rerollSet(const BackgroundSet& set);
    void endWatch();
    void bookBest();
};

}  // namespace scripts::missions
