// A web server's answer as the script's web members take it: status and body,
// the body read as URL variables and as an image.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/behavior/ScriptWeb.h"
#include "engine/serialization/Serializer.h"
#include "platform/BitmapData.h"

using namespace tessark::behavior;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    web::Response answer;
    if (!web::parseResponse(std::string(reinterpret_cast<const char*>(data), size), answer)) return 0;
    (void)web::formBody(answer.body);
    (void)tessark::serialization::urlDecode(answer.body);
    auto image = platform::BitmapData::loadFromBytes(reinterpret_cast<const std::uint8_t*>(answer.body.data()),
                                                     answer.body.size());
    return 0;
}
