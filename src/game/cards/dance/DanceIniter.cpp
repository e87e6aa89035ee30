/*
 * Turns a row of the animation group table into a running card dance. Show has GetNextDanceTrack
 * choose the row and parse its tracks into a DancerData, then moves that into the DanceManager on
 * the same object, which plays it. Awake sets the manager pointer that Show, Hide, ResetValue and
 * Manager dereference unchecked, so it must run first.
 */
#include "game/cards/dance/DanceIniter.h"

#include <charconv>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "game/cards/dance/DanceManager.h"
#include "game/data/CFAnimationGroupInfo.h"
#include "game/data/CFAnimationInfo.h"
#include "game/match/GameSolitaireService.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {
namespace {

// Trims spaces only, then requires the whole text to parse: " 1.5 " gives 1.5, while "1.5x" or a
// blank throws. whole serves just the error message.
float Number(std::string_view text, std::string_view whole) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw ParseError("a dance track point is not a number: " + std::string(whole));
    return value;
}

}  // namespace

void DanceIniter::Awake() { manager = &Owner().GetOrAdd<DanceManager>(); }

DanceManager& DanceIniter::Manager() const { return *manager; }

// "1,2|3,4" gives the points (1,2) and (3,4), and empty text gives none. A trailing bar, as in
// "1,2|", leaves an empty last part, which has no comma and throws.
std::vector<Vec2> DanceIniter::ParseDanceValue(std::string_view text) {
    std::vector<Vec2> points;
    if (text.empty()) return points;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const auto part = text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        const size_t comma = part.find(',');
        if (comma == std::string_view::npos) throw ParseError("a dance track point has no \",\": " + std::string(part));
        points.push_back({Number(part.substr(0, comma), part), Number(part.substr(comma + 1), part)});
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return points;
}

std::optional<DancerData> DanceIniter::GetNextDanceTrack() const {
    auto* tables = GameEntryBase::DataTable;
    auto* groups = tables ? tables->GetDataTable<CFAnimationGroupInfo>() : nullptr;
    auto* tracks = tables ? tables->GetDataTable<CFAnimationInfo>() : nullptr;
    // A row set in DevAniInfo wins over the random draw.
    const CFAnimationGroupInfo* row = GameSolitaireService::Instance().DevAniInfo;
    if (!row && groups) {
        const auto rows = groups->GetAllDataRows();
        if (!rows.empty()) row = rows[Random::Shared().Range(0, static_cast<int>(rows.size()))];
    }
    if (!row || !tracks) return std::nullopt;
    DancerData data;
    for (size_t i = 0; i < row->Value().size(); ++i) {
        const CFAnimationInfo* track = tracks->GetDataRow(row->Value()[i]);
        // An id without a track row adds an empty point list, and a missing count or time reads as
        // 0, so entries stay aligned with the row's ids.
        data.Add(ParseDanceValue(track ? track->Value() : std::string()), i < row->Num().size() ? row->Num()[i] : 0,
                 i < row->Time().size() ? row->Time()[i] : 0, row->Repeat());
    }
    return data;
}

void DanceIniter::Show(CardTable& table, const std::vector<CardItem*>& holders, std::function<void()> callback) {
    std::optional<DancerData> data;
    try {
        data = GetNextDanceTrack();
    } catch (const ParseError& error) {
        Log::Warning(std::string("card dance: ") + error.what());
    }
    // A parse error leaves data empty and ends here too; on this path callback is never run.
    if (!data || !data->Init()) return;  // the cards stay hidden; only the skip button shows
    manager->Init(table, holders, std::move(*data));
    manager->Run(std::move(callback));
}

void DanceIniter::Hide() { manager->DanceStop(); }

void DanceIniter::ResetValue() { manager->ResetValue(); }

}  // namespace sol::game
