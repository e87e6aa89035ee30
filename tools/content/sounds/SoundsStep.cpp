#include "SoundsStep.h"

#include <algorithm>

#include "Program.h"
#include "Synth.h"

namespace content {

namespace sounds {

namespace {

/// Bit-exact: the stream's serial number is otherwise drawn at random, so every build would
/// give other bytes, other checksums in the version list, and a seeded soak another path.
constexpr const char* kSynthVersion = "synth 2 vorbis q3 bitexact";

class SoundsStep final : public Step {
public:
    std::string Name() const override { return "sounds"; }

    void Plan(BuildContext& context) override {
        const fs::path folder = context.Source() / "sounds";
        std::vector<fs::path> recipes;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().extension() == ".sound") recipes.push_back(entry.path());
        std::sort(recipes.begin(), recipes.end());
        for (const auto& file : recipes) {
            auto recipe = std::make_shared<scenes::SceneFile>();
            try {
                *recipe = scenes::ReadScene(file);
                if (recipe->kind != "sound") throw scenes::SceneError(0, "a sound recipe starts with \"kind sound\"");
                // Synthesising here is cheap and finds a bad line before any job runs.
                Synthesise(*recipe);
            } catch (const scenes::SceneError& error) {
                context.Fail(file, error.Line(), error.what());
            }
            Job job;
            job.label = "sound " + recipe->name;
            job.inputs = {file};
            fs::path out = context.Out() / kSoundsFolder / (recipe->name + ".ogg");
            job.outputs = {out};
            job.recipe = kSynthVersion;
            job.run = [recipe, out]() {
                fs::create_directories(out.parent_path());
                fs::path temp = out;
                temp += ".part";
                RunProgram(
                    {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "wav", "-i", "pipe:0",
                     "-c:a", "libvorbis", "-q:a", "3", "-fflags", "+bitexact", "-f", "ogg", temp.string()},
                    EncodeWav(Synthesise(*recipe)));
                fs::rename(temp, out);
            };
            context.Add(std::move(job));
        }
    }
};

}  // namespace

}  // namespace sounds

std::unique_ptr<Step> MakeSoundsStep() { return std::make_unique<sounds::SoundsStep>(); }

}  // namespace content
