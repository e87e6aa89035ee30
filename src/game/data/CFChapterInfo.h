#pragma once
/// A chapter's name and background; the table is not part of the preload.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFChapterInfo : public DataRow<CFChapterInfo> {
public:
    const std::string& ChapterName() const { return mChapterName; }
    const std::string& BgName() const { return mBgName; }

    static constexpr auto Fields() {
        return std::tuple{Field{"ChapterName", &CFChapterInfo::mChapterName}, Field{"BgName", &CFChapterInfo::mBgName}};
    }

private:
    std::string mChapterName;
    std::string mBgName;
};

}  // namespace sol::game
