// The loadout tables: ship picture, damage values, guns, rear weapons, drones and gun sounds.
#include "ShipFixture.h"

#include <cmath>
#include <map>
#include <set>

namespace shiptest {
namespace {

// Inclusive range with a fixed stride; range(10, 10, 130) gives 13 values, 10 to 130. It is empty
// when first exceeds last.
std::vector<int> range(int first, int step, int last) {
    std::vector<int> out;
    for (int v = first; v <= last; v += step) out.push_back(v);
    return out;
}

// The picture follows the first two slots; in these rows it equals 3*(f-1)+b, so 2/2 gives "5".
// Main damage is 10 for any front slot 1..3. Laser damage is 26 for slot 1 and 3.25 for slots 2
// and 3. Rear damage is 2.5 for slots 1 and 3. Drone slot 1, 2 or 3 gives a fixed pair of types,
// and 0, 4 or 1.5 gives none.
TEST_F(ShipTest, LoadoutTablesSetPictureDamagesAndDrones) {
    struct Case {
        Value f, b, d;
        const char* picture;
        Value mainDamage, laserDamage, rearDamage;
        std::vector<int> drones;
    } cases[] = {
        {1, 1, 1, "1", 10, 26, 2.5, {120, 122}},
        {1, 3, 2, "3", 10, 26, 2.5, {499, 501}},
        {2, 2, 3, "5", 10, 3.25, 7, {817, 819}},  // rear weapon 2 sets its damage only when it fires
        {3, 1, 1, "7", 10, 3.25, 2.5, {120, 122}},
        {3, 3, 0, "9", 10, 3.25, 2.5, {}},
        // A slot outside 1..3 sets nothing for that slot, and no picture.
        {4, 2, 1, "1", 7, 7, 7, {120, 122}},
        {2, 0, 4, "1", 10, 3.25, 7, {}},
        {Value(), 1, 1.5, "1", 7, 7, 2.5, {}},
    };
    for (const Case& c : cases) {
        start();
        // Presetting the damages to 7 makes a slot that sets nothing show up as 7.
        for (const char* a : {"Weapon slot 1 dmg", "weapon slot 1s dmg", "Weapon slot 2"}) setAttr(a, 7);
        makeShip(c.f, c.b, c.d, 300, 330);
        std::string what = c.f.text() + "/" + c.b.text() + "/" + c.d.text();
        EXPECT_EQ(ship->getAnimation(), c.picture) << what;
        EXPECT_EQ(attr("Weapon slot 1 dmg"), c.mainDamage) << what;
        EXPECT_EQ(attr("weapon slot 1s dmg"), c.laserDamage) << what;
        EXPECT_EQ(attr("Weapon slot 2"), c.rearDamage) << what;
        // The drones leave 200 ms later from where the ship is then.
        hold("right");
        // Drones come in step 20 (200 ms). The ship, moving right, has then moved 3 pixels in each
        // of 18 steps.
        step(21);
        std::vector<int> drones;
        // Only drone types are kept, in creation order, so the list can be compared with the
        // table's pair.
        for (const Made& m : made) {
            if (m.c.typeID != 120 && m.c.typeID != 122 && m.c.typeID != 499 && m.c.typeID != 501 &&
                m.c.typeID != 817 && m.c.typeID != 819)
                continue;
            drones.push_back(m.c.typeID);
            EXPECT_EQ(m.step, 20) << what;
            EXPECT_EQ(m.x, 300 + 3 * 18) << what;  // moved in steps 2..19; the task runs before the move of step 20
            EXPECT_EQ(m.y, 330) << what;
            EXPECT_EQ(m.c.layerID, s->engine().getMiddleLayer()) << what;
        }
        EXPECT_EQ(drones, c.drones) << what;
    }
}

// Front slot 1 fires six shots 10 steps apart, with the next volley 65 steps after the first. Slot
// 2 fires three shots 10 apart every 35 steps, and slot 3 fires every 10 steps.
TEST_F(ShipTest, MainGunsFireTheirVolleysOnTheRearmTicks) {
    struct Case {
        int fslot;
        int shot;
        double dx;
        std::vector<int> steps;  // within the first 130 steps of holding fire
    } cases[] = {
        {1, 805, -26, {65, 75, 85, 95, 105, 115, 130}},
        {2, 660, -19, {35, 45, 55, 70, 80, 90, 105, 115, 125}},
        {3, 670, -31, range(10, 10, 130)},
    };
    for (const Case& c : cases) {
        start();
        makeShip(c.fslot, 0);
        hold("action2");
        step(130);
        EXPECT_EQ(stepsOf(c.shot), c.steps) << c.fslot;
        for (const Made& m : of(c.shot)) {
            // Shots start at the ship's "x center" plus the slot's offset, at y 345.
            EXPECT_EQ(m.x, num("x center") + c.dx) << c.fslot;
            EXPECT_EQ(m.y, 345) << c.fslot;
            EXPECT_EQ(m.c.layerID, s->engine().getMiddleLayer());
        }
        EXPECT_TRUE(of(807).empty() && of(650).empty() && of(1014).empty()) << "no laser shot in normal fire";
    }
}

// The first shot of a volley reads the position published earlier in its step; the
// delayed ones run before the ship's listeners and read the previous step's.
TEST_F(ShipTest, DelayedMainShotsFollowTheShipAndOutliveTheTrigger) {
    // Fire is held only until the first shot at step 65. The remaining five shots of the volley
    // still come while the ship moves right.
    makeShip(1, 0);
    hold("action2");
    step(65);
    release("action2");
    hold("right");
    // Records "x center" per step; 65 is stored before the loop because that step has already run.
    std::map<int, double> xCenter{{65, num("x center")}};
    for (int i = 0; i < 100; ++i) {
        step();
        xCenter[now()] = num("x center");
    }
    std::vector<Made> shots = of(805);
    ASSERT_EQ(shots.size(), 6u) << "the pending shots come, no further volley";
    EXPECT_EQ(shots[0].x, xCenter[65] - 26);
    // Each delayed shot uses the centre published in the step before its own.
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i].x, xCenter[shots[i].step - 1] - 26) << i;
    EXPECT_GT(shots[5].x, shots[1].x);
}

