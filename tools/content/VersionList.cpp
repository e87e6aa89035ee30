/*
 * Describes a built asset tree by hashing its files into a JSON list, compressing that list and
 * writing a record with the length and checksum of both forms. The step's Plan fixes which files
 * and groups are listed, and its job reads and hashes the contents when it runs. WriteUpdateRoot
 * and WritePackage take their file names from the list on disk, not from the folders, so that job
 * must have run before them. Names read back from the list go through SafeJoin before they are
 * used as paths.
 */
#include "VersionList.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Paths.h"
#include "Tables.h"
#include "TablesStep.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;

// Returns paths relative to the output folder, so they begin with "Assets". A tree without that
// folder gives an empty list.
std::vector<fs::path> ListAssets(const fs::path& out) {
    std::vector<fs::path> files;
    const fs::path assets = out / "Assets";
    if (!fs::exists(assets)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // Names ending in ".part" stay out of the list: "a.png.part" is skipped.
        if (name.size() > 5 && name.substr(name.size() - 5) == ".part") continue;
        files.push_back(fs::relative(entry.path(), out));
    }
    // Directory order is unspecified; sorting keeps the job's recipe and the list the same for the
    // same set of files.
    std::sort(files.begin(), files.end());
    return files;
}

// Both strings must be the exact bytes of the files as written, since the record is only good for
// checking them if lengths and hash codes match to the byte.
Json VersionRecord(const VersionSettings& settings, const std::string& list, const std::string& zipped) {
    Json record;
    record["ForceGameUpdate"] = false;
    record["LatestGameVersion"] = settings.gameVersion;
    record["InternalGameVersion"] = "1";
    record["InternalResourceVersion"] = settings.resourceVersion;
    record["GameUpdateUrl"] = settings.updateUrl;
    record["GameUpdateTestUrl"] = settings.updateUrl;
    record["VersionListLength"] = static_cast<std::int64_t>(list.size());
    record["VersionListHashCode"] = HashCode(list);
    record["VersionListZipLength"] = static_cast<std::int64_t>(zipped.size());
    record["VersionListZipHashCode"] = HashCode(zipped);
    return record;
}

/// Refuses names that would leave the target folder when joined to it.
fs::path SafeJoin(const fs::path& root, const std::string& name) {
    fs::path relative(name);
    // Joining an absolute path with '/' would drop the root altogether. Two dots in a row are
    // refused wherever they stand, so "a..b" is turned down as well.
    if (relative.is_absolute() || name.find("..") != std::string::npos) {
        throw std::runtime_error("the version list names a file outside the tree: " + name);
    }
    return root / relative;
}

void CopyFile(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

std::int32_t HashCode(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr)) {
        throw std::runtime_error("SHA-256 failed");
    }
    // Each byte is widened to unsigned 32 bits before the shift, because a byte of 128 or more
    // shifted by 24 would not fit a signed int. The bytes FF FF FF FE give -2 in the end.
    const std::uint32_t code = (std::uint32_t{digest[0]} << 24) | (std::uint32_t{digest[1]} << 16) |
                               (std::uint32_t{digest[2]} << 8) | std::uint32_t{digest[3]};
    return static_cast<std::int32_t>(code);
}

std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr)) {
        throw std::runtime_error("SHA-256 failed");
    }
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x3A becomes "3a"; the 32 bytes of the digest give 64
        // characters.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

std::string Gzip(const std::string& bytes) {
    z_stream stream{};
    // 15 + 16: a gzip wrapper; zlib writes a zero time stamp and no name.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip failed");
    }
    // The buffer holds the largest result zlib can give for this input, so one deflate call with
    // Z_FINISH is enough and no output loop is needed.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Frees zlib's state before the result is checked, so the throw below does not leak it.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip failed");
    // Cuts the buffer, which was sized for the worst case, down to the bytes really written.
    out.resize(stream.total_out);
    return out;
}

// Splits at the dots and copies digits as text, so leading zeros stay. The list starts with one
// empty part and each dot adds another: "1.0" ends with two parts and "1..0" with an empty one,
// and both throw.
std::string ResourceVersionName(const std::string& gameVersion, int resourceVersion) {
    std::vector<std::string> parts(1);
    for (char c : gameVersion) {
        if (c == '.') {
            parts.emplace_back();
        } else if (c >= '0' && c <= '9') {
            parts.back() += c;
        } else {
            throw std::runtime_error("the game version is not three numbers: " + gameVersion);
        }
    }
    if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) {
        throw std::runtime_error("the game version is not three numbers: " + gameVersion);
    }
    return parts[0] + "_" + parts[1] + "_" + parts[2] + "_" + std::to_string(resourceVersion);
}

std::map<std::string, std::set<std::string>> GroupsOf(BuildContext& context) {
    std::map<std::string, std::set<std::string>> groups;
    // The keys are built with forward slashes and the "Assets" prefix, the same form Plan uses
    // when it looks a file up.
    const fs::path prefix = fs::path("Assets") / "GameMain" / kResourceFolder;
    for (const char* name : {"ChapterRole", "GiftInfo"}) {
        const TableSchema& schema = *FindSchema(name);
        const fs::path source = context.Source() / "tables" / (schema.name + ".txt");
        // A table without a source file is passed over, and the files it would have named fall to
        // the base group.
        if (!fs::exists(source)) continue;
        for (const auto& ref : ReferencesOf(schema, ParseTextTable(schema, ReadFile(source)))) {
            if (ref.file.empty()) continue;
            // A file named by several rows collects the groups of them all, and a row without a
            // group counts as base. WritePackage keeps such a file as long as one of its groups
            // stays.
            groups[(prefix / ref.file).generic_string()].insert(ref.group.empty() ? kBaseGroup : ref.group);
        }
    }
    return groups;
}

