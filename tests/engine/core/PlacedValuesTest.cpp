// A placed actor's own behaviour values, from the scene file to the script's fields,
// on the fixture scene "Placed": one type placed plain and customised, and a type
// whose script is an attached event.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/ScriptClass.h"
#include "engine/models/actor/Actor.h"
#include "support/Scenario.h"

namespace placedvalues {

using namespace tessark;
using namespace tessark::behavior;
using testsupport::Scenario;

// Behaviour name -> the heading its script held when it started, per actor ID.
std::map<int, std::map<std::string, double>>* gSeen = nullptr;

class AimProbe : public ActorScript {
    TESSARK_SCRIPT(AimProbe)
    using ActorScript::ActorScript;
    double _heading = -1;  // -1: no value reached the field
    void init() override {
        if (gSeen) (*gSeen)[actor->ID][wrapper->name] = _heading;
    }
};

TESSARK_SCRIPT_TABLE(AimProbe, "scripts.AimProbe", s) { s.attr("heading", &AimProbe::_heading); }

TEST(PlacedValuesTest, APlacementsOwnValuesReachItsScriptsInPlaceOfItsTypes) {
    std::map<int, std::map<std::string, double>> seen;
    gSeen = &seen;
    ScriptRegistry::add<AimProbe>();
    {
        Engine::Settings settings;
        settings.initSceneID = 0;
        Scenario sc("placed", settings);
        sc.step();
    }
    gSeen = nullptr;

    using Started = std::map<std::string, double>;
    const struct {
        int actorID;
        Started started;
        const char* why;
    } cases[] = {
        {1, {{"Tag", -1}, {"Aim", -1}}, "not customised: the type's behaviours, no values"},
        {2, {{"Tag", -1}, {"Aim", 30}}, "customised: its value reaches the field"},
        {3, {{"Aim", 150}}, "its list takes the place of the type's: no tag behaviour"},
        {4, {{"AimEvent", -1}}, "an attached event's attributes are hidden from its script"},
    };
    for (const auto& c : cases) EXPECT_EQ(seen[c.actorID], c.started) << "actor " << c.actorID << ": " << c.why;
}

}  // namespace placedvalues
