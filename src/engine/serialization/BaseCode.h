#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessark::serialization {

// Encodes bytes with an alphabet of 2, 4, ..., 256 characters (nbits bits per
// character, no fill characters) and decodes them back.
class BaseCode {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Throws "BaseCode : base length must be a power of two." for any other length.
    explicit BaseCode(std::string_view base);

    Bytes encodeBytes(const Bytes& b) const;
    // Throws "BaseCode : invalid encoded char" for a byte outside the alphabet.
    Bytes decodeBytes(const Bytes& b);

    std::string encodeString(std::string_view s) const;
    std::string decodeString(std::string_view s);

    int bitsPerChar() const { return nbits; }

private:
    void initTable();
    Bytes decode(const std::uint8_t* data, std::size_t length);

    Bytes base;
    int nbits = 0;
    std::array<int, 256> tbl{};
    bool tableBuilt = false;
};

}  // namespace tessark::serialization
