#include "engine/render/Shader.h"

#include <map>
#include <mutex>

#include "base/Error.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuObjects.h"

namespace sol {

struct Shader::Pass {
    gl::ProgramName program;
    bool blend = true;
    // Looked up by the name's view, so that a pass drawn with a known uniform allocates nothing.
    mutable std::map<std::string, GLint, std::less<>> locations;
};

namespace {

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> registry;
    static bool registered = false;
    if (!registered) {
        registered = true;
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

std::shared_ptr<Shader> Shader::Compile(std::string name, std::vector<ShaderPass> passes) {
    if (passes.empty()) throw StateError("shader " + name + " has no pass");
    std::shared_ptr<Shader> shader(new Shader());
    shader->mName = std::move(name);
    for (auto& source : passes) {
        GLuint vs = CompileStage(GL_VERTEX_SHADER, builtin::kVertexStage, shader->mName);
        GLuint fs = 0;
        try {
            fs = CompileStage(GL_FRAGMENT_SHADER, source.fragment, shader->mName);
        } catch (...) {
            glDeleteShader(vs);
            throw;
        }
        auto pass = std::make_unique<Pass>();
        pass->program = gl::ProgramName(glCreateProgram());
        GLuint p = pass->program.Get();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(p, sizeof log, nullptr, log);
            throw ParseError("shader " + shader->mName + ": " + log);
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
    registry.emplace(std::string(name), shader);
    return shader;
}

void Shader::Register(std::shared_ptr<Shader> shader) { Registry()[shader->Name()] = std::move(shader); }

Shader::~Shader() = default;

std::uint32_t Shader::Program(int pass) const { return mPasses.at(pass)->program.Get(); }
bool Shader::Blends(int pass) const { return mPasses.at(pass)->blend; }

int Shader::Location(int pass, std::string_view uniform) const {
    const Pass& p = *mPasses.at(pass);
    auto it = p.locations.find(uniform);
    if (it != p.locations.end()) return it->second;
    GLint loc = glGetUniformLocation(p.program.Get(), std::string(uniform).c_str());
    p.locations.emplace(std::string(uniform), loc);
    return loc;
}

}  // namespace sol
