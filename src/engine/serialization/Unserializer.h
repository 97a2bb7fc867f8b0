#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Value.h"

namespace runtime {
class ClassInfo;
class EnumInfo;
}  // namespace runtime

namespace tessark::serialization {

// Finds classes and enumerations by full dotted name while reading; null when unknown.
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual const runtime::ClassInfo* resolveClass(const std::string& name) const = 0;
    virtual const runtime::EnumInfo* resolveEnum(const std::string& name) const = 0;
};

// Every registered class and enumeration.
class RegistryResolver : public Resolver {
public:
    const runtime::ClassInfo* resolveClass(const std::string& name) const override;
    const runtime::EnumInfo* resolveEnum(const std::string& name) const override;
};

// Resolves nothing: the text may hold only plain values, anonymous objects and containers.
class NullResolver : public Resolver {
public:
    const runtime::ClassInfo* resolveClass(const std::string&) const override { return nullptr; }
    const runtime::EnumInfo* resolveEnum(const std::string&) const override { return nullptr; }
};

// Reads one value back from the type-tagged text. Failures throw
// runtime::TextError with the format's messages; nothing partial is returned.
class Unserializer {
public:
    static inline const std::string BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";
    // Containers nested deeper than this are refused.
    static constexpr int MAX_DEPTH = 512;
    // Null runs ("u") of one text may add at most this many elements in all.
    static constexpr int MAX_NULL_RUN_TOTAL = 1 << 20;
    // References let a short text stand for a huge tree. One text may stand for at most
    // this much: a value counts 1, a string or byte buffer also its length, and a
    // reference as much as what it refers to.
    static constexpr std::uint64_t MAX_EXPANDED_SIZE = 1 << 24;

    // The resolver new readers take (the type registry unless changed).
    static std::shared_ptr<const Resolver> DEFAULT_RESOLVER;
    // Decoding table of BASE64; built on the first byte buffer read.
    static std::optional<std::array<int, 256>> CODES;

    static runtime::Value run(std::string_view text);
    static void resetStatics();
    static std::array<int, 256> initCodes();

    explicit Unserializer(std::string text);

    // Null installs a resolver that finds nothing.
    void setResolver(std::shared_ptr<const Resolver> r);
    const std::shared_ptr<const Resolver>& getResolver() const { return resolver; }

    runtime::Value unserialize();
    int readDigits();
    void unserializeObject(const runtime::ObjectRef& o);
    runtime::Value unserializeEnum(const runtime::EnumInfo& e, const std::string& constructorName);

    int pos = 0;
    const std::string& text() const { return buf; }

private:
    int get(int p) const { return p >= 0 && p < length ? static_cast<unsigned char>(buf[std::size_t(p)]) : 0; }
    runtime::Value readBytes(std::uint64_t start);
    runtime::Value readDate(std::uint64_t start);
    // Numbers a value whose reading has begun; finish() once it is complete.
    std::size_t number(const runtime::Value& v);
    void finish(std::size_t index);
    // Numbers a value read completely, whose reading began when the expanded size was `start`.
    void numberComplete(const runtime::Value& v, std::uint64_t start);
    // Adds to the expanded size; throws past MAX_EXPANDED_SIZE.
    void charge(std::uint64_t units);

    std::string buf;
    int length;
    std::vector<runtime::Value> cache;
    std::vector<char> open;  // per numbered value: still being read
    // Per numbered value: its expanded size once read (while open: the size when it began).
    std::vector<std::uint64_t> sizes;
    std::uint64_t expanded = 0;
    std::vector<runtime::Value> scache;
    int nullRunTotal = 0;
    std::shared_ptr<const Resolver> resolver;
    int depth = 0;
};

}  // namespace tessark::serialization
