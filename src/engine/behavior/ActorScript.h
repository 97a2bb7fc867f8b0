#pragma once
#include "engine/behavior/Script.h"

namespace tessark::behavior {

// A behaviour of one actor: messages and attributes reach that actor's behaviours.
class ActorScript : public Script {
    RUNTIME_CLASS(ActorScript)

public:
    // The form the behaviour model creates actor scripts with (the number is unused).
    ActorScript(int, models::Actor* actor, Engine* engine) : Script(engine), actor(actor) {}

    models::Actor* actor;

    models::Actor* ownActor() const override { return actor; }
    void disableThisBehavior() override;
    virtual runtime::Value shout(const std::string& msg, const runtime::ArrayRef& args = nullptr);
    virtual void setValue(const std::string& behaviorName, const std::string& attributeName,
                          const runtime::Value& value);
    virtual runtime::Value getValue(const std::string& behaviorName, const std::string& attributeName);
};

}  // namespace tessark::behavior
