#pragma once
#include <functional>
#include <string>

namespace tessark {
class Engine;
}
namespace tessark::models {
class Actor;
}

// Web requests behind the script's web members: an http or https address is fetched
// by the platform's transfer pool and the answer handed over on the game thread, in
// the engine's step.
namespace tessark::behavior::web {

struct Request {
    std::string url;
    std::string method = "GET";
    std::string body;  // form data of a POST, already encoded
};

struct Response {
    std::string url;
    int status = 0;
    std::string body;
};

using ResponseHandler = std::function<void(const Response&)>;

// The parts of an http or https address; TextError for any other kind of address.
struct Address {
    std::string scheme = "http";
    std::string host;
    std::string port = "80";
    std::string target = "/";  // path and query

    // The address rebuilt from its checked parts: what is actually requested.
    std::string url() const;
};
Address parseAddress(const std::string& url);

// URL-encoded name=value pairs, decoded and encoded again so that nothing else reaches the body.
std::string formBody(const std::string& data);

// Sends the request; onDone gets a successful (2xx) answer during a later engine step,
// unless the bound actor's life or the scene has ended by then (the transfer is then stopped).
// A failed request calls nothing and is traced. TextError when the request cannot be made.
void send(Engine& engine, models::Actor* boundTo, const Request& request, ResponseHandler onDone);

// send, with a request that cannot be made traced as "Cannot open URL.".
void trySend(Engine& engine, models::Actor* boundTo, const Request& request, ResponseHandler onDone);

}  // namespace tessark::behavior::web
