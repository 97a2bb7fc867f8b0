// The survival mission's tables: backgrounds, the wave clock and the four wave templates.
#include "engine/behavior/Script.h"
#include "scripts/missions/SurvivalScene.h"

namespace scripts::missions {

namespace {

using Show = SetShow;
using Kind = SetShow::Kind;

// A show that fades in the layer at index at the given alpha; with rerollOnly set, showSet applies
// it only to showings that follow a reroll.
Show layer(int index, double alpha = 1, bool rerollOnly = false) { return {Kind::Layer, index, alpha, rerollOnly}; }
// A show that fades every layer of the set to 0.
Show none(bool rerollOnly = false) { return {Kind::None, 0, 0, rerollOnly}; }
// A show that leaves the layers as they are, and only after a reroll.
Show keep() { return {Kind::Keep, 0, 0, true}; }

std::vector<BackgroundSet> sets() {
    // Numbers 1 to 4 show one layer each; 5 shows "odr1" again and 6 keeps the current layer, both
    // only after a reroll, so a 5 or a 6 at start changes nothing.
    BackgroundSet bottom{"bck_bot", {"odr1", "descent1", "end1", "gates1"},
                         {layer(0), layer(1), layer(2), layer(3), layer(0, 1, true), keep()},
                         0, 40000, 6, 1000, 5, 5};
    // Number 6 fades all five layers out, and only after a reroll.
    BackgroundSet middle{"bck_mid", {"odr2", "construct", "descent4", "end5", "ctvrtB"},
                         {layer(0), layer(1), layer(2), layer(3), layer(4), none(true)},
                         5, 30000, 6, 500, 5, 5};
    // 1 shows "tech" at 0.8, 2 shows "meduzy", 3 hides both at any time, 4 shows "meduzy" at 0.8
    // and 5 hides both, these last two only after a reroll.
    BackgroundSet top{"bck_top", {"tech", "meduzy"},
                      {layer(0, 0.8), layer(1), none(), layer(1, 0.8, true), none(true)},
                      3, 45000, 5, 500, 5, 10};
    // "tech" only passes by.
    top.passingShow = 1;
    // Show 1 ("tech") is faded back to 0 with fade 5: 15 s after a start showing, or 20 s after a
    // reroll showing.
    top.passingAfterStartMs = 15000;
    top.passingAfterRerollMs = 20000;
    top.passingFade = 5;
    return {bottom, middle, top};
}

// Adapts a SurvivalScene member to a handler that takes the base Script; the static_cast needs the
// script running the timeline to be a SurvivalScene.
template <void (SurvivalScene::*fn)()>
void call(tessark::behavior::Script& s) {
    (static_cast<SurvivalScene&>(s).*fn)();
}

// One wave cycle: six medium waves, two formations and a mini-boss over 67 s.
Timeline waveCycle() {
    // Each of these steps rolls a variant and then raises that kind's roll bound (see
    // SurvivalScene::mediumWave and formationWave).
    const Action medium = custom(&call<&SurvivalScene::mediumWave>);
    const Action formation = custom(&call<&SurvivalScene::formationWave>);
    return {
        {17000, {medium}},    {23000, {medium}}, {28000, {formation}}, {35000, {medium}},
        {41000, {medium}},    {47000, {formation}}, {55000, {medium}},  {61000, {medium}},
        {67000, {custom(&call<&SurvivalScene::miniBossWave>)}},
    };
}

// A new cycle starts every 62 s, so each mini-boss falls 5 s into the next cycle.
Timeline clock() {
    // From 10 s a popcorn tick fires every 5 s; popcornTick itself drops ticks while a formation
    // is alive.
    Timeline t = {{10000, {wave({every(5000, {custom(&call<&SurvivalScene::popcornTick>)})})}}};
    Timeline cycle = waveCycle();
    // The first cycle is inserted at its own times; the repeating step replays the same cycle as a
    // nested wave.
    t.insert(t.end(), cycle.begin(), cycle.end());
    t.push_back(every(62000, {wave(cycle)}));
    // The environment is rolled every 5 s and the scenery every 30 s.
    t.push_back(every(5000, {custom(&call<&SurvivalScene::environmentRoll>)}));
    t.push_back(every(30000, {custom(&call<&SurvivalScene::sceneryRoll>)}));
    return t;
}

// The mini-boss of medium variant 13 comes in at a random x.
void randomMiniBoss(tessark::behavior::Script& s) {
    // Creates actor type 797 at x from randomInt(380, 560) and y 9600.
    s.createRecycledActor(tessark::behavior::Script::getActorType(797), tessark::behavior::Script::randomInt(380, 560),
                          9600, M);
}

// Follow-up steps are counted from the variant's own firing.
std::vector<Actions> formations() {
    // A roll of k runs the variant at index k - 1; the roll's bound _formationmax grows with each
    // formation wave, so later variants become reachable over time.
    return {
        {{527, 465, 8600, M}, wave({{1000, {{510, 350, 9450, M}, {510, 580, 9470, M}}}})},
        {{527, 465, 8600, M}, wave({{1000, {{797, 350, 9600, M}, {797, 590, 9600, M}}}})},
        {{522, 480, 8750, M},
         {843, 350, 8800, F},
         {843, 590, 8800, F},
         wave({{1000, {{522, 420, 8700, M}, {522, 545, 8700, M}}}})},
        {{793, 310, 8600, M}, wave({{1000, {{793, 520, 8650, F}}}})},
        {{793, 410, 8600, M}, wave({{1000, {{797, 420, 9450, M}, {797, 545, 9450, M}}}})},
        {{748, 410, 9450, M}, wave({{1000, {{522, 420, 8750, M}, {522, 545, 8750, M}}}})},
        {{913, 310, 8600, M}, {913, 520, 8600, M}},
        {{913, 310, 8600, M}, {913, 520, 8600, M}, wave({{1000, {{748, 410, 9450, M}}}})},
        {{913, 400, 8600, M}, {885, 205, 8950, M}, {885, 750, 8950, M}},
    };
}

// The 542 wave shared by medium variant 1 and popcorn variant 9.
Actions gunnerFan() {
    // Example: one 542 at x 470, a pair at 530 and 410 one second later, then an outer pair at 350
    // and 590 at two seconds.
    return {{542, 470, 8650, M},
            wave({{1000, {{542, 530, 8600, M}, {542, 410, 8600, M}}},
                  {2000, {{542, 350, 8600, M}, {542, 590, 8600, M}}}})};
}

// 24 variants in roll order; the bound _medm starts low and rises, so the later mini-bosses only
// appear as it grows.
std::vector<Actions> mediums() {
    return {
        gunnerFan(),
        {{510, 350, 9450, M}},
        {{510, 465, 9500, M}},
        {{510, 580, 9550, M}},
        {{527, 350, 8600, M}},
        {{527, 465, 8700, M}},
        {{527, 580, 8600, M}},
        {{522, 420, 8750, M}},
        {{522, 545, 8750, M}},
        {wave({{100, {{737, 350, 9600, M}}},
               {2000, {{737, 410, 9700, M}}},
               {3000, {{737, 530, 9800, M}}},
               {4000, {{737, 590, 9600, M}}},
               {5000, {{737, 470, 9600, M}}}})},
        {{737, 590, 9700, M},
         {737, 410, 9750, M},
         wave({{7000, {{737, 530, 9750, M}, {737, 350, 9650, M}}}, {8000, {{737, 470, 9700, M}}}})},
        {{522, 420, 8700, M}, {522, 545, 8700, M}},
        {custom(&randomMiniBoss)},
        {{793, 310, 8650, M}},
        {{793, 520, 8650, M}},
        {{748, 310, 9450, M}},
        {{748, 520, 9450, M}},
        {{913, 400, 8600, M}},
        {{913, 310, 8600, M}},
        {{913, 520, 8600, M}},
        {{715, 230, 9100, M}},
        {{715, 730, 9100, M}},
        {{915, 230, 8600, M}},
        {{915, 730, 8600, M}},
    };
}

// 13 variants in roll order, with gunnerFan as variant 9; the bound _popmax rises with each
// popcorn wave that runs.
std::vector<Actions> popcorns() {
    // The 779 groups are shared steps of variants 12 and 13; closing adds an outer 785 pair to the
    // outer 779 pair.
    const Actions pairsOf779 = {{779, 360, 8700, M}, {779, 580, 8700, M}};
    const Actions innerPairOf779 = {{779, 410, 8700, M}, {779, 530, 8700, M}};
    const Actions closing = {{779, 360, 8700, M}, {779, 580, 8700, M}, {785, 300, 8800, M}, {785, 640, 8800, M}};
    return {
        {{843, 350, 8800, M}, wave({{2000, {{843, 590, 8800, M}}}, {4000, {{843, 470, 8800, M}}}})},
        {{839, 280, 9200, M}, wave({{1000, {{835, 675, 8750, M}}}})},
        {{843, 470, 8800, M}, {843, 350, 8800, M}, {843, 590, 8800, M}},
        {{831, 280, 8900, M}, {835, 675, 8750, M}},
        {{839, 280, 9200, F}, {839, 675, 9200, F}},
        {{517, 470, 8800, M}, wave({{1000, {{517, 410, 8800, M}, {517, 530, 8800, M}}}})},
        {{885, 210, 8950, M}, wave({{1000, {{885, 750, 8950, M}}}, {2000, {{883, 470, 8800, M}}}})},
        {{843, 470, 8800, M}, wave({{1000, {{885, 215, 8950, M}}}, {2000, {{885, 745, 8950, M}}}})},
        gunnerFan(),
        {{883, 350, 8800, M}, {883, 590, 8800, M}, wave({{2000, {{883, 470, 8800, M}}}})},
        {{785, 270, 8800, M},
         {785, 685, 8800, M},
         wave({{1000, {{785, 280, 8800, M}, {785, 675, 8800, M}}}, {2000, {{785, 290, 8800, M}, {785, 665, 8800, M}}}})},
        {innerPairOf779[0], innerPairOf779[1],
         wave({{1000, pairsOf779}, {2000, innerPairOf779}, {3000, closing}})},
        {pairsOf779[0], pairsOf779[1], wave({{1000, innerPairOf779}, {2000, closing}})},
    };
}

}  // namespace

const Survival& survival() {
    // Built once, on the first call, and returned by reference, so the tables keep fixed addresses
    // for the tasks that hold pointers into them. Music is sound 553 on channel 15 at volume 0.7,
    // looping. Example of a parallax row: "odr1" scrolls at x -"Xsp"/28 and y "flow"+8.
    static const Survival m{
        {553, 15, 0.7, true},
        {{"odr1", 28, 8},
         {"descent1", 28, 8},
         {"end1", 28, 8},
         {"gates1", 28, 8},
         {"construct", 16, 14},
         {"odr2", 16, 14},
         {"descent4", 20, 14},
         {"end5", 16, 14},
         {"ctvrtB", 16, 14},
         {"tech", 10, 26},
         {"meduzy", 10, 26}},
        {fadeLayer("odr1", 0, 0.1), fadeLayer("descent1", 0, 0.1), fadeLayer("end1", 0, 0.1),
         fadeLayer("gates1", 0, 0.1), fadeLayer("construct", 0, 0.1), fadeLayer("odr2", 0, 0.1),
         fadeLayer("descent4", 0, 0.1), fadeLayer("end5", 0, 0.1), fadeLayer("ctvrtB", 0, 0.1),
         fadeLayer("tech", 0, 0.1), fadeLayer("meduzy", 0, 0.1)},
        sets(),
        clock(),
        {{532, 395, 8750, F}},
        {{7000, {{757, 275, 9150, F}, wave({{2500, {{1060, 430, 9190, F}}}})}}},
        {{{1044, 410, 9500, F}}, {{1046, 360, 9450, B}}, {{1048, 410, 8700, M}}, {{1050, 360, 9450, M}}},
        formations(),
        mediums(),
        popcorns(),
        {{{775, 0, 4400, F}, {777, 0, 4600, B}}, {{775, 0, 4400, F}}, {{777, 0, 4600, B}}},
        {{{865, 0, 6500, B}}, {{876, 0, 6300, B}}, {{905, 0, 5500, B}}, {{878, 0, 5500, B}}, {{867, 0, 5500, B}}},
    };
    return m;
}

}  // namespace scripts::missions
