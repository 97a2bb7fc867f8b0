// Utils.saveMap and Utils.loadMap: a string-keyed map to and from a named save store.
#include "engine/serialization/SaveStore.h"
#include "engine/utils/Utils.h"
#include "runtime/Map.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::utils {

namespace {
// String keys are used as they are; other keys go through text(), so keys of different types with
// the same text name the same field.
std::string keyText(const runtime::Value& key) { return key.isString() ? key.stringValue() : key.text(); }
}  // namespace

void Utils::saveMap(const runtime::MapRef& map, const std::string& name, const std::function<void(bool)>& callback) {
    platform::SharedObjectFlushStatus status;
    try {
        auto store = serialization::openSaveStore(name);
        if (map)
            for (const auto& [key, value] : *map) store->data.setField(keyText(key), value);
        status = store->flush();
    } catch (const runtime::TextError& e) {
        runtime::trace("Error: Failed to save - " + name + " - " + e.text());
        if (callback) callback(false);
        return;
    }
    runtime::trace(platform::toString(status));
    // Any other flush status is traced, but the callback is not called for it.
    if (status == platform::SharedObjectFlushStatus::FLUSHED) {
        runtime::trace("Saved Map: " + name);
        if (callback) callback(true);
    }
}

void Utils::loadMap(const runtime::MapRef& map, const std::string& name, const std::function<void(bool)>& callback) {
    std::shared_ptr<serialization::SharedObject> store;
    // A failed open leaves store null, so nothing is copied, yet the callback still receives true.
    try {
        store = serialization::openSaveStore(name);
    } catch (const runtime::TextError& e) {
        // A name that cannot be a store: nothing stored under it.
        runtime::trace(e.text());
    }
    runtime::trace("Loaded Map: " + name);
    if (store && map)
        for (const auto& [field, value] : store->data.fields()) map->set(runtime::Value(field), value);
    if (callback) callback(true);
}

}  // namespace tessark::utils
