// A save file as the game reads it: the text read back (or rejected), each entry
// turned into text as loading traces it, and the entries written out again.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/serialization/SaveStore.h"
#include "runtime/TextError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    runtime::AnonObject save;
    try {
        tessark::serialization::readSaveData(std::string(reinterpret_cast<const char*>(data), size), save);
    } catch (const runtime::TextError&) {
        return 0;
    }
    for (const auto& entry : save.fields()) (void)(entry.key + " - " + entry.value.text());
    (void)tessark::serialization::serializeSaveData(save);
    return 0;
}
