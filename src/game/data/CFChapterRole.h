/*
 * Holds one parsed row of sixteen columns and gives read-only access to it. The row base walks the
 * column list to fill the members from a text or binary row and to compare two rows, so the class
 * has no parsing code of its own. The getters for text and lists return references into the row,
 * which has to outlive them.
 */
#pragma once
/// A role of the collection game, in play order: its chapter, content kind, stars, award
/// multipliers and the pictures and resource groups of each audience and region.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFChapterRole : public DataRow<CFChapterRole> {
public:
    int ChapterId() const { return mChapterId; }
    int BLevelType() const { return mBLevelType; }
    int NeedStar() const { return mNeedStar; }
    const std::vector<int>& DoubleL() const { return mDoubleL; }
    const std::string& PhotoPicA() const { return mPhotoPicA; }
    const std::string& BgPicA() const { return mBgPicA; }
    const std::string& ResGroupNameA() const { return mResGroupNameA; }
    const std::string& PhotoPicB() const { return mPhotoPicB; }
    const std::string& BgPicB() const { return mBgPicB; }
    const std::string& ResGroupNameB() const { return mResGroupNameB; }
    const std::string& PhotoPicC() const { return mPhotoPicC; }
    const std::string& BgPicC() const { return mBgPicC; }
    const std::string& ResGroupNameC() const { return mResGroupNameC; }
    const std::string& PhotoPicD() const { return mPhotoPicD; }
    const std::string& BgPicD() const { return mBgPicD; }
    const std::string& ResGroupNameD() const { return mResGroupNameD; }

    // The order is the file format: entry n, counted from 0, is read from cell 3 + n. ChapterId
    // comes from cell 3, DoubleL from cell 6 and ResGroupNameD, the sixteenth entry, from cell 18,
    // so a text row needs at least 19 cells. A binary row has the same order, and swapping two
    // entries of one type would misplace data without an error.
    static constexpr auto Fields() {
        return std::tuple{Field{"ChapterId", &CFChapterRole::mChapterId},
                          Field{"BLevelType", &CFChapterRole::mBLevelType},
                          Field{"NeedStar", &CFChapterRole::mNeedStar},
                          Field{"DoubleL", &CFChapterRole::mDoubleL},
                          Field{"PhotoPicA", &CFChapterRole::mPhotoPicA},
                          Field{"BgPicA", &CFChapterRole::mBgPicA},
                          Field{"ResGroupNameA", &CFChapterRole::mResGroupNameA},
                          Field{"PhotoPicB", &CFChapterRole::mPhotoPicB},
                          Field{"BgPicB", &CFChapterRole::mBgPicB},
                          Field{"ResGroupNameB", &CFChapterRole::mResGroupNameB},
                          Field{"PhotoPicC", &CFChapterRole::mPhotoPicC},
                          Field{"BgPicC", &CFChapterRole::mBgPicC},
                          Field{"ResGroupNameC", &CFChapterRole::mResGroupNameC},
                          Field{"PhotoPicD", &CFChapterRole::mPhotoPicD},
                          Field{"BgPicD", &CFChapterRole::mBgPicD},
                          Field{"ResGroupNameD", &CFChapterRole::mResGroupNameD}};
    }

private:
    int mChapterId = 0;
    int mBLevelType = 0;
    int mNeedStar = 0;
    // One cell holds the whole list, cut at ',' or '|'.
    std::vector<int> mDoubleL;
    std::string mPhotoPicA;
    std::string mBgPicA;
    std::string mResGroupNameA;
    std::string mPhotoPicB;
    std::string mBgPicB;
    std::string mResGroupNameB;
    std::string mPhotoPicC;
    std::string mBgPicC;
    std::string mResGroupNameC;
    std::string mPhotoPicD;
    std::string mBgPicD;
    std::string mResGroupNameD;
};

}  // namespace sol::game
