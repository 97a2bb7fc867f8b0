#pragma once
#include "engine/io/AbstractReader.h"
#include "engine/models/actor/ActorType.h"
#include "runtime/Value.h"

namespace tessark::io {

// Builds actor types from "actor" elements, and reads the behaviour blocks of
// actor types, scenes and placed actors. Lenient: missing attributes read as
// 0, NaN or false; only a missing "snippets" element is an error.
class ActorTypeReader : public AbstractReader {
public:
    std::shared_ptr<models::Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                           pugi::xml_node xml) override;
    bool accepts(const std::string& type) const override { return type == "actor"; }

    static models::actor::ActorType::BehaviorValues readBehaviors(pugi::xml_node xml);
    static std::shared_ptr<behavior::BehaviorInstance> readBehavior(pugi::xml_node xml);
    static runtime::ArrayRef readList(pugi::xml_node xml);
    static runtime::MapRef readMap(pugi::xml_node xml);
};

}  // namespace tessark::io
