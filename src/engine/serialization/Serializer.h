#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Value.h"

namespace tessark::serialization {

class Serializer;
class Unserializer;

// A class that writes and reads its own data ("C" values) instead of its fields.
class CustomSerializable {
public:
    virtual ~CustomSerializable() = default;
    virtual void customSerialize(Serializer& s) const = 0;
    virtual void customUnserialize(Unserializer& u) = 0;
};

// Turns values into the type-tagged text of save stores and the asset manifest.
// One writer per text; several serialize() calls continue one text (string
// numbering and object list carry on).
class Serializer {
public:
    // Object back-references ("r") and enumeration values by index ("j"); both off in the game.
    static inline bool USE_CACHE = false;
    static inline bool USE_ENUM_INDEX = false;
    static inline const std::string BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";
    // Values nested deeper than this are refused (a value that holds itself would never end).
    static constexpr int MAX_DEPTH = 512;

    static std::string run(const runtime::Value& v);
    static void resetStatics();

    Serializer();

    // Throws runtime::TextError ("Cannot serialize function", "Cannot serialize " + value).
    void serialize(const runtime::Value& v);
    void serializeString(std::string_view s);
    // With the object list on: "r" and the index of an earlier equal value (true), or records v (false).
    bool serializeRef(const runtime::Value& v);
    // Each field as name and value, then "g".
    void serializeFields(const runtime::Object& o);

    const std::string& toString() const { return buf; }

    bool useCache;
    bool useEnumIndex;

private:
    void serializeArray(const runtime::Array& a);
    void serializeMap(const runtime::Map& m);
    void serializeObject(const runtime::Value& v);
    void serializeEnum(const runtime::Value& v);
    void serializeBytes(const runtime::Bytes& b);

    std::string buf;
    std::vector<runtime::Value> cache;
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> shash;
    int scount = 0;
    int depth = 0;
};

// Appends the text's URL encoding: letters, digits, "-", "_" and "." as they are,
// every other byte as "%" and two uppercase hexadecimal digits.
void urlEncode(std::string& out, std::string_view s);
// Decodes "+" as a space and "%hh" as a byte.
std::string urlDecode(std::string_view s);

}  // namespace tessark::serialization
