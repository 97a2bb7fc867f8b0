// The asset manifest: its records entered into the asset registry.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "app/DefaultAssetLibrary.h"

// Registers the asset classes once at start-up, then reads each input as a manifest text and calls
// resetStatics after it, before the next input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tessark::DefaultAssetLibrary::registerClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    tessark::DefaultAssetLibrary::readManifest(std::string_view(reinterpret_cast<const char*>(data), size));
    tessark::DefaultAssetLibrary::resetStatics();
    return 0;
}
