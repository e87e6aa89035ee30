#pragma once
/// The base of every event record. A record is routed by its Id and comes from the reference
/// pool; after its handlers have run it goes back there cleared, so handlers copy what they keep.
#include "services/pool/ReferencePool.h"

namespace sol {

class GameEventArgs : public Reference {
public:
    virtual int Id() const = 0;
};

}  // namespace sol
