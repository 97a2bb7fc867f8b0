#include "engine/serialization/SaveStore.h"

#include "engine/serialization/Serializer.h"
#include "engine/serialization/Unserializer.h"

namespace tessark::serialization {

std::string serializeSaveData(const runtime::AnonObject& data) {
    Serializer s;
    s.serializeFields(data);
    return "o" + s.toString();
}

bool unserializeSaveData(const std::string& text, runtime::AnonObject& out) {
    static const auto noTypes = std::make_shared<NullResolver>();
    Unserializer reader(text);
    reader.setResolver(noTypes);
    runtime::Value v;
    try {
        v = reader.unserialize();
    } catch (const runtime::TextError&) {
        return false;
    }
    auto data = v.as<runtime::AnonObject>();
    if (!data) return false;
    out = *data;
    return true;
}

void useTextFormatForSaveStores() {
    if (SharedObject::codec.serialize && SharedObject::codec.unserialize) return;
    SharedObject::codec = {serializeSaveData, unserializeSaveData};
}

std::shared_ptr<SharedObject> openSaveStore(const std::string& name, const std::string& localPath) {
    useTextFormatForSaveStores();
    return SharedObject::getLocal(name, localPath);
}

}  // namespace tessark::serialization
