/*
 * Registers the reflection data of actor and scene scripts and forwards actor scripts' calls to
 * their actor. Both classes are built on Script with no factory, and ActorScript exposes shout,
 * setValue and getValue by name. Each of these three forwards to the owning actor and gives a null
 * Value when there is none.
 */
#include "engine/behavior/ActorScript.h"

#include "engine/behavior/Behavior.h"
#include "engine/behavior/SceneScript.h"
#include "runtime/ClassInfo.h"

namespace tessark::behavior {

const runtime::ClassInfo& ActorScript::staticClassInfo() {
    // Built once, on the first call, and shared after that.
    static const runtime::ClassInfo info = runtime::ClassBuilder<ActorScript>("com.tessark.behavior.ActorScript")
                                               .base<Script>()
                                               .noFactory()
                                               .method("shout", &ActorScript::shout)
                                               .method("setValue", &ActorScript::setValue)
                                               .method("getValue", &ActorScript::getValue)
                                               .build();
    return info;
}

const runtime::ClassInfo& SceneScript::staticClassInfo() {
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<SceneScript>("com.tessark.behavior.SceneScript").base<Script>().noFactory().build();
    return info;
}

void ActorScript::disableThisBehavior() {
    // Needs both the actor and the wrapping behaviour, since the behaviour is disabled on the
    // actor by the wrapper's name.
    if (actor && wrapper) actor->disableBehavior(wrapper->name);
}

runtime::Value ActorScript::shout(const std::string& msg, const runtime::ArrayRef& args) {
    return actor ? actor->shout(msg, args) : runtime::Value();
}

void ActorScript::setValue(const std::string& behaviorName, const std::string& attributeName,
                           const runtime::Value& value) {
    if (actor) actor->setValue(behaviorName, attributeName, value);
}

runtime::Value ActorScript::getValue(const std::string& behaviorName, const std::string& attributeName) {
    return actor ? actor->getValue(behaviorName, attributeName) : runtime::Value();
}

}  // namespace tessark::behavior
