// A web server's answer as the script's web members take it: the raw bytes served once on the
// loopback and read by the real transfer, then the body read as form data, as URL variables
// and as an image.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/behavior/ScriptWeb.h"
#include "engine/serialization/Serializer.h"
#include "platform/BitmapData.h"
#include "platform/WebClient.h"

using namespace tessark::behavior;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    platform::WebLimits limits;
    limits.deadlineMs = 2000;  // a drip-fed answer ends well within the fuzzer's own timeout
    platform::WebAnswer answer =
        platform::answerFromBytes(std::string(reinterpret_cast<const char*>(data), size), limits);
    if (!answer.error.empty()) return 0;
    (void)web::formBody(answer.body);
    (void)tessark::serialization::urlDecode(answer.body);
    auto image = platform::BitmapData::loadFromBytes(
        reinterpret_cast<const std::uint8_t*>(answer.body.data()), answer.body.size());
    return 0;
}
