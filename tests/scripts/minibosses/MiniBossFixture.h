#pragma once
// Mini-bosses on the generated content, in the quiet scene. Only the mini-boss
// scripts are registered, so nothing else acts: every shot, coin and explosion in
// the log was made by the mini-boss, and the actors that hit it are inert.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/models/actor/Actor.h"
#include "scripts/minibosses/MiniBoss.h"
#include "support/Scenario.h"

namespace minibosstest {

using scripts::minibosses::MiniBoss;
using tessark::behavior::Script;
using tessark::models::Actor;
using testsupport::Scenario;

// Actor types of the hitters, by the group they stand in for.
inline constexpr int SHIP = 2;          // group 0
inline constexpr int TORPEDO = 25;      // group 11
inline constexpr int MAIN_GUN = 805;    // group 9
inline constexpr int LASER = 807;       // group 20
inline constexpr int POD_SHOT = 676;    // group 16
inline constexpr int DRONE_SHOT = 124;  // group 14
inline constexpr int TRAIL_TORPEDO = 811;  // group 4

inline constexpr int BONUS_COIN = 733;
inline constexpr int BOUNTY_COIN = 731;

// One creation: the step it came in (counted from the mini-boss's creation), where,
// its velocity as an angle (degrees in [0, 360)) and speed, and the mini-boss's
// centre at the start of that step (where its timers stood when they fired).
struct Made {
    int step;
    int type;
    double x, y;
    double angle;
    double strength;
    int layer;
    double bossX, bossY;
};

class MiniBossTest : public ::testing::Test {
protected:
    std::unique_ptr<Scenario> s;
    std::vector<Made> made;
    Actor* actor = nullptr;
    MiniBoss* boss = nullptr;

    void SetUp() override;
    void TearDown() override;
    // A fresh engine in the quiet scene (also for each row of a table test).
    void start();
    // The mini-boss of the type with its left and top edges at (x, y); steps count from here.
    MiniBoss* spawn(int type, double x, double y);
    // n logic steps, noting what each made.
    void run(int n);
    int now() const { return s->steps() - base_; }

    std::vector<Made> of(int type, int from = 0, int to = 1 << 30) const;
    int count(int type, int from = 0, int to = 1 << 30) const { return int(of(type, from, to).size()); }
    // The steps in which shots of the type came, once each.
    std::vector<int> stepsOf(int type) const;
    static std::vector<double> angles(const std::vector<Made>& shots);

    // An inert actor of the type on the mini-boss for one step, then out of the way;
    // true when the mini-boss took it (recycled it).
    bool touch(int type);
    void setGame(const std::string& name, double v);
    double game(const std::string& name);
    bool played(int sound, int channel) const;

private:
    int base_ = 0;
    std::size_t noted_ = 0;
    void note(double bossX, double bossY);
};

}  // namespace minibosstest