void VersionListStep::Plan(BuildContext& context) {
    const fs::path out = context.Out();
    auto groups = GroupsOf(context);
    Job job;
    job.label = "version list";
    // The recipe spells out what the inputs do not show: the version settings here and, below,
    // each file with its groups. The groups come from tables that are not among this job's inputs.
    job.recipe = "version list v2 " + mSettings.gameVersion + " " + std::to_string(mSettings.resourceVersion) + " " +
                 mSettings.updateUrl + "\n";
    // The tree is listed now, while planning, so only files already in it get into the version
    // list.
    std::vector<fs::path> files = ListAssets(out);
    for (const auto& file : files) {
        job.inputs.push_back(out / file);
        auto it = groups.find(file.generic_string());
        for (const auto& group : it == groups.end() ? std::set<std::string>{kBaseGroup} : it->second) {
            job.recipe += file.generic_string() + " " + group + "\n";
        }
    }
    const fs::path listFile = out / kVersionListFile;
    const fs::path zipFile = out / (std::string(kVersionListFile) + ".gz");
    const fs::path recordFile = out / kVersionRecordFile;
    job.outputs = {listFile, zipFile, recordFile};
    // A local copy for the lambda to capture; using the member there would capture the step itself
    // by pointer.
    VersionSettings settings = mSettings;
    job.run = [out, files, groups, settings, listFile, zipFile, recordFile] {
        Json list;
        list["InternalResourceVersion"] = settings.resourceVersion;
        // The base group is listed even if no file is in it, so WritePackage accepts its name in
        // any case.
        std::set<std::string> allGroups{kBaseGroup};
        Json resources = Json::array();
        for (const auto& file : files) {
            const std::string bytes = ReadFile(out / file);
            auto it = groups.find(file.generic_string());
            std::set<std::string> fileGroups = it == groups.end() ? std::set<std::string>{kBaseGroup} : it->second;
            allGroups.insert(fileGroups.begin(), fileGroups.end());
            resources.push_back({{"Name", file.generic_string()},
                                 {"Variant", ""},
                                 {"Length", static_cast<std::int64_t>(bytes.size())},
                                 {"Sha256", Sha256Hex(bytes)},
                                 {"Groups", fileGroups}});
        }
        list["Groups"] = allGroups;
        list["Resources"] = std::move(resources);
        // This one string is written, compressed and hashed, final newline included, so the record
        // fits the files.
        const std::string text = list.dump(1) + "\n";
        const std::string zipped = Gzip(text);
        WriteFile(listFile, text);
        WriteFile(zipFile, zipped);
        WriteFile(recordFile, VersionRecord(settings, text, zipped).dump(1) + "\n");
    };
    context.Add(std::move(job));
}

void WriteUpdateRoot(const fs::path& builtTree, const fs::path& root, const VersionSettings& settings) {
    // The list and its gzip are read back as bytes and passed on unchanged; dumping the parsed
    // JSON again could alter them and break the record's hash codes.
    const std::string list = ReadFile(builtTree / kVersionListFile);
    const std::string zipped = ReadFile(builtTree / (std::string(kVersionListFile) + ".gz"));
    const fs::path prefix = root / ResourceVersionName(settings.gameVersion, settings.resourceVersion) / "Android";
    fs::create_directories(prefix);
    const Json parsed = Json::parse(list);
    for (const auto& entry : parsed.at("Resources")) {
        const std::string name = entry.at("Name").get<std::string>();
        CopyFile(SafeJoin(builtTree, name), SafeJoin(prefix, name));
    }
    WriteFile(prefix / kVersionListFile, list);
    WriteFile(prefix / (std::string(kVersionListFile) + ".gz"), zipped);
    // The record lies above the versioned folder and is written last, so if a copy fails before
    // this, an older record in the root stays as it was.
    WriteFile(root / kVersionRecordFile, VersionRecord(settings, list, zipped).dump(1) + "\n");
}

void WritePackage(const fs::path& builtTree, const fs::path& target, const std::set<std::string>& leaveOut) {
    const std::string list = ReadFile(builtTree / kVersionListFile);
    Json parsed = Json::parse(list);
    // A group that the list does not name throws, so a misspelt name cannot quietly leave nothing
    // out.
    for (const auto& group : leaveOut) {
        bool known = false;
        for (const auto& name : parsed.at("Groups"))
            known = known || name == group;
        if (!known) throw std::runtime_error("there is no resource group " + group);
    }
    Json kept = Json::array();
    for (const auto& entry : parsed.at("Resources")) {
        bool needed = false;
        // One remaining group is enough to keep a file. With "A" left out, a file in "A" and
        // "Base" is copied, and one only in "A" is not.
        for (const auto& group : entry.at("Groups"))
            needed = needed || !leaveOut.count(group.get<std::string>());
        if (!needed) continue;
        const std::string name = entry.at("Name").get<std::string>();
        CopyFile(SafeJoin(builtTree, name), SafeJoin(target, name));
        kept.push_back(entry);
    }
    // The package's list names only what the package holds: the game takes a listed file as
    // present, and downloads the rest from the server's list.
    parsed["Resources"] = std::move(kept);
    WriteFile(target / kVersionListFile, parsed.dump(1) + "\n");
    // The record is copied as it is, so it still gives the length and hash code of the full list,
    // not of the shortened one written above.
    CopyFile(builtTree / kVersionRecordFile, target / kVersionRecordFile);
}

}  // namespace content
