#pragma once
/// A probe that reads one file of a repository on a public repository-hosting service through
/// the service's contents interface and writes the file's text to the debug log. Nothing in
/// the game starts it; the base address and the agent text are configuration.
#include <string>
#include <tuple>

#include "base/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace sol::game {

/// A scene component that nothing places: whoever adds it sets its fields before the object
/// first becomes active, and runs the routine that GetFileContents returns.
class GithubFileReader : public Component {
public:
    /// The contents interface's answer, read by member name. Only `content` is used: the
    /// file's bytes as Base64, possibly broken into lines.
    struct File {
        /// Spelled without the answer's leading underscore, which C++ keeps for itself.
        struct Links {
            std::string self;
            std::string git;
            std::string html;
            static constexpr auto Fields() {
                return std::tuple{Field{"self", &Links::self}, Field{"git", &Links::git}, Field{"html", &Links::html}};
            }
        };
        std::string name;
        std::string path;
        std::string sha;
        int size = 0;
        std::string url;
        std::string html_url;
        std::string git_url;
        std::string download_url;
        std::string type;
        Links _links;
        std::string content;
        std::string encoding;
        static constexpr auto Fields() {
            return std::tuple{Field{"name", &File::name},       Field{"path", &File::path},
                              Field{"sha", &File::sha},         Field{"size", &File::size},
                              Field{"url", &File::url},         Field{"html_url", &File::html_url},
                              Field{"git_url", &File::git_url}, Field{"download_url", &File::download_url},
                              Field{"type", &File::type},       Field{"_links", &File::_links},
                              Field{"content", &File::content}, Field{"encoding", &File::encoding}};
        }
    };

    std::string owner = "Pellmoor";
    std::string repository = "SolitaireConfig";
    std::string filePath = "EConfig";
    /// Configuration: the contents interface's base address, ending in "/repos/" (none is built
    /// in), and the agent text of the "User-Agent" header.
    std::string baseUrl;
    std::string userAgent = "Solitaire";
    static constexpr auto Fields() {
        return std::tuple{Field{"owner", &GithubFileReader::owner}, Field{"repository", &GithubFileReader::repository},
                          Field{"filePath", &GithubFileReader::filePath}, Field{"baseUrl", &GithubFileReader::baseUrl},
                          Field{"userAgent", &GithubFileReader::userAgent}};
    }

    const std::string& RequestUrl() const { return requestUrl; }
    /// Reads the file through the web request component's client: on success logs
    /// " >>> github " and its text, on failure logs the error. Run it with StartRoutine, so
    /// that it ends with the component.
    Routine GetFileContents();

protected:
    /// Builds the request address the first time the object becomes active.
    void OnEnable() override;

private:
    std::string requestUrl;
    bool mEnabledOnce = false;
};

}  // namespace sol::game
