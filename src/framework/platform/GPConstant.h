#pragma once
/// The texts of the platform's leaderboard variants, passed as time span and collection.
namespace sol::GPConstant::LeaderboardVariant {

inline constexpr const char* TimeSpan_TIME_SPAN_DAILY = "TimeSpan.TIME_SPAN_DAILY";
inline constexpr const char* TimeSpan_TIME_SPAN_WEEKLY = "TimeSpan.TIME_SPAN_WEEKLY";
inline constexpr const char* TimeSpan_TIME_SPAN_ALL_TIME = "TimeSpan.TIME_SPAN_ALL_TIME";
inline constexpr const char* CollectionType_COLLECTION_PUBLIC = "CollectionType.COLLECTION_PUBLIC";
inline constexpr const char* CollectionType_COLLECTION_FRIENDS = "CollectionType.COLLECTION_FRIENDS";

}  // namespace sol::GPConstant::LeaderboardVariant
