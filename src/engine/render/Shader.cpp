/*
 * Compiles named shaders into linked GL programs, one or two per pass, and hands them out by name
 * from a registry that lives for the whole process. A name is looked up in the registry first and
 * built from the built-in passes only on a miss. The clipped flag picks one of a pass's two
 * programs, so the same pass and flag must go to both the program and the uniform lookup. Building
 * and looking up uniforms call GL, so they need a current context.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>
#include <optional>

#include "base/Error.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuObjects.h"

namespace sol {

// Locations are kept per program, since the linker may number the same uniform differently in the
// plain and the clipped one.
struct Shader::Linked {
    gl::ProgramName name;
    // Looked up by the name's view, so that a pass drawn with a known uniform allocates nothing.
    mutable std::map<std::string, GLint, std::less<>> locations;
};

struct Shader::Pass {
    Linked plain;
    // Only for a stage with a clipped section. A stage that may discard is shaded ahead of its
    // depth test on a software renderer, so what a later opaque card hides would be shaded
    // after all: everything but a mask draws with the program that never discards.
    std::optional<Linked> clipped;
    bool blend = true;
};

namespace {

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> registry;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Hooked up once, on first use. Clearing drops only the registry's own references: a
        // shader held elsewhere lives on, and a later Find builds its name anew.
        AddGpuReleaser([] { registry.clear(); });
    }
    return registry;
}

GLuint CompileStage(GLenum kind, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw ParseError("shader " + name + ": " + log);
    }
    return s;
}

}  // namespace

namespace {

constexpr std::string_view kClipSection = "ALPHA_CLIP";

/// The stage with its clipped section compiled in: the define goes after the version line,
/// which must come first.
std::string WithClip(const std::string& fragment) {
    const std::size_t line = fragment.find('\n');
    if (line == std::string::npos) return fragment;
    return fragment.substr(0, line + 1) + "#define " + std::string(kClipSection) + "\n" + fragment.substr(line + 1);
}

gl::ProgramName Link(const std::string& fragment, const std::string& name) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, builtin::kVertexStage, name);
    GLuint fs = 0;
    try {
        fs = CompileStage(GL_FRAGMENT_SHADER, fragment, name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    gl::ProgramName program(glCreateProgram());
    GLuint p = program.Get();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the stages are only marked for deletion, and GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        throw ParseError("shader " + name + ": " + log);
    }
    return program;
}

}  // namespace

// Two passes, one of them with a clipped section, make three programs. Any failure throws, so no
// half-built shader is returned.
std::shared_ptr<Shader> Shader::Compile(std::string name, std::vector<ShaderPass> passes) {
    if (passes.empty()) throw StateError("shader " + name + " has no pass");
    std::shared_ptr<Shader> shader(new Shader());
    shader->mName = std::move(name);
    for (auto& source : passes) {
        auto pass = std::make_unique<Pass>();
        pass->plain.name = Link(source.fragment, shader->mName);
        // A plain text search: the word counts even inside a GLSL comment, at the cost of a second
        // program.
        if (source.fragment.find(kClipSection) != std::string::npos) {
            pass->clipped.emplace();
            pass->clipped->name = Link(WithClip(source.fragment), shader->mName);
        }
        pass->blend = source.blend;
        shader->mPasses.push_back(std::move(pass));
    }
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) return it->second;
    auto passes = builtin::Passes(name);
    if (passes.empty()) throw KeyError("no shader named " + std::string(name));
    auto shader = Compile(std::string(name), std::move(passes));
    // Reached only after a successful build, so a failed name is tried again on the next call.
    registry.emplace(std::string(name), shader);
    return shader;
}

// Replaces a shader of the same name, while holders of the old one keep it. The move is only a
// cast until the assignment runs, so the name is still readable here.
void Shader::Register(std::shared_ptr<Shader> shader) { Registry()[shader->Name()] = std::move(shader); }

Shader::~Shader() = default;

// Falls back to the plain program when the pass has no clipped one. A pass out of range throws
// from at().
const Shader::Linked& Shader::LinkedOf(int pass, bool clipped) const {
    const Pass& p = *mPasses.at(pass);
    return clipped && p.clipped ? *p.clipped : p.plain;
}

std::uint32_t Shader::Program(int pass, bool clipped) const { return LinkedOf(pass, clipped).name.Get(); }
bool Shader::Blends(int pass) const { return mPasses.at(pass)->blend; }

int Shader::Location(int pass, std::string_view uniform, bool clipped) const {
    const Linked& program = LinkedOf(pass, clipped);
    auto it = program.locations.find(uniform);
    if (it != program.locations.end()) return it->second;
    GLint loc = glGetUniformLocation(program.name.Get(), std::string(uniform).c_str());
    // A location of -1, for a uniform the program does not use, is kept too, so GL is asked only
    // once per name.
    program.locations.emplace(std::string(uniform), loc);
    return loc;
}

}  // namespace sol
