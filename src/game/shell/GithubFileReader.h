#pragma once
/// A probe that reads one file of a repository on a public repository-hosting service through
/// the service's contents interface and writes the file's text to the debug log. Nothing in
/// the game starts it; the base address and the agent text are configuration.
#include <string>

#include "engine/scene/Routine.h"

namespace sol {
class WebClient;
}

namespace sol::game {

/// A plain object rather than a scene component: it needs its web client handed in, and no
/// layout places it. OnEnable stands for the first activation.
class GithubFileReader {
public:
    /// baseUrl: the contents interface's base address, ending in "/repos/".
    GithubFileReader(WebClient& web, std::string baseUrl, std::string userAgent);

    std::string owner = "Pellmoor";
    std::string repository = "SolitaireConfig";
    std::string filePath = "EConfig";

    /// Builds the request address the first time the reader becomes active.
    void OnEnable();
    const std::string& RequestUrl() const { return requestUrl; }

    /// Reads the file: on success logs " >>> github " and its text, on failure logs the error.
    /// The web client must be polled while the routine waits.
    Routine GetFileContents();
    /// The text of the last successful read (empty before one).
    const std::string& Contents() const { return mContents; }

private:
    WebClient& mWeb;
    std::string mBaseUrl;
    std::string mUserAgent;
    std::string requestUrl;
    bool mEnabledOnce = false;
    std::string mContents;
};

}  // namespace sol::game
