#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/OpenGLView.h"
#include "platform/Tween.h"

namespace tessark::graphics::shaders {

class Shader;

// One full-screen shader pass: an off-screen framebuffer (colour texture and depth
// buffer) at the output size, a quad and a program of the fixed vertex source and
// an effect's fragment source. The first installed pass captures the frame; when
// the renderer reaches a pass on the display list, it draws its texture through
// its program into `renderTo`: the next pass's framebuffer or the window.
class PostProcess : public platform::OpenGLView {
public:
    struct Uniform {
        std::string name;
        int id = -1;
        double value = 0;
    };

    static const char* const vertexShader;
    static std::vector<double> get_vertices();

    // How the program reads the frame: anywhere (filtered linearly), or only at the
    // centres of its pixels, where the unfiltered texel is the same and cheaper to read.
    enum class Sampling { Filtered, TexelCentres };

    // `literal`: the source is the fragment text itself; otherwise the path of a text asset.
    // `name` names the effect in traces (empty: the asset's path, or "inline").
    explicit PostProcess(const std::string& source, bool literal = false, Sampling sampling = Sampling::Filtered,
                         std::string name = "");
    ~PostProcess() override;

    std::deque<Uniform> uniforms;  // in order of first setting; records never move
    int timeUniform = -1;
    int resolutionUniform = -1;
    int imageUniform = -1;
    int texCoordSlot = -1;
    int vertexSlot = -1;
    double timeScale = 1.0;
    double time = 0.0;
    unsigned defaultFramebuffer = 0;
    unsigned renderTo = 0;
    unsigned buffer = 0;
    std::unique_ptr<Shader> shader;
    unsigned texture = 0;
    unsigned renderbuffer = 0;
    unsigned framebuffer = 0;

    virtual void capture();
    virtual void createTexture(int width, int height);
    virtual void createRenderbuffer(int width, int height);
    virtual void rebuild();
    virtual void enable(const std::shared_ptr<PostProcess>& next);
    virtual std::shared_ptr<PostProcess> set_to(const std::shared_ptr<PostProcess>& next);
    virtual void tweenUniform(const std::string& name, double value, double duration = 1.0,
                              const std::optional<platform::Easing>& easing = std::nullopt);
    virtual void setUniform(const std::string& name, double value);

    // The draw, called by the renderer when it reaches the pass.
    void renderPass();

    // The program compiled and linked: a pass without one is never installed.
    bool usable() const;
    const Uniform* findUniform(const std::string& name) const;
    // Output size: the screen resolution in full screen, else the game's stage size × scale.
    static void outputSize(int& width, int& height);

    // Reads a text asset (fragment sources of external effects); none when missing.
    static inline std::function<std::optional<std::string>(const std::string&)> loadText;
    static void resetStatics() { loadText = nullptr; }

protected:
    // Builds the program from the fixed vertex source and this fragment text (none: unusable).
    void buildProgram(const std::optional<std::string>& fragment);
    // For passes of several stages: draws the stages before the final one (blending off,
    // texture unit 0 active) and binds what they made for the final program to read;
    // after the final draw, unbinds it.
    virtual void drawEarlierStages(int /*width*/, int /*height*/) {}
    virtual void finishEarlierStages() {}
    // Changes how the frame's texture is read (for passes that change their programs).
    void setSampling(Sampling sampling);
    // The full-screen quad through the program in use, from its two attribute slots.
    void drawQuad(int vertices, int texCoords);

private:
    Uniform* find(const std::string& name);
    std::string name_;
    std::weak_ptr<PostProcess> next_;
    Sampling sampling_;
    unsigned status_ = 0;  // framebuffer status after the last rebuild
};

}  // namespace tessark::graphics::shaders
