#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads a whole file of at most `maxBytes` bytes. False, with the reason in `error`, when it
// cannot be opened or read, or is larger.
bool readFileBytes(const std::string& path, std::uint64_t maxBytes, std::vector<unsigned char>& bytes,
                   std::string& error);

}  // namespace platform
