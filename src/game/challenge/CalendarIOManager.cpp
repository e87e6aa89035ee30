/*
 * Keeps the daily challenge's wins and deals in the player preferences, under keys built from the
 * date. Month questions load a month's records into a 31-slot array and work on that, so the
 * records have one reader and one writer. Saving fills in the whole month, and the key of its
 * first day then stands for "this month has records". A day's deal is drawn at random from a
 * deciphered file on first request, then stored, so that later requests return the same one.
 */
#include "game/challenge/CalendarIOManager.h"

#include <algorithm>
#include <cstdint>

#include "base/Base64.h"
#include "base/Crypto.h"
#include "base/DateTime.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/Random.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "game/match/GameSettings.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/setting/PlayerPrefs.h"

namespace sol::game {
namespace {

// The month where the search for the first recorded month starts.
constexpr int kFirstYear = 2019, kFirstMonth = 10;
constexpr int kKeyIterations = 100;
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kVectorBytes = 16;

PlayerPrefs& Prefs() { return PlayerPrefs::Current(); }

}  // namespace

// ---- Deck-solution files.

std::string SolutionAsset::Passphrase(const DeckCipherSettings& s) {
    // One missing part gives an empty passphrase, which the constructor refuses; a partial one
    // would only derive a wrong key.
    if (s.Word.empty() || s.Package.empty() || s.DeckSalt.empty()) return {};
    return s.Word + "|" + s.Package + "|" + s.DeckSalt;
}

// The files open only with the key they were enciphered with, so the round count, the order of
// passphrase before salt and the extension below must stay as they are.
Bytes SolutionAsset::DeriveKey(std::string_view passphrase, const Bytes& salt) {
    Bytes previous;
    Bytes current = ToBytes(passphrase);
    current.insert(current.end(), salt.begin(), salt.end());
    for (int i = 0; i < kKeyIterations; ++i) {
        // Keeps each round's input: after the loop, current is the 100th digest and previous the
        // 99th, which the extension needs.
        previous = std::move(current);
        current = Crypto::Sha1(previous);
    }
    // A SHA-1 gives 20 bytes; the rest of the key comes from the second-last round, numbered.
    Bytes key = current;
    // One pass is enough for 32 bytes: 20 from the last digest and 20 from the hash of "1"
    // followed by previous make 40, cut to 32 below.
    for (int block = 1; key.size() < kKeyBytes; ++block) {
        Bytes input = ToBytes(std::to_string(block));
        input.insert(input.end(), previous.begin(), previous.end());
        const Bytes more = Crypto::Sha1(input);
        key.insert(key.end(), more.begin(), more.end());
    }
    key.resize(kKeyBytes);
    return key;
}

SolutionAsset::SolutionAsset(const Bytes& enciphered, const DeckCipherSettings& settings) {
    const std::string passphrase = Passphrase(settings);
    if (passphrase.empty()) throw ArgumentError("the deck passphrase is not configured");
    const Bytes salt = Base64::Decode(settings.KeySalt);
    const Bytes vector = Base64::Decode(settings.Vector);
    // AES works on 16-byte blocks, and its initialisation vector must be exactly one block long.
    if (vector.size() != kVectorBytes || salt.empty()) throw ArgumentError("the deck salt or vector is malformed");
    const Bytes plain = Crypto::AesDecrypt(enciphered, DeriveKey(passphrase, salt), vector);
    mLines = Utf8::Split(std::string(plain.begin(), plain.end()), '\n');
}

std::array<std::string, 2> SolutionAsset::Get() const {
    // Range is asked only when there is something to choose from; otherwise the index falls back
    // to 0, and the size check below covers a file without lines.
    const int index = Count() > 0 ? Random::Shared().Range(Count()) : 0;
    std::string line = index < static_cast<int>(mLines.size()) ? mLines[index] : std::string();
    // pop_back on an empty string is undefined, hence the test.
    if (!line.empty()) line.pop_back();
    return {line, ""};
}

// ---- Day records.

CalendarIOManager& CalendarIOManager::Instance() {
    static CalendarIOManager instance;
    return instance;
}

std::string CalendarIOManager::KeyPart(int number) { return (number <= 8 ? "0" : "") + std::to_string(number); }

// Takes the index, not the day: 1 October 2024 is index 0 and gives "00102024".
std::string CalendarIOManager::DayKey(int dayIndex, int month, int year) {
    return KeyPart(dayIndex) + KeyPart(month) + std::to_string(year);
}

int CalendarIOManager::DaysInMonth(int month, int year) { return DateTime::DaysInMonth(year, month); }

// Days without a record read as 0, and so do the slots past the month's end, which lets callers
// sum or count all 31.
CalendarIOManager::MonthArray CalendarIOManager::LoadMonthRanking(int month, int year) const {
    MonthArray days{};
    const int count = DaysInMonth(month, year);
    for (int i = 0; i < count; ++i)
        days[i] = Prefs().GetInt(DayKey(i, month, year), 0);
    return days;
}

// Writes the zeros too. HasMonthRanking relies on this, as it looks only at the first day's key,
// whichever day was won.
void CalendarIOManager::SaveMonthRanking(int month, int year, const MonthArray& days) const {
    const int count = DaysInMonth(month, year);
    for (int i = 0; i < count; ++i)
        Prefs().SetInt(DayKey(i, month, year), days[i]);
}

bool CalendarIOManager::HasMonthRanking(int month, int year) const { return Prefs().HasKey(DayKey(0, month, year)); }

void CalendarIOManager::PutWinCalendarGame() const {
    const auto& s = GameSettings::Instance();
    const int d = s.calendarGameDay, m = s.calendarGameMonth, y = s.calendarGameYear;
    // The month is checked before DaysInMonth is asked about it, and the day last, so that d - 1
    // is a valid index below.
    if (d <= 0 || m <= 0 || m > 12 || y <= 0 || d > DaysInMonth(m, y)) return;
    MonthArray days = LoadMonthRanking(m, y);
    // A day won before is left alone, so replaying it writes nothing.
    if (days[d - 1] != 0) return;
    days[d - 1] = 1;
    SaveMonthRanking(m, y, days);
}

// Looks only at the month's own days; the unused slots hold 0 and would keep a 30-day month from
// ever counting as complete.
bool CalendarIOManager::IsMonthComplated(int month, int year) const {
    const MonthArray days = LoadMonthRanking(month, year);
    const int count = DaysInMonth(month, year);
    return std::all_of(days.begin(), days.begin() + count, [](int v) { return v != 0; });
}

int CalendarIOManager::DayComplatedInMonth(int month, int year) const {
    const MonthArray days = LoadMonthRanking(month, year);
    return static_cast<int>(std::count(days.begin(), days.end(), 1));
}

int CalendarIOManager::GetDayMedal(int day, int month, int year) const {
    if (!HasMonthRanking(month, year)) return 0;
    // The clamp keeps the index inside the array: day 0 reads the first day, and day 31 of a
    // shorter month reads an unused 0.
    return LoadMonthRanking(month, year)[std::clamp(day, 1, 31) - 1];
}

// The sum equals the number of won days because a win is stored as 1.
int CalendarIOManager::CountMedals(const MonthArray& days) {
    int sum = 0;
    for (int v : days)
        sum += v;
    return sum;
}

// Counts the thresholds reached, in rising order, and the count is the medal's enum value. With
// levels 10 and 20 in a 30-day month, 9 wins give None, 10 Bronze, 20 Silver and 30 Gold.
MedalType CalendarIOManager::GetMedalType(int won, int dayCount) {
    const auto& levels = GameSettings::Instance().calendarRankLevelUp;
    const int thresholds[] = {levels[0], levels[1], dayCount};
    int medal = 0;
    for (int t : thresholds) {
        if (won < t) break;
        ++medal;
    }
    return static_cast<MedalType>(medal);
}

// The distance to the first threshold not yet reached: with levels 10 and 20, 12 wins leave 8. It
// is 0 once the whole month is won.
int CalendarIOManager::MedalToNextType(int won, int dayCount) {
    const auto& levels = GameSettings::Instance().calendarRankLevelUp;
    for (int t : {levels[0], levels[1], dayCount})
        if (won < t) return t - won;
    return 0;
}

CalendarMonthData CalendarIOManager::CreateTournamentData(int month, int year) const {
    const int n = DaysInMonth(month, year);
    const int w = CountMedals(LoadMonthRanking(month, year));
    return {year, month, GetMedalType(w, n), w, n};
}

std::vector<CalendarMonthData> CalendarIOManager::InitTournament() const {
    const DateTime last = DateTime::Now().AddYears(1);
    // Months are numbered in one line as year * 12 + month - 1, so stepping over a year's end is a
    // plain increment. October 2019 is 24237; dividing by 12 gives back 2019, and the remainder 9
    // plus 1 gives month 10.
    const int lastIndex = last.Year() * 12 + last.Month() - 1;
    int index = kFirstYear * 12 + kFirstMonth - 1;
    const auto has = [&](int i) { return HasMonthRanking(i % 12 + 1, i / 12); };
    while (index <= lastIndex && !has(index))
        ++index;
    std::vector<CalendarMonthData> list;
    // Stops at the first month without records, so months after a gap are not listed.
    while (index <= lastIndex && has(index)) {
        list.push_back(CreateTournamentData(index % 12 + 1, index / 12));
        ++index;
    }
    return list;
}

CalendarInfoData CalendarIOManager::GetMonthRankingData(int month, int year,
                                                        const std::vector<CalendarMonthData>& list) {
    // A month that is not in the list reports no medal, with -1 for its won and total days.
    CalendarMonthData found{-1, -1, MedalType::None, -1, -1};
    for (const auto& entry : list)
        if (entry.Year == year && entry.Month == month) found = entry;
    return {found.Medal, MedalToNextType(found.Earn, 1), found.Earn, found.Total};
}

// ---- Day deals.

DeckCipherSettings CalendarIOManager::CipherSettings() const {
    // Settings given by hand win over the configuration. With neither, all fields stay empty and
    // SolutionAsset throws, which GetDayChallenge turns into "no deal".
    if (mCipher) return *mCipher;
    DeckCipherSettings s;
    if (auto* config = GameEntryBase::QXConfig) {
        s.Word = config->CustomStr("DeckWord");
        s.Package = config->CustomStr("DeckPackage");
        s.DeckSalt = config->CustomStr(Constant::Solitaire::DECK_SALT);
        s.KeySalt = config->CustomStr("DeckKeySalt");
        s.Vector = config->CustomStr("DeckVector");
    }
    return s;
}

std::optional<std::array<std::string, 2>> CalendarIOManager::GetDayChallenge(int day, int month, int year) const {
    // Uses the day itself where DayKey uses the index; the D1 and D2 endings keep deals apart from
    // win records. The key holds the date alone, so a stored deal is returned whatever the card
    // set or difficulty is by then.
    const std::string key = KeyPart(day) + KeyPart(month) + std::to_string(year);
    if (Prefs().HasKey(key + "D1") && Prefs().HasKey(key + "D2"))
        return std::array<std::string, 2>{Prefs().GetString(key + "D1"), Prefs().GetString(key + "D2")};
    const std::string path = std::string("Deck/") +
                             (GameSettings::Instance().isOneCardSet ? "OneCardData_" : "ThreeCardData_") +
                             std::to_string(PlayerManager::Instance().Difficult());
    const auto bytes = mDeckLoader ? mDeckLoader(path) : std::nullopt;
    if (!bytes || bytes->empty()) {
        Log::Warning("No deck-solution file at " + path);
        return std::nullopt;
    }
    try {
        const SolutionAsset asset(*bytes, CipherSettings());
        auto deal = asset.Get();
        // An empty deal is refused before the writes below, since once stored it would be returned
        // for that day from then on.
        if (deal[0].empty()) {
            Log::Warning("The deck-solution file " + path + " holds no deal");
            return std::nullopt;
        }
        Prefs().SetString(key + "D1", deal[0]);
        Prefs().SetString(key + "D2", deal[1]);
        return deal;
    } catch (const Error& e) {
        Log::Warning("The deck-solution file " + path + " cannot be read: " + e.what());
        return std::nullopt;
    }
}

}  // namespace sol::game
