#include "framework/platform/FBCData.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace sol {
namespace {

// Reads the whole text as a number of type T; anything else gives T's zero.
template <class T>
T ParseWhole(const std::string& text) {
    T out{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size()) return T{};
    return out;
}

bool ParseBool(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

}  // namespace

int FBCData::Int() {
    if (mIsAssign) return mInt;
    if (!mValue) return 0;
    mIsAssign = true;
    mInt = ParseWhole<int>(*mValue);
    return mInt;
}

std::int64_t FBCData::Long() {
    if (mIsAssign) return mLong;
    if (!mValue) return 0;
    mIsAssign = true;
    mLong = ParseWhole<std::int64_t>(*mValue);
    return mLong;
}

bool FBCData::Bool() {
    if (mIsAssign) return mBool;
    if (!mValue) return false;
    mIsAssign = true;
    mBool = ParseBool(*mValue);
    return mBool;
}

double FBCData::Double() {
    if (mIsAssign) return mDouble;
    if (!mValue) return 0;
    mIsAssign = true;
    // from_chars is locale-independent: the invariant reading the platform side expects.
    mDouble = ParseWhole<double>(*mValue);
    return mDouble;
}

}  // namespace sol
