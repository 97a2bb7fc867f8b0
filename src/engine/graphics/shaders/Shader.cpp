/*
 * Compiles each given GLSL source into a shader object, attaches it to one program and links the
 * program. Any failure is traced once with the driver's log and leaves the object unlinked;
 * nothing is thrown. The helper reads the info logs of both shader and program objects through
 * query functions passed in. bind, uniform and attribute are thin wrappers over the program
 * handle, which the destructor deletes.
 */
#include "engine/graphics/shaders/Shader.h"

#include "platform/GL.h"
#include "runtime/Trace.h"

namespace tessark::graphics::shaders {

namespace {
// The info log of a shader or program, without its trailing line break.
std::string infoLog(GLuint object, void (*getiv)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    GLint length = 0;
    getiv(object, GL_INFO_LOG_LENGTH, &length);
    // A zero or negative length gives an empty log. The reported length counts the terminating
    // NUL, which the trimming loop strips along with trailing line breaks.
    std::string log(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) getLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}
}  // namespace

// Effects are made anew per scene: the same failure is traced once.
void Shader::traceFailure(const std::string& what, const std::string& log) const {
    // An empty log is replaced by a note, so the message never ends at a bare colon.
    runtime::traceOnce("Screen shader \"" + name_ + "\" is left out: " + what + ": " +
                       (log.empty() ? "the driver gives no log" : log));
}

Shader::Shader(const std::vector<ShaderSource>& sources, std::string name) : name_(std::move(name)) {
    program = glCreateProgram();
    for (const ShaderSource& s : sources) {
        GLuint shader = compile(s.src, s.fragment ? FRAGMENT_SHADER : VERTEX_SHADER);
        // Shaders attached earlier in the loop stay with the program and are freed when the
        // destructor deletes it.
        if (!shader) return;  // not linked: the program stays unusable
        glAttachShader(program, shader);
        glDeleteShader(shader);  // lives on inside the program
    }
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (!status) {
        traceFailure("it does not link", infoLog(program, glGetProgramiv, glGetProgramInfoLog));
        // Drains every queued GL error, so a later glGetError check elsewhere does not report this
        // link failure.
        while (glGetError() != GL_NO_ERROR) {
        }
        return;
    }
    linked_ = true;
}

Shader::~Shader() {
    if (program) glDeleteProgram(program);
}

void Shader::bind() { glUseProgram(program); }

int Shader::uniform(const std::string& name) { return glGetUniformLocation(program, name.c_str()); }

int Shader::attribute(const std::string& name) { return glGetAttribLocation(program, name.c_str()); }

unsigned Shader::compile(const std::optional<std::string>& source, unsigned type) {
    // The shader object is created before the source is checked, so the missing-source path must
    // delete it too.
    GLuint shader = glCreateShader(type);
    if (!source) {
        // A missing asset (the asset reader traced it): nothing to compile.
        glDeleteShader(shader);
        return 0;
    }
    const char* text = source->c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status) return shader;
    // The stage name comes only from comparing type with FRAGMENT_SHADER, so any other value is
    // reported as vertex.
    traceFailure(std::string("its ") + (type == FRAGMENT_SHADER ? "fragment" : "vertex") + " stage does not compile",
                 infoLog(shader, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(shader);
    return 0;
}

}  // namespace tessark::graphics::shaders
