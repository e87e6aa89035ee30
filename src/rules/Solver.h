#pragma once
/// Plays a deal to the end by itself: picks at random among the hints, deals when the table
/// offers nothing, and when stuck exchanges undealt stock cards with face-down column cards
/// so that the deal becomes winnable. Every step is recorded as a move record.
#include <memory>
#include <vector>

#include "rules/Data.h"
#include "rules/DataTable.h"
#include "rules/Logic.h"

namespace sol::rules {

class Solver {
public:
    /// A solver never plays for longer than this many recorded steps; without the bound a
    /// random walk could run forever.
    static constexpr int kMaxSteps = 4000;

    Solver();
    /// Works on copies: the caller's deal is never changed.
    Solver(const Data& data, bool isOneCardSet, bool isAutocomplete);
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    /// Plays until the deal is won (true) or the solver gives up (false).
    bool SolveAndBuild();
    const std::vector<ContractCommand>& GetSolution() const { return commandStream; }
    /// The deal as dealt, with the exchanges applied.
    Data GetData() const;

    bool DeckAndCommunityMove();
    bool DeckMove();
    bool SplitTrick();
    bool IsAllGameOkSolved() const;

private:
    void Record(ContractCommand::State state, int idFrom = NULL_CARD, int idTo = NULL_CARD);
    /// Exchanges two cards but leaves each position its face: otherwise a dealt (face-up) stock
    /// card traded into a column would lie open under closed cards, and a closed one in the waste.
    static void ExchangeKeepingFaces(Data& data, int id1, int id2);

    std::unique_ptr<Data> data;
    bool isOneCardSet = true;
    bool isAutocomplete = false;
    std::unique_ptr<Data> dataOriginal;
    std::unique_ptr<DataTable> table;
    Logic logic;
    Utils utils;
    std::vector<ContractCommand> commandStream;
};

}  // namespace sol::rules
