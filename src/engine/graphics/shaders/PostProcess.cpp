/*
 * Builds and runs one full-screen post-processing pass. The constructor reads the fragment text
 * and, only when a renderer context exists, makes the framebuffer with its attachments, the quad
 * buffer and the program. enable puts the pass on the host's display root and links it to the next
 * pass; capture sends a frame into the first pass. Each renderPass draws its texture into renderTo
 * and leaves that framebuffer bound, which is how the next pass knows its input is ready.
 */
#include "engine/graphics/shaders/PostProcess.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/graphics/shaders/Shader.h"
#include "engine/graphics/shaders/ShaderHost.h"
#include "platform/Capabilities.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/GL.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "runtime/Trace.h"

namespace tessark::graphics::shaders {

namespace {
// GL work needs the renderer's context; without one (logic-only runs) a pass stays inert.
bool haveGL() { return platform::Renderer::current() != nullptr; }

// A loadText hook, when set, replaces file reading entirely; otherwise the whole file is read in
// binary, and a missing file is traced and gives none, which leaves the pass unusable.
std::optional<std::string> readTextAsset(const std::string& path) {
    if (PostProcess::loadText) return PostProcess::loadText(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        runtime::trace("Missing asset: " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void stageSize(int& width, int& height) {
    if (Engine::stage) {
        width = Engine::stage->stageWidth;
        height = Engine::stage->stageHeight;
    } else {
        PostProcess::outputSize(width, height);
    }
}
}  // namespace

// Passes the texture coordinate through and places the quad directly in clip space, ignoring z and
// w of aVertex.
const char* const PostProcess::vertexShader = R"(#ifdef GL_ES
precision mediump float;
#endif
attribute vec4 aVertex;
attribute vec2 aTexCoord;
varying vec2 vTexCoord;
void main() {
    vTexCoord = aTexCoord;
    gl_Position = vec4(aVertex.x, aVertex.y, 0.0, 1.0);
}
)";

// Two triangles of x, y, u, v each, covering clip space -1..1 with texture coordinates 0..1;
// drawQuad's 16-byte stride and 8-byte offset follow this layout.
std::vector<double> PostProcess::get_vertices() {
    return {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
}

void PostProcess::outputSize(int& width, int& height) {
    ShaderHost* host = ShaderHost::current;
    if (host && host->isInFullScreen()) {
        width = int(platform::Capabilities::screenResolutionX());
        height = int(platform::Capabilities::screenResolutionY());
    } else if (host) {
        width = host->gameWidth();
        height = host->gameHeight();
    } else {
        width = int(Engine::screenWidth * Engine::SCALE);
        height = int(Engine::screenHeight * Engine::SCALE);
    }
    // Clamping keeps texture and depth storage from being made at zero or negative size, as with a
    // host reporting 0 by 0.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
}

PostProcess::PostProcess(const std::string& source, bool literal, Sampling sampling, std::string name)
    : name_(!name.empty() ? std::move(name) : literal ? "inline" : source), sampling_(sampling) {
    // The view's render callback ignores its rectangle and runs renderPass.
    render = [this](const platform::Rectangle&) { renderPass(); };
    // The asset is read before the GL check, so a missing file is traced even in runs without a
    // renderer.
    std::optional<std::string> fragment = literal ? std::optional<std::string>(source) : readTextAsset(source);
    // Without a context framebuffer stays 0 and no program is built, so usable() is false and
    // every draw returns early.
    if (!haveGL()) return;
    glGenFramebuffers(1, &framebuffer);
    rebuild();
    // Status problems are only traced; usable() does not look at status_.
    if (status_ == GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT)
        runtime::trace("FRAMEBUFFER_INCOMPLETE_ATTACHMENT");
    else if (status_ == GL_FRAMEBUFFER_UNSUPPORTED)
        runtime::trace("GL_FRAMEBUFFER_UNSUPPORTED");
    else if (status_ != GL_FRAMEBUFFER_COMPLETE)
        runtime::trace("Check frame buffer: " + std::to_string(status_));

    std::vector<float> quad;
    for (double v : get_vertices()) quad.push_back(float(v));
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quad.size() * sizeof(float)), quad.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    buildProgram(fragment);
}

void PostProcess::buildProgram(const std::optional<std::string>& fragment) {
    shader = std::make_unique<Shader>(std::vector<ShaderSource>{{std::string(vertexShader), false}, {fragment, true}},
                                      name_);
    // Locations are looked up once; GL ignores glUniform calls at location -1, and drawQuad skips
    // negative attribute slots.
    imageUniform = shader->uniform("uImage0");
    timeUniform = shader->uniform("uTime");
    resolutionUniform = shader->uniform("uResolution");
    vertexSlot = shader->attribute("aVertex");
    texCoordSlot = shader->attribute("aTexCoord");
}

// Passes are made per effect, and effects per scene: their GL objects go with them.
PostProcess::~PostProcess() {
    // Tweens started with this pass as target write through pointers into uniforms, so they are
    // stopped before the members go, with or without GL.
    platform::Actuate::stop(this);
    if (!haveGL()) return;  // the context went with the window
    shader.reset();
    if (texture) glDeleteTextures(1, &texture);
    if (renderbuffer) glDeleteRenderbuffers(1, &renderbuffer);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (buffer) glDeleteBuffers(1, &buffer);
}

bool PostProcess::usable() const { return shader && shader->linked() && framebuffer != 0; }

// Asks the renderer to draw its next frame into this pass's framebuffer, which renderPass then
// expects to find bound.
void PostProcess::capture() {
    if (!usable()) return;
    if (auto* renderer = platform::Renderer::current()) renderer->captureNextFrame(framebuffer);
}

namespace {
GLint filterFor(PostProcess::Sampling sampling) {
    return sampling == PostProcess::Sampling::TexelCentres ? GL_NEAREST : GL_LINEAR;
}
}  // namespace

// Needs this pass's framebuffer bound, as rebuild does, since the texture becomes its colour
// attachment; the filter follows the current sampling.
void PostProcess::createTexture(int width, int height) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    platform::allocateBoundTexture(width, height, GL_RGB, filterFor(sampling_));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

// Before the texture exists only the setting is stored; createTexture applies it later.
void PostProcess::setSampling(Sampling sampling) {
    sampling_ = sampling;
    if (!texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterFor(sampling));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterFor(sampling));
    glBindTexture(GL_TEXTURE_2D, 0);
}

void PostProcess::createRenderbuffer(int width, int height) {
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
}

// Call after the output size changes: the attachments are dropped and remade at the new
// outputSize, and the default framebuffer is bound again afterwards.
void PostProcess::rebuild() {
    if (!framebuffer || !haveGL()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    if (renderbuffer) glDeleteRenderbuffers(1, &renderbuffer);
    texture = renderbuffer = 0;
    int width = 0, height = 0;
    outputSize(width, height);
    createTexture(width, height);
    createRenderbuffer(width, height);
    // The pass's own framebuffer, not the window's, is the one worth checking.
    status_ = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The pass is appended as the root's last child, so the renderer reaches it after the scene;
// without a host or root only the link to next is set.
void PostProcess::enable(const std::shared_ptr<PostProcess>& next) {
    if (ShaderHost* host = ShaderHost::current)
        if (auto* root = host->root())
            root->addChildAt(std::static_pointer_cast<PostProcess>(shared_from_this()), std::max(root->numChildren(), 0));
    set_to(next);
}

std::shared_ptr<PostProcess> PostProcess::set_to(const std::shared_ptr<PostProcess>& next) {
    // A next pass that cannot draw is left out of the chain, as if it were not there.
    bool live = next && next->usable();
    next_ = live ? next : nullptr;
    // renderTo is the next pass's framebuffer, or the window's defaultFramebuffer at the end of
    // the chain.
    renderTo = live ? next->framebuffer : defaultFramebuffer;
    return next;
}

// Names are unique in uniforms because setUniform only appends a name not found here.
PostProcess::Uniform* PostProcess::find(const std::string& name) {
    for (Uniform& u : uniforms)
        if (u.name == name) return &u;
    return nullptr;
}

const PostProcess::Uniform* PostProcess::findUniform(const std::string& name) const {
    return const_cast<PostProcess*>(this)->find(name);
}

void PostProcess::setUniform(const std::string& name, double value) {
    if (Uniform* u = find(name)) {
        u->value = value;
        return;
    }
    if (!shader) return;
    int location = shader->uniform(name);
    // Names the program lacks are never recorded, so they are looked up again on every call and
    // cannot be tweened.
    if (location == -1) return;  // the program does not use it
    uniforms.push_back({name, location, value});
}

void PostProcess::tweenUniform(const std::string& name, double value, double duration,
                               const std::optional<platform::Easing>& easing) {
    // Only a uniform already set can be tweened: its index keys the tween and its value field is
    // the target, which renderPass sends on each draw; an unknown name does nothing.
    for (size_t i = 0; i < uniforms.size(); ++i) {
        if (uniforms[i].name != name) continue;
        auto handle = platform::Actuate::tween(this, duration, {{int(i), &uniforms[i].value, value}}, true);
        if (easing) handle.ease(*easing);
        return;
    }
}

void PostProcess::renderPass() {
    if (!usable()) return;
    // Only a captured frame is drawn: the pass's framebuffer holds it when the renderer
    // reaches the pass (not, for instance, while a display tree is drawn into a bitmap).
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // The capture or the preceding pass leaves this framebuffer bound; any other binding means the
    // frame did not come here, so nothing is drawn.
    if (unsigned(bound) != framebuffer) return;
    // If the next pass is gone, its framebuffer may be deleted, so output goes back to the window.
    if (renderTo != defaultFramebuffer && next_.expired()) renderTo = defaultFramebuffer;

    // uTime advances only on frames actually drawn; timeScale 0 freezes it.
    time += timeScale * Engine::elapsedTime;
    int width = 0, height = 0, stageW = 0, stageH = 0;
    outputSize(width, height);
    stageSize(stageW, stageH);

    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // Arrays the renderer left enabled are not ours to read.
    GLint maxAttribs = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttribs);
    for (GLint i = 0; i < maxAttribs; ++i) glDisableVertexAttribArray(GLuint(i));
    glActiveTexture(GL_TEXTURE0);
    drawEarlierStages(width, height);

    // Left bound after the draw: this binding is what the next pass's renderPass checks.
    glBindFramebuffer(GL_FRAMEBUFFER, renderTo);
    glViewport(0, 0, width, height);
    // The quad covers the viewport with blending off, and nothing after a pass tests depth:
    // only a window larger than the output needs clearing, around it.
    if (renderTo == defaultFramebuffer && (stageW > width || stageH > height)) glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(shader->program);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(imageUniform, 0);
    glUniform1f(timeUniform, float(time));
    // uResolution is the stage size while the viewport is the output size; the two differ when
    // scale or full screen changes the output.
    glUniform2f(resolutionUniform, float(stageW), float(stageH));
    // Every recorded uniform is resent as a float on each draw, so setUniform changes show on the
    // next frame.
    for (const Uniform& u : uniforms) glUniform1f(u.id, float(u.value));
    drawQuad(vertexSlot, texCoordSlot);
    finishEarlierStages();
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    if (glGetError() == GL_INVALID_FRAMEBUFFER_OPERATION) runtime::trace("INVALID_FRAMEBUFFER_OPERATION!!");
}

// A negative slot, an attribute the program lacks, is skipped; arrays enabled here are disabled
// again so the renderer finds them as before.
void PostProcess::drawQuad(int vertices, int texCoords) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (vertices >= 0) {
        glEnableVertexAttribArray(GLuint(vertices));
        glVertexAttribPointer(GLuint(vertices), 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    }
    if (texCoords >= 0) {
        glEnableVertexAttribArray(GLuint(texCoords));
        glVertexAttribPointer(GLuint(texCoords), 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    }
    glDrawArrays(GL_TRIANGLES, 0, 6);
    if (vertices >= 0) glDisableVertexAttribArray(GLuint(vertices));
    if (texCoords >= 0) glDisableVertexAttribArray(GLuint(texCoords));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace tessark::graphics::shaders
