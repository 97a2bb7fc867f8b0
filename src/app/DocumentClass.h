#pragma once
#include "app/Universal.h"
#include "platform/Lib.h"

namespace tessark {

// The start-up fallback root: a Universal whose stage is the root clip's stage.
class DocumentClass : public Universal {
public:
    platform::Stage* get_stage() override { return platform::Lib::current()->stage(); }
};

}  // namespace tessark