TEST_F(ShipTest, LaserModeShotsComeWithTheirMuzzleFlashes) {
    struct Case {
        int fslot, shot;
        double dx;
        std::size_t perSecond;
    } cases[] = {{1, 807, -11, 5}, {2, 650, 14, 40}, {3, 1014, 13, 40}};
    // Indexed by "rng" from 1 to 4: 1 gives flashes 686 and 692, 2 gives 688 and 692, 3 gives 690,
    // and 4 gives 692.
    const std::set<int> flashes[5] = {{}, {686, 692}, {688, 692}, {690}, {692}};
    for (const Case& c : cases) {
        start();
        makeShip(c.fslot, 0);
        hold("Key 1");
        std::set<int> seenRng;
        for (int i = 0; i < 100; ++i) {
            std::size_t before = made.size();
            step();
            std::set<int> flashed;
            bool shot = false;
            // Only actors made in this step are examined; flashes sit at (487, 330) on the top
            // layer.
            for (std::size_t k = before; k < made.size(); ++k) {
                const Made& m = made[k];
                if (m.c.typeID == c.shot) {
                    shot = true;
                    EXPECT_EQ(m.x, 492 + c.dx);
                    EXPECT_EQ(m.y, 345);
                }
                if (m.c.typeID >= 686 && m.c.typeID <= 692) {
                    flashed.insert(m.c.typeID);
                    EXPECT_EQ(m.x, 487);
                    EXPECT_EQ(m.y, 330);
                    EXPECT_EQ(m.c.layerID, s->engine().getTopLayer());
                }
            }
            // A step without a laser shot must show no flash.
            if (!shot) {
                EXPECT_TRUE(flashed.empty());
                continue;
            }
            // "rng" is read after the step, so it is the value that chose this shot's flashes.
            int rng = int(ship->getValue("ActorEvents_2", "rng").asNumber());
            ASSERT_TRUE(rng >= 1 && rng <= 4);
            seenRng.insert(rng);
            EXPECT_EQ(flashed, flashes[rng]) << "rng " << rng;
        }
        EXPECT_EQ(of(c.shot).size(), c.perSecond) << c.fslot;
        EXPECT_TRUE(of(805).empty() && of(660).empty() && of(670).empty());
        // With 40 shots in 100 steps, every "rng" value from 1 to 4 must have appeared.
        if (c.perSecond > 20) {
            EXPECT_EQ(seenRng.size(), 4u);
        }
    }
}

