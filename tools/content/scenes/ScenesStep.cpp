/*
 * Plans the jobs that turn scene descriptions and animal drawings into JPEG pictures, loops and
 * contact sheets. Plan loads the animals, reads and trial-paints the scenes, then queues jobs
 * through PlanScene and PlanSheet. The jobs run later from lambdas, so these hold shared pointers
 * and copies and nothing that belongs to the step itself. SceneOutputs fixes the list of files for
 * a scene, and the jobs rely on its order. LoopFrames prepares a moving scene so that still layers
 * are not repainted for every frame.
 */
#include "ScenesStep.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "Painter.h"
#include "Picture.h"
#include "SceneFile.h"

namespace content {

namespace scenes {

namespace {

/// Changes whenever the painter draws differently, so that every picture is made again.
constexpr const char* kPainterVersion = "painter 8";
// Part of every scene job's recipe, so a change here changes those recipes too.
constexpr int kJpegQuality = 4;
// Both the number of helper threads and the number of finished frames held in memory at once.
constexpr int kFramesAtOnce = 3;

/// The small photo shows the lower two thirds of the frame, where the animal stands.
constexpr Crop kPhotoCrop{0, 300, 1080, 1620};

// A file that cannot be opened reads as empty text. For an animal, SvgInside then returns nothing
// and Plan reports the file.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The inside of an SVG document: what lies between its root element's tags.
std::string SvgInside(const std::string& svg) {
    // Searching for the root tag first skips an XML declaration or comment before it, and taking
    // the last closing tag keeps nested svg elements whole.
    auto open = svg.find("<svg");
    auto start = open == std::string::npos ? std::string::npos : svg.find('>', open);
    auto end = svg.rfind("</svg>");
    if (start == std::string::npos || end == std::string::npos || end < start) return {};
    return svg.substr(start + 1, end - start - 1);
}

// A directory is listed in no fixed order, so sorting keeps the order of jobs and sheet items the
// same from run to run. A missing folder counts as an empty one.
std::vector<fs::path> Sorted(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct PlannedScene {
    SceneFile scene;
    fs::path file;
    bool isRole = false;
    std::vector<fs::path> inputs;  ///< the description and the animals it places
};

class ScenesStep final : public Step {
public:
    std::string Name() const override { return "scenes"; }
    void Plan(BuildContext& context) override;

private:
    void PlanScene(BuildContext& context, const PlannedScene& planned, bool loops);
    void PlanSheet(BuildContext& context, const std::string& title, const fs::path& out,
                   const std::vector<const PlannedScene*>& scenes);

    // Shared with the jobs, which may run after Plan has replaced it.
    std::shared_ptr<AnimalLibrary> mAnimals = std::make_shared<AnimalLibrary>();
    // Where each animal came from, by name, so that scenes can list the drawings they place as
    // inputs.
    std::map<std::string, fs::path> mAnimalFiles;
    // PlanSheet receives pointers into this vector, so it must not grow once they are taken.
    std::vector<PlannedScene> mScenes;
};

void ScenesStep::Plan(BuildContext& context) {
    // Planning again starts afresh; jobs of an earlier plan keep the library they were given.
    mAnimals = std::make_shared<AnimalLibrary>();
    mAnimalFiles.clear();
    mScenes.clear();
    const fs::path root = context.Source() / "scenes";
    for (const auto& file : Sorted(root / "animals", ".svg")) {
        std::string inside = SvgInside(ReadText(file));
        if (inside.empty()) context.Fail(file, 0, "not an SVG document");
        (*mAnimals)[file.stem().string()] = inside;
        mAnimalFiles[file.stem().string()] = file;
    }
    // Roles come before gifts, and the two differ in folder and in the kinds they allow: "stages"
    // is for roles, "animation" for gifts.
    for (bool isRole : {true, false}) {
        for (const auto& file : Sorted(root / (isRole ? "roles" : "gifts"), ".scene")) {
            PlannedScene planned;
            planned.file = file;
            planned.isRole = isRole;
            try {
                planned.scene = ReadScene(file);
                const auto& kind = planned.scene.kind;
                bool known = isRole ? (kind == "picture" || kind == "stages" || kind == "video")
                                    : (kind == "picture" || kind == "animation" || kind == "video");
                if (!known) throw SceneError(0, "unknown kind " + kind);
                // Painting every stage once here finds a bad line before any job runs.
                for (char stage : std::string(kind == "stages" ? "abc" : ""))
                    PaintScene(planned.scene, *mAnimals, {0, stage});
                // Every kind is also painted halfway through the loop. Stage 0 matches any layer
                // in InStage, so limited layers are not left out.
                PaintScene(planned.scene, *mAnimals, {0.5, 0});
            } catch (const SceneError& error) {
                context.Fail(file, error.Line(), error.what());
            }
            // The animals' files count as inputs next to the description, because the painting
            // depends on both. An animal placed twice is listed twice.
            planned.inputs.push_back(file);
            for (const auto& layer : planned.scene.layers)
                if (layer.kind == "animal") planned.inputs.push_back(mAnimalFiles.at(layer.words.at(0)));
            mScenes.push_back(std::move(planned));
        }
    }
    // Safe to fill with addresses now, because mScenes is complete.
    std::vector<const PlannedScene*> roles, gifts;
    // The loops take longest, so they are queued first and the pictures fill in around them.
    for (const auto& planned : mScenes)
        PlanScene(context, planned, true);
    for (const auto& planned : mScenes) {
        PlanScene(context, planned, false);
        (planned.isRole ? roles : gifts).push_back(&planned);
    }
    // The sheets go to the cache folder, apart from the built tree that receives the scenes.
    PlanSheet(context, "Roles", context.Cache() / "sheets" / "roles.png", roles);
    PlanSheet(context, "Gifts", context.Cache() / "sheets" / "gifts.png", gifts);
}

// Called twice for a scene. With `loops` set it queues the video job, or nothing for a scene that
// keeps still; without it, the job for the JPEG files.
void ScenesStep::PlanScene(BuildContext& context, const PlannedScene& planned, bool loops) {
    const fs::path out = context.Out();
    auto outputs = SceneOutputs(planned.isRole, planned.scene.name, planned.scene.kind);
    bool moving = planned.scene.kind == "video" || planned.scene.kind == "animation";
    bool staged = planned.scene.kind == "stages";
    auto animals = mAnimals;
    // A copy of its own lets the job outlive mScenes, which the next Plan clears.
    auto scene = std::make_shared<SceneFile>(planned.scene);
    std::string recipe = std::string(kPainterVersion) + " jpeg " + std::to_string(kJpegQuality);

    if (loops) {
        if (!moving) return;
        Job video;
        video.label = "loop " + scene->name;
        video.inputs = planned.inputs;
        // SceneOutputs puts the loop last, and the early return above makes sure there is one.
        video.outputs = {out / outputs.back()};
        // Size, quality, frame rate and length are spelled out because they shape the video; fps
        // and seconds differ from scene to scene.
        video.recipe = recipe + " video q" + std::to_string(kVideoQuality) + " " + std::to_string(kVideoWidth) + "x" +
                       std::to_string(kVideoHeight) + " " + std::to_string(scene->fps) + " " +
                       std::to_string(scene->loopSeconds);
        fs::path file = video.outputs[0];
        video.run = [scene, animals, file]() {
            // Frames are drawn a few at a time on helper threads, since one loop is the longest
            // job of the build, and fed to the encoder in order.
            int frames = static_cast<int>(std::lround(scene->loopSeconds * scene->fps));
            // Built once, before any helper starts: the still layers are painted here and shared
            // by all frames.
            LayeredFrames layered = LoopFrames(scene, animals, kVideoWidth, kVideoHeight);
            VideoWriter writer(file, kVideoWidth, kVideoHeight, scene->fps);
            std::vector<Pixels> batch(kFramesAtOnce);
            for (int first = 0; first < frames; first += kFramesAtOnce) {
                // The last batch may be short: 50 frames make 16 full batches, then one of 2
                // starting at frame 48.
                int count = std::min(kFramesAtOnce, frames - first);
                std::vector<std::thread> helpers;
                // An exception that escapes a thread ends the whole process, so each helper parks
                // its own here for the job's thread to rethrow.
                std::vector<std::exception_ptr> errors(count);
                for (int i = 0; i < count; ++i) {
                    // `i` is captured by value since the loop moves on while the helper runs. Each
                    // helper writes its own slots of `batch` and `errors`, so no lock is needed
                    // for them.
                    helpers.emplace_back([&, i]() {
                        try {
                            // Phase runs from 0 up to but not including 1. With 72 frames the last
                            // is 71/72, so the first frame is not shown twice when the loop
                            // restarts.
                            double phase = static_cast<double>(first + i) / frames;
                            batch[i] = layered.Render(phase);
                        } catch (...) {
                            errors[i] = std::current_exception();
                        }
                    });
                }
                // All helpers are joined before any error is rethrown, because destroying a thread
                // that is still joinable terminates the program.
                for (auto& helper : helpers)
                    helper.join();
                // Frames finish in any order but are added by index, which keeps the video in
                // sequence.
                for (int i = 0; i < count; ++i) {
                    if (errors[i]) std::rethrow_exception(errors[i]);
                    writer.Add(batch[i]);
                }
            }
            writer.Finish();
        };
        context.Add(std::move(video));
        return;
    }
    Job pictures;
    pictures.label = "scene " + scene->name;
    pictures.inputs = planned.inputs;
    // The loop's .bytes file belongs to the other job, so the two never claim the same output.
    for (const auto& path : outputs)
        if (path.extension() == ".jpg") pictures.outputs.push_back(out / path);
    pictures.recipe = recipe + " " + std::to_string(kPictureWidth) + "x" + std::to_string(kPictureHeight) + " photo " +
                      std::to_string(kPhotoWidth) + "x" + std::to_string(kPhotoHeight);
    auto files = pictures.outputs;
    // Files are taken from the list one after another, so every call must match one entry of
    // SceneOutputs.
    pictures.run = [scene, animals, files, staged, moving, isRole = planned.isRole]() {
        std::size_t next = 0;
        auto big = [&](char stage) {
            WriteJpeg(RenderSvg(PaintScene(*scene, *animals, {0, stage}), kPictureWidth, kPictureHeight), files[next++],
                      kJpegQuality);
        };
        // The crop of 1080 x 1620 and the photo of 480 x 720 have the same shape (a factor of 2.25
        // both ways), so nothing is stretched.
        auto photo = [&](char stage) {
            WriteJpeg(RenderSvg(PaintScene(*scene, *animals, {0, stage}, kPhotoCrop), kPhotoWidth, kPhotoHeight),
                      files[next++], kJpegQuality);
        };
        // The order follows SceneOutputs.
        if (!(moving && !isRole)) big(staged ? 'c' : 0);
        // A staged role uses stage c for its plain picture and photo, then adds its five stage
        // files: seven in all. A moving gift has no large picture, so this photo is its only JPEG.
        photo(staged ? 'c' : 0);
        if (staged) {
            big('a');
            big('b');
            big('c');
            photo('a');
            photo('c');
        }
    };
    context.Add(std::move(pictures));
}

void ScenesStep::PlanSheet(BuildContext& context, const std::string& title, const fs::path& out,
                           const std::vector<const PlannedScene*>& scenes) {
    // Without scenes there is nothing to show, and no job is queued.
    if (scenes.empty()) return;
    Job sheet;
    sheet.label = "sheet " + out.filename().string();
    std::vector<std::shared_ptr<SceneFile>> copies;
    for (const auto* planned : scenes) {
        sheet.inputs.insert(sheet.inputs.end(), planned->inputs.begin(), planned->inputs.end());
        copies.push_back(std::make_shared<SceneFile>(planned->scene));
    }
    // Scenes that share an animal name its file repeatedly. Sorting first is required, as
    // std::unique only drops equal neighbours.
    std::sort(sheet.inputs.begin(), sheet.inputs.end());
    sheet.inputs.erase(std::unique(sheet.inputs.begin(), sheet.inputs.end()), sheet.inputs.end());
    sheet.outputs = {out};
    sheet.recipe = kPainterVersion;
    auto animals = mAnimals;
    sheet.run = [copies, animals, title, out]() {
        std::vector<SheetItem> items;
        for (const auto& scene : copies) {
            // A staged role shows its three stages side by side; a loop shows its first frame.
            if (scene->kind == "stages") {
                for (char stage : std::string("abc"))
                    items.push_back({PaintScene(*scene, *animals, {0, stage}), scene->name + " " + stage});
            } else {
                bool loop = scene->kind == "video" || scene->kind == "animation";
                items.push_back({PaintScene(*scene, *animals, {0, 0}), scene->name + (loop ? " (loop)" : "")});
            }
        }
        WritePng(ContactSheet(title, items, 8, 216, 384), out);
    };
    context.Add(std::move(sheet));
}

}  // namespace

// Splits the layers into runs of neighbours that all move or all keep still. Flags of still,
// still, moving, still give three runs: 0-1, 2 and 3. Runs are added in layer order and still ones
// are not merged across a moving one, since that would change what covers what.
LayeredFrames LoopFrames(std::shared_ptr<const SceneFile> scene, std::shared_ptr<const AnimalLibrary> animals,
                         int width, int height) {
    // Runs of layers that keep still through the loop are drawn once; only the moving runs are
    // drawn for every frame.
    auto moving = MovingLayers(*scene, *animals);
    LayeredFrames layered(width, height);
    for (std::size_t start = 0; start < moving.size();) {
        std::size_t end = start;
        while (end < moving.size() && moving[end] == moving[start])
            ++end;
        // A mask over all layers, true for this run alone. It is shared because the moving
        // callback needs it after this function has returned.
        auto run = std::make_shared<std::vector<bool>>(moving.size(), false);
        std::fill(run->begin() + start, run->begin() + end, true);
        if (moving[start]) {
            // The callback owns its scene, library and mask. Render is called from several helper
            // threads at once, so what is painted here must not write to anything shared.
            layered.AddMoving([scene, animals, run](double phase) {
                return PaintScene(*scene, *animals, {phase, 0}, {}, run.get());
            });
        } else {
            // Any phase would do for layers that keep still; 0 is as good as another.
            layered.AddStill(PaintScene(*scene, *animals, {0, 0}, {}, run.get()));
        }
        start = end;
    }
    return layered;
}

// The order is a contract with PlanScene: its JPEG job writes the .jpg entries in this sequence,
// and its video job takes the last entry. Change both sides together.
std::vector<fs::path> SceneOutputs(bool isRole, const std::string& name, const std::string& kind) {
    const fs::path common = kCommonFolder;
    std::vector<fs::path> outputs;
    if (isRole) {
        outputs.push_back(common / "SpritesBg" / (name + ".jpg"));
        outputs.push_back(common / "SpritesPhoto" / (name + ".jpg"));
        if (kind == "stages") {
            for (const char* stage : {"_a", "_b", "_c"})
                outputs.push_back(common / "SpritesBg" / (name + stage + ".jpg"));
            for (const char* stage : {"_a", "_c"})
                outputs.push_back(common / "SpritesPhoto" / (name + stage + ".jpg"));
        }
        if (kind == "video") outputs.push_back(common / "SpritesBg" / (name + "_video.bytes"));
    } else if (kind == "picture") {
        outputs.push_back(common / "SpritesGift" / "Bg" / (name + ".jpg"));
        outputs.push_back(common / "SpritesGift" / "Photo" / (name + ".jpg"));
    } else {
        // A moving gift gets a photo and a loop but no background picture.
        outputs.push_back(common / "SpritesGift" / "Photo" / (name + ".jpg"));
        outputs.push_back(common / "SpritesGift" / "Video" / (name + ".bytes"));
    }
    return outputs;
}

}  // namespace scenes

std::unique_ptr<Step> MakeScenesStep() { return std::make_unique<scenes::ScenesStep>(); }

}  // namespace content
