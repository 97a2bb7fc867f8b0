/*
 * Stores one scene placement as plain fields and resolves its actor type from the shared resource
 * table of Data by actorID.
 */
#include "engine/models/scene/ActorInstance.h"

#include "engine/data/Data.h"
#include "runtime/TextError.h"

namespace tessark::models::scene {

ActorInstance::ActorInstance(int elementID, int x, int y, double scaleX, double scaleY, int layerID, int angle,
                             int groupID, int actorID, std::shared_ptr<BehaviorValues> behaviorValues,
                             bool isCustomized)
    : elementID(elementID), x(x), y(y), scaleX(scaleX), scaleY(scaleY), layerID(layerID), angle(angle),
      groupID(groupID), actorID(actorID), isCustomized(isCustomized), behaviorValues(std::move(behaviorValues)) {
    Data* data = Data::get();
    auto it = data->resources.find(actorID);
    // An unknown id or a null resource leaves actorType null without an error.
    if (it == data->resources.end() || !it->second) return;
    actorType = std::dynamic_pointer_cast<actor::ActorType>(it->second);
    // A resource that exists but is no ActorType throws.
    if (!actorType) throw runtime::TextError("Invalid Cast");
}

}  // namespace tessark::models::scene
