#pragma once
/// A game server on loopback for tests, which records what it is sent and answers as it is
/// told, and an independent reader of what the protocol sends.
#include <memory>
#include <string>
#include <vector>

namespace sol::test {

class LoopbackServer {
public:
    /// How the next requests are answered, in order; the last one repeats. Bare is the Json
    /// reply's object alone, without "responseMsg" around it.
    enum class Reply { Json, Bare, Garbage, ServerError, Silence, Empty };
    struct Seen {
        std::string Path, Method, Body, Encoding, ContentType;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// "http://127.0.0.1:PORT/".
    std::string Url() const;
    std::vector<Seen> Requests() const;

    /// Set before the first request.
    std::vector<Reply> Replies{Reply::Json};
    std::string JsonData = R"({"mValue":"ok"})";
    /// The timestamp the Json reply carries.
    std::string Stamp = "1";

private:
    struct Parts;
    std::unique_ptr<Parts> mParts;
};

/// The protocol's body read back by Python's own percent, Base64 and gzip decoders. The whole
/// body is percent-encoded, "=" included, so it is decoded before it is split.
std::string DecodeIndependently(const std::string& body);

}  // namespace sol::test
