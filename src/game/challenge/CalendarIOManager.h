#pragma once
/// The daily challenge's own data: which challenge days the player has won (one integer per
/// day in the player preferences), the month questions of the calendar and trophy windows,
/// the month medals, and a day's deal drawn from the enciphered deck-solution files.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"

namespace sol::game {

enum class MedalType { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

struct CalendarMonthData {
    int Year = 0;
    int Month = 0;  // 1 to 12
    MedalType Medal = MedalType::None;
    int Earn = 0;   // won days
    int Total = 0;  // days of the month
};

struct CalendarInfoData {
    MedalType Medal = MedalType::None;
    int NeedToNext = 0;  // days still to win for the next medal
    int Earn = 0;
    int Total = 0;
};

/// What unlocks the deck-solution files. These are configuration, not code: the start-scene
/// custom texts "DeckWord", "DeckPackage", "DeckSalt" (four digits), "DeckKeySalt" and
/// "DeckVector" (each 24 characters of Base64) when a configuration is registered.
struct DeckCipherSettings {
    std::string Word;
    std::string Package;
    std::string DeckSalt;
    std::string KeySalt;
    std::string Vector;
};

/// One deck-solution file, deciphered: its lines, of which every other one is a deal.
class SolutionAsset {
public:
    /// Throws Error when the passphrase is empty, the settings are malformed or the bytes do not
    /// decipher.
    SolutionAsset(const Bytes& enciphered, const DeckCipherSettings& settings);
    int Count() const { return (static_cast<int>(mLines.size()) - 1) / 2; }
    /// A random deal (without its line's last character) and an empty text.
    std::array<std::string, 2> Get() const;
    const std::vector<std::string>& Lines() const { return mLines; }

    /// The 32-byte key: SHA-1 applied 100 times over passphrase and salt, then extended.
    static Bytes DeriveKey(std::string_view passphrase, const Bytes& salt);
    static std::string Passphrase(const DeckCipherSettings& settings);

private:
    std::vector<std::string> mLines;
};

class CalendarIOManager {
public:
    static CalendarIOManager& Instance();

    static constexpr std::array<std::string_view, 12> monthName{
        "Daily.January", "Daily.February", "Daily.March",     "Daily.April",   "Daily.May",      "Daily.June",
        "Daily.July",    "Daily.August",   "Daily.September", "Daily.October", "Daily.November", "Daily.December"};

    using MonthArray = std::array<int, 31>;

    /// "0" before a number of 8 or less: the stored keys have always been written so.
    static std::string KeyPart(int number);
    /// The record key of day index dayIndex (day of month - 1).
    static std::string DayKey(int dayIndex, int month, int year);

    MonthArray LoadMonthRanking(int month, int year) const;
    void SaveMonthRanking(int month, int year, const MonthArray& days) const;
    bool HasMonthRanking(int month, int year) const;
    void PutWinCalendarGame() const;
    bool IsMonthComplated(int month, int year) const;
    int DayComplatedInMonth(int month, int year) const;
    static int DaysInMonth(int month, int year);
    int GetDayMedal(int day, int month, int year) const;
    /// The run of months with records from the first one found; the scan looks no later than
    /// a year past today, so it ends on any device date.
    std::vector<CalendarMonthData> InitTournament() const;
    CalendarMonthData CreateTournamentData(int month, int year) const;
    static int CountMedals(const MonthArray& days);
    static MedalType GetMedalType(int won, int dayCount);
    static int MedalToNextType(int won, int dayCount);
    static CalendarInfoData GetMonthRankingData(int month, int year, const std::vector<CalendarMonthData>& list);
    /// The day's deal and an empty text, cached per day; nothing when no deal can be made.
    std::optional<std::array<std::string, 2>> GetDayChallenge(int day, int month, int year) const;

    /// Where deck-solution files come from: the bytes of the text asset at the path, if any.
    void SetDeckLoader(std::function<std::optional<Bytes>(const std::string& path)> loader) {
        mDeckLoader = std::move(loader);
    }
    void SetCipherSettings(DeckCipherSettings settings) { mCipher = std::move(settings); }
    /// The settings given, else those of the registered configuration.
    DeckCipherSettings CipherSettings() const;

private:
    CalendarIOManager() = default;
    std::function<std::optional<Bytes>(const std::string&)> mDeckLoader;
    std::optional<DeckCipherSettings> mCipher;
};

}  // namespace sol::game
