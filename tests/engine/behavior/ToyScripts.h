#pragma once
// Small script classes for the behaviour-model tests, declared the way game scripts are.
#include <string>
#include <vector>

#include "engine/behavior/ScriptClass.h"
#include "runtime/Array.h"
#include "runtime/TextError.h"

namespace behaviortest {

using namespace tessark;
using namespace tessark::behavior;

// A scene script with one attribute of every kind.
class Toy : public SceneScript {
    TESSARK_SCRIPT(Toy)
    using SceneScript::SceneScript;

    int _Count = 0;
    double _Speed = 1;
    bool _On = false;
    std::string _Label = "none";
    int _Tint = 0;
    std::string _Key;
    runtime::ArrayRef _Items;
    runtime::MapRef _Table;
    std::shared_ptr<models::Sound> _Boom;
    std::shared_ptr<models::Font> _Face;
    std::shared_ptr<models::actor::ActorType> _Kind;
    models::actor::Group* _Team = nullptr;
    models::Actor* _Target = nullptr;
    models::Scene* _Stage = nullptr;

    static inline int failingInits = 0;  // the next this many inits throw text
    int inits = 0;
    std::vector<std::string> forwarded;

    void init() override {
        ++inits;
        if (failingInits > 0) {
            --failingInits;
            throw runtime::TextError("init failed");
        }
    }
    void forwardMessage(const std::string& msg) override { forwarded.push_back(msg); }
    runtime::Value _customEvent_ping(double x) { return runtime::Value(x + _Count); }
    void _customEvent_fail() { throw runtime::TextError("no"); }
};

// A second scene script without the custom events.
class Quiet : public SceneScript {
    TESSARK_SCRIPT(Quiet)
    using SceneScript::SceneScript;
    std::vector<std::string> forwarded;
    void forwardMessage(const std::string& msg) override { forwarded.push_back(msg); }
};

// An actor script.
class Mover : public ActorScript {
    TESSARK_SCRIPT(Mover)
    using ActorScript::ActorScript;
    double _Leftspeed = 3;
};

void registerToyScripts();

}  // namespace behaviortest
