#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tessark::graphics::shaders {

// One source of a program: the GLSL text (none when its asset is missing) and its stage.
struct ShaderSource {
    std::optional<std::string> src;
    bool fragment = false;
};

// One linked GPU program built from a list of sources. Failures are traced, never
// thrown: the program's name and the driver's log, once per process for the same failure
// (effects are made anew per scene). Needs a current GL context; the program is released
// with the object.
class Shader {
public:
    static constexpr unsigned VERTEX_SHADER = 0x8B31;
    static constexpr unsigned FRAGMENT_SHADER = 0x8B30;

    // `name` says which program a failure is of ("sepia", "assets/data/mine.frag").
    Shader(const std::vector<ShaderSource>& sources, std::string name);
    virtual ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    unsigned program = 0;

    virtual void bind();
    virtual int uniform(const std::string& name);
    virtual int attribute(const std::string& name);
    // A compiled shader object, or 0 (its log traced).
    virtual unsigned compile(const std::optional<std::string>& source, unsigned type);

    // Every source compiled and the program linked.
    bool linked() const { return linked_; }

private:
    void traceFailure(const std::string& what, const std::string& log) const;

    std::string name_;
    bool linked_ = false;
};

}  // namespace tessark::graphics::shaders
