#pragma once
#include <memory>
#include <string>

#include "platform/SharedObject.h"
#include "runtime/Object.h"

namespace tessark::serialization {

// A named save store: one anonymous object whose fields are the store's entries,
// kept on disk in the text serialization format.
using SharedObject = platform::BasicSharedObject<runtime::AnonObject>;

// The store's text: "o", each field as name and value, "g".
std::string serializeSaveData(const runtime::AnonObject& data);
// Reads a store's text into out. A save holds only plain values, anonymous
// objects, lists and maps: any class or enumeration, nesting beyond the
// reader's limit, a value that is not an anonymous object or a truncated text
// is rejected (false, out untouched).
bool unserializeSaveData(const std::string& text, runtime::AnonObject& out);
// The same, but a rejected text throws TextError saying why.
void readSaveData(const std::string& text, runtime::AnonObject& out);

// Makes save stores use the text format (once; later calls do nothing).
void useTextFormatForSaveStores();

// Opens the store of that name (see SharedObject::getLocal) in the text format.
std::shared_ptr<SharedObject> openSaveStore(const std::string& name, const std::string& localPath = "");

}  // namespace tessark::serialization
