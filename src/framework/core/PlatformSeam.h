#pragma once
/// What the framework core needs of the platform component: the debug-build answer that opens
/// the log gate, the crash recorder, and the distribution channel. The platform bridge
/// implements it and registers itself as GameEntryBase::Platform.
#include <string>

namespace sol {

class PlatformSeam {
public:
    virtual ~PlatformSeam() = default;
    /// Whether the platform side reports a debug build.
    virtual bool IsDebug() = 0;
    /// Hands an error or exception to the platform side's crash recorder.
    virtual void RecordCustomException(const std::string& name, const std::string& reason,
                                       const std::string& stack) = 0;
    /// False once the component has been destroyed.
    virtual bool IsAlive() const { return true; }
};

}  // namespace sol
