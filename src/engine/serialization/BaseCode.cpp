/*
 * Packs bytes into characters of a power-of-two alphabet, nbits bits at a time, and unpacks them
 * again. Both directions shift bits through an accumulator that never holds more than nbits + 8 of
 * them. decode builds its reverse lookup table lazily on first use.
 */
#include "engine/serialization/BaseCode.h"

#include "runtime/TextError.h"

namespace tessark::serialization {

BaseCode::BaseCode(std::string_view alphabet) : base(alphabet.begin(), alphabet.end()) {
    std::size_t len = base.size();
    int n = 1;
    while (n <= 8 && (std::size_t(1) << n) < len) ++n;
    if (n > 8 || (std::size_t(1) << n) != len) throw runtime::TextError("BaseCode : base length must be a power of two.");
    nbits = n;
}

BaseCode::Bytes BaseCode::encodeBytes(const Bytes& b) const {
    const std::size_t totalBits = b.size() * 8;
    // Counts the whole characters the input fills. Leftover bits are padded with zeros into one
    // more character below. For example, one byte in base 64 gives 1 character plus a 2-bit
    // remainder, so 2 characters in all.
    const std::size_t size = totalBits / std::size_t(nbits);
    const unsigned mask = (1u << nbits) - 1;
    Bytes out;
    out.reserve(size + 1);
    unsigned acc = 0;  // holds fewer than nbits + 8 bits
    int held = 0;
    std::size_t pin = 0;
    for (std::size_t i = 0; i < size; ++i) {
        while (held < nbits) {
            acc = (acc << 8) | (pin < b.size() ? b[pin] : 0u);
            ++pin;
            held += 8;
        }
        held -= nbits;
        out.push_back(base[(acc >> held) & mask]);
        acc &= (1u << held) - 1;
    }
    if (held > 0) out.push_back(base[(acc << (nbits - held)) & mask]);
    return out;
}

BaseCode::Bytes BaseCode::decodeBytes(const Bytes& b) { return decode(b.data(), b.size()); }

std::string BaseCode::encodeString(std::string_view s) const {
    Bytes out = encodeBytes(Bytes(s.begin(), s.end()));
    return std::string(out.begin(), out.end());
}

std::string BaseCode::decodeString(std::string_view s) {
    Bytes out = decode(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    return std::string(out.begin(), out.end());
}

BaseCode::Bytes BaseCode::decode(const std::uint8_t* data, std::size_t length) {
    // The table is built on first decode, which is why decoding is not const.
    if (!tableBuilt) initTable();
    // Trailing bits that do not make a full byte are dropped. For example, 2 base-64 characters
    // hold 12 bits and give 1 byte.
    const std::size_t size = (length * std::size_t(nbits)) >> 3;
    Bytes out;
    out.reserve(size);
    unsigned acc = 0;
    int held = 0;
    std::size_t pin = 0;
    for (std::size_t i = 0; i < size; ++i) {
        while (held < 8) {
            int v = tbl[data[pin++]];
            if (v < 0) throw runtime::TextError("BaseCode : invalid encoded char");
            acc = (acc << nbits) | unsigned(v);
            held += nbits;
        }
        held -= 8;
        out.push_back(std::uint8_t((acc >> held) & 0xFF));
        acc &= (1u << held) - 1;
    }
    return out;
}

void BaseCode::initTable() {
    tbl.fill(-1);
    // If a character appears twice in the alphabet, its later position wins.
    for (std::size_t i = 0; i < base.size(); ++i) tbl[base[i]] = int(i);
    tableBuilt = true;
}

}  // namespace tessark::serialization
