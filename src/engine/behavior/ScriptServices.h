#pragma once
#include <string>

// Text and web helpers behind the script's outside-service members.
namespace tessark::behavior::services {

// The ASCII-only form: bytes below 128 kept, each UTF-8 sequence written as "~x" + at least four hex digits.
std::string convertToPseudoUnicode(const std::string& text);
// "%XX" for every byte outside the unreserved characters.
std::string urlEncode(const std::string& text);
// The status page that simpleTweet opens.
std::string tweetAddress(const std::string& message, const std::string& address);
inline constexpr const char* TWEET_BASE = "https://microblog.example";

}  // namespace tessark::behavior::services
