// Tables can arrive with an update, as text or in the binary form. The first byte picks the
// row type and the form; the rest is the table. Rows read or the table fails cleanly.
#include <functional>
#include <vector>

#include "FuzzInput.h"
#include "base/Error.h"
#include "game/data/CFActivityInfo.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/data/CFAnimationInfo.h"
#include "game/data/CFBgEffectInfo.h"
#include "game/data/CFCardBackInfo.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFChapterInfo.h"
#include "game/data/CFChapterRole.h"
#include "game/data/CFDecksInfo.h"
#include "game/data/CFDifficultyInfo.h"
#include "game/data/CFEntityInfo.h"
#include "game/data/CFGiftInfo.h"
#include "game/data/CFLanguageInfo.h"
#include "game/data/CFReward.h"
#include "game/data/CFSceneInfo.h"
#include "game/data/CFShopInfo.h"
#include "game/data/CFSoundInfo.h"
#include "game/data/CFUIFormInfo.h"
#include "services/datatable/DataTableComponent.h"

namespace {

using namespace sol;
using namespace sol::game;

// Turns one input into one table parse. The entry point splits off the first byte, which selects
// an instantiation of this template from kParsers and the form to read. That instantiation fills a
// new table from the remaining bytes and absorbs only the project's errors.
template <class T>
void Parse(std::string_view body, bool binary) {
    DataTable<T> table("fuzz");
    try {
        if (binary) {
            table.ParseBytes(Bytes(body.begin(), body.end()), nullptr);
        } else {
            table.ParseText(body, nullptr);
        }
    } catch (const Error&) {
    }
}

using Parser = void (*)(std::string_view, bool);
// The order is part of the input format: moving an entry, or changing how many there are, makes
// kept inputs reach other row types.
constexpr Parser kParsers[] = {
    Parse<CFActivityInfo>,       Parse<CFAnimationGroupInfo>, Parse<CFAnimationInfo>,
    Parse<CFBgEffectInfo>,       Parse<CFCardBackInfo>,       Parse<CFCardSkinInfo>,
    Parse<CFChallengeDecksInfo>, Parse<CFChapterInfo>,        Parse<CFChapterRole>,
    Parse<CFDecksInfo>,          Parse<CFDifficultyInfo>,     Parse<CFEntityInfo>,
    Parse<CFGiftInfo>,           Parse<CFLanguageInfo>,       Parse<CFReward>,
    Parse<CFSceneInfo>,          Parse<CFShopInfo>,           Parse<CFSoundInfo>,
    Parse<CFUIFormInfo>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::AsText(data, size);
    // Without a first byte there is nothing to pick by; a single byte still parses, as an empty
    // table.
    if (text.empty()) return 0;
    const auto pick = static_cast<unsigned char>(text[0]);
    const std::size_t count = sizeof(kParsers) / sizeof(kParsers[0]);
    // The low bit picks the form, the upper seven the row type, wrapped to the 19 entries: 43 is
    // odd, so binary, and 21 % 19 = 2 gives CFAnimationInfo.
    kParsers[(pick >> 1) % count](text.substr(1), (pick & 1) != 0);
    return 0;
}
