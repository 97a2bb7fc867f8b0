// Script members for web requests.
#include "engine/behavior/Script.h"
#include "engine/behavior/ScriptWeb.h"
#include "runtime/Trace.h"

namespace tessark::behavior {

namespace {

void traceVisited(const Script::URLEvent& event) { runtime::trace("Visited URL: " + event.data); }

web::ResponseHandler toEvent(Script::URLHandler onComplete) {
    // A null handler is replaced with traceVisited, so every response is at least traced.
    if (!onComplete) onComplete = traceVisited;
    return [onComplete = std::move(onComplete)](const web::Response& r) { onComplete(Script::URLEvent{r.url, r.body}); };
}

}  // namespace

void Script::visitURL(const std::string& address, URLHandler onComplete) {
    // A GET request is sent with an empty body, on behalf of the script's own actor.
    web::trySend(*engine, ownActor(), web::Request{address, "GET", ""}, toEvent(std::move(onComplete)));
}

void Script::postToURL(const std::string& address, const std::string& data, URLHandler onComplete) {
    // For POST, data is passed through web::formBody before it becomes the request body.
    web::trySend(*engine, ownActor(), web::Request{address, "POST", web::formBody(data)},
                 toEvent(std::move(onComplete)));
}

void Script::defaultURLHandler(const URLEvent& event) { traceVisited(event); }

}  // namespace tessark::behavior
