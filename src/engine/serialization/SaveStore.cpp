/*
 * Ties save stores to the text format: a store's data is one anonymous object, written as its
 * fields after an "o" tag and read back with a resolver that finds no types, so a class or
 * enumeration inside a save fails to load. The codec installed for stores uses the throwing
 * reader, and the bool form catches only TextError.
 */
#include "engine/serialization/SaveStore.h"

#include "engine/serialization/Serializer.h"
#include "engine/serialization/Unserializer.h"
#include "runtime/TextError.h"

namespace tessark::serialization {

std::string serializeSaveData(const runtime::AnonObject& data) {
    Serializer s;
    s.serializeFields(data);
    return "o" + s.toString();
}

void readSaveData(const std::string& text, runtime::AnonObject& out) {
    static const auto noTypes = std::make_shared<NullResolver>();
    Unserializer reader(text);
    reader.setResolver(noTypes);
    auto data = reader.unserialize().as<runtime::AnonObject>();
    if (!data) throw runtime::TextError("the save does not hold an object");
    // Assigned only after every check has passed, so out keeps its old contents whenever reading
    // throws.
    out = *data;
}

bool unserializeSaveData(const std::string& text, runtime::AnonObject& out) {
    try {
        readSaveData(text, out);
        return true;
    } catch (const runtime::TextError&) {
        return false;
    }
}

void useTextFormatForSaveStores() {
    if (SharedObject::codec.serialize && SharedObject::codec.unserialize) return;
    // Reading throws, so a failed open can say why.
    SharedObject::codec = {serializeSaveData, [](const std::string& text, runtime::AnonObject& out) {
                               readSaveData(text, out);
                               return true;
                           }};
}

std::shared_ptr<SharedObject> openSaveStore(const std::string& name, const std::string& localPath) {
    useTextFormatForSaveStores();
    return SharedObject::getLocal(name, localPath);
}

}  // namespace tessark::serialization