// The shots of a volley are matched in table order. Under normal fire, rear slots 1 and 3 spread
// their outer shots, while laser fire points slot 1 straight at 270 and narrows slot 3. Rear slot
// 2 under laser fire makes two beam types with speed 0.
TEST_F(ShipTest, RearWeaponsFireTheirVolleys) {
    struct Shot {
        int type;
        double dx, dy, direction;
    };
    struct Case {
        int bslot;
        const char* fire;
        std::vector<Shot> volley;
        double speed;
        std::vector<int> steps;  // of the volleys within 100 steps
        Value damage;            // "Weapon slot 2" afterwards
    } cases[] = {
        {1, "action2", {{676, -10, 15, 270}, {676, 28, 15, 270}, {676, -26, 15, 260}, {676, 44, 15, 280}}, 100,
         range(10, 10, 100), 2.5},
        {1, "Key 1", {{676, -10, 15, 270}, {676, 28, 15, 270}, {676, -26, 15, 270}, {676, 44, 15, 270}}, 100,
         range(10, 10, 100), 2.5},
        {3, "action2", {{881, -26, 15, 260}, {881, 26, 15, 280}, {881, -46, 25, 255}, {881, 46, 25, 285}}, 90,
         {45, 55, 65, 75, 90, 100}, 2.5},
        {3, "Key 1", {{881, -26, 15, 270}, {881, 26, 15, 270}, {881, -46, 25, 265}, {881, 46, 25, 275}}, 90,
         {45, 55, 65, 75, 90, 100}, 2.5},
        {2, "action2", {{1016, -10, 15, 270}, {1016, 28, 15, 270}, {1016, -26, 15, 270}, {1016, 44, 15, 270}}, 100,
         range(10, 10, 100), 2.5},
        {2, "Key 1", {{1020, -30, 15, 0}, {1018, 10, 15, 0}}, 0, {3, 5, 8, 10}, 1.1},
    };
    for (const Case& c : cases) {
        start();
        setAttr("Weapon slot 2", 7);
        makeShip(0, c.bslot);
        hold(c.fire);
        // Stepping to the last listed volley makes sure it is included.
        step(c.steps.back());
        std::string what = std::to_string(c.bslot) + " " + c.fire;
        std::vector<Made> shots;
        for (const Made& m : made)
            for (const Shot& sh : c.volley)
                if (m.c.typeID == sh.type) {
                    shots.push_back(m);
                    break;
                }
        ASSERT_EQ(shots.size(), c.volley.size() * c.steps.size()) << what;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            const Made& m = shots[i];
            // With a volley of 4, shot i is volley member i % 4 from volley i / 4; shot 5 is
            // member 1 of the second volley.
            const Shot& want = c.volley[i % c.volley.size()];
            EXPECT_EQ(m.step, c.steps[i / c.volley.size()]) << what << " shot " << i;
            EXPECT_EQ(m.c.typeID, want.type) << what;
            EXPECT_EQ(m.x, 492 + want.dx) << what;
            EXPECT_EQ(m.y, 330 + want.dy) << what;
            int layer = c.speed > 0 ? s->engine().getTopLayer() : s->engine().getMiddleLayer();
            EXPECT_EQ(m.c.layerID, layer) << what;
            if (c.speed == 0) continue;  // beam segments move by themselves
            // Degrees to radians. Direction 270 at speed 100 gives vx ≈ 0 and vy = -100.
            double a = want.direction * M_PI / 180;
            EXPECT_NEAR(m.vx, std::cos(a) * c.speed, 1e-9) << what;
            EXPECT_NEAR(m.vy, std::sin(a) * c.speed, 1e-9) << what;
        }
        EXPECT_EQ(attr("Weapon slot 2"), c.damage) << what;
    }
}

// The damage stays 7 until the first volley. Normal fire sets 2.5 at its 10th step, and laser fire
// sets 1.1 by its 3rd step.
TEST_F(ShipTest, RearWeaponTwoSetsItsDamageByTheModeItFires) {
    setAttr("Weapon slot 2", 7);
    makeShip(0, 2);
    step(20);
    EXPECT_EQ(attr("Weapon slot 2"), Value(7)) << "kept until the first volley";
    hold("action2");
    step(10);
    EXPECT_EQ(attr("Weapon slot 2"), Value(2.5));
    hold("Key 1");
    step(3);
    EXPECT_EQ(attr("Weapon slot 2"), Value(1.1));
}

TEST_F(ShipTest, GunSoundsPlayOnlyWithSoundOn) {
    for (int sound : {1, 0}) {
        start();
        setAttr("sound", sound);
        makeShip(2, 0);
        s->sounds.clear();
        hold("Key 1");
        step();
        release("Key 1");
        hold("action2");
        // action2 is held for 36 steps, so the gun sound plays at the 16th and the 32nd.
        step(16);
        step(20);
        release("action2");
        step(40);
        std::vector<testsupport::PlayedSound> want;
        if (sound == 1) {
            // The laser loop at the press; the gun sound 160 ms after its press, then every 160 ms while held.
            want = {{2, 1042, true}, {3, 745, false}, {3, 745, false}};
        }
        std::vector<testsupport::PlayedSound> gunSounds;
        for (const auto& p : s->sounds)
            if (p.soundID == 1042 || p.soundID == 745) gunSounds.push_back(p);
        ASSERT_EQ(gunSounds.size(), want.size()) << "sound " << sound;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(gunSounds[i].channel, want[i].channel);
            EXPECT_EQ(gunSounds[i].soundID, want[i].soundID);
            EXPECT_EQ(gunSounds[i].loop, want[i].loop);
        }
    }
}

TEST_F(ShipTest, EveryFirePressStartsItsOwnGunSound) {
    setAttr("sound", 1);
    makeShip(0, 0);
    s->sounds.clear();
    std::vector<int> played;
    // Steps until now() reaches the limit and logs the step of every gun sound (745).
    auto run = [&](int until) {
        while (now() < until) {
            std::size_t before = s->sounds.size();
            step();
            for (std::size_t i = before; i < s->sounds.size(); ++i)
                if (s->sounds[i].soundID == 745) played.push_back(now());
        }
    };
    tap("action2");  // the first task, from step 1
    run(4);
    hold("action2");  // the second, from step 5
    run(40);
    release("action2");
    run(120);
    // Each plays on its own 160 ms beat while fire is held and ends at its first tick after.
    EXPECT_EQ(played, (std::vector<int>{17, 21, 33, 37}));
}

}  // namespace
}  // namespace shiptest
