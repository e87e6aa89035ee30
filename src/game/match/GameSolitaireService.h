#pragma once
/// The game controller: it owns the deal in play (the rules facade, the undo stack, the
/// command builder, the hints), the state of the running game, the level tasks and the
/// timing values of every card animation. The table view reports the player's actions to it;
/// every command pair acts on it as the model side and as the view side.
///
/// The operations are spread over files by subject: state and settings, deals, moves,
/// wands, hints and guide, command operations, tasks, deck levels, card face names, mail.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Vec.h"
#include "framework/core/QXInstance.h"
#include "game/match/ConditonType.h"
#include "game/match/DeckLevelData.h"
#include "game/match/ICardActions.h"
#include "game/match/PlayState.h"
#include "game/match/Speed.h"
#include "game/remote/RemoteRecords.h"
#include "game/shell/Constant.h"
#include "rules/Solitaire.h"
#include "rules/commands/CommandBuilder.h"
#include "rules/commands/CommandExecutor.h"
#include "rules/commands/IManagerBaseCommands.h"
#include "rules/commands/IViewBaseCommands.h"

namespace sol {
class Timers;
class WebClient;
}  // namespace sol

namespace sol::game {

class CFDecksInfo;
class CFAnimationGroupInfo;
class CFChallengeDecksInfo;
class CFCardSkinInfo;
class GameSolitaireForm;
class GameSolitaireHelper;
class MatchServices;

enum class Orientation { None = 0, LANDSCAPE = 1, PORTRAIT = 2 };
enum class SkillType { MagicWand = 0, RefreshWand = 1 };

// A deal supplied from outside the deck tables is the remote configuration's DeckData.

/// Form, sound and group ids the controller uses.
namespace ids {
inline constexpr int GameWinForm = 20003;
inline constexpr int GameCanNotPlayedForm = 20004;
inline constexpr int CalendarForm = 20005;
inline constexpr int GameFailForm = 20026;
inline constexpr int GameActivityWinForm = 20041;
inline constexpr int MsgDialog = 10003;
inline constexpr int CardMoveStep = Constant::SoundId::CardMoveStep;
inline constexpr int ReturnOrHint = Constant::SoundId::ReturnOrHint;
inline constexpr int MaigicCards = Constant::SoundId::MaigicCards;
inline constexpr int GameTypeMain = Constant::GameType::Main;
inline constexpr int GameTypeThemeActivity = Constant::GameType::ThemeActivity;
inline constexpr int ThemeDeckGroup = 3;
}  // namespace ids

/// Mail settings of the feedback form. They come from the custom table of the start-scene
/// configuration and ship empty: "FeedbackMailSender", "FeedbackMailPassword",
/// "FeedbackMailRecipient", "FeedbackMailDomain" and "FeedbackMailHosts" (domain|host pairs
/// joined by "&").
struct FeedbackMailSettings {
    std::string mSenderEmail;
    std::string mSenderPassword;
    std::string mRecipientEmail;
    std::string mSmtp;                        // the sender's mail domain, the key of SMTP
    std::map<std::string, std::string> SMTP;  // mail domain to SMTP host
};

class GameSolitaireService : public QXInstance<GameSolitaireService>,
                             public ICardActions,
                             public rules::IManagerBaseCommands,
                             public rules::IViewBaseCommands {
public:
    static constexpr int SCORE_TIME_DECREASE = -2;
    static constexpr int SCORE_VEGAS_DECREASE = -52;
    static constexpr float SCORE_TIME = 10.0f;
    static constexpr float HINT_TIME = 10.0f;
    static constexpr int DECK_TURN_LIMIT = 1;
    static constexpr int DECK_TURN_LIMIT_VEGAS_CUMULATIVE = 1;
    static constexpr int NULL_CARD = -1;
    /// Deck choices drawn before the other rows of the group are searched for one that is not
    /// the deal just played: the draw never offers a group's last row.
    static constexpr int kMaxDeckTries = 8;

    ~GameSolitaireService() override;

    // ---- Links, registered by their owners.
    GameSolitaireForm* GameForm = nullptr;
    GameSolitaireHelper* GameFormHelper = nullptr;
    MatchServices* Services = nullptr;
    /// The interval timers of the scene (delays on game time).
    Timers* GameTimers = nullptr;
    /// Sends the feedback mail; none means mail is not sent.
    WebClient* MailClient = nullptr;
    FeedbackMailSettings Mail;

    // ---- State, rows and shared flags.
    PlayState GameState = PlayState::Exit;
    const CFChallengeDecksInfo* ChallengeDeckInfo = nullptr;
    const CFDecksInfo* DeckInfo = nullptr;
    std::optional<DeckData> RemoteDeckInfo;
    const CFDecksInfo* DevDeckInfo = nullptr;
    /// The dance group the developer panel chose; the dance then starts from the foundations
    /// whether or not the deal is won.
    const CFAnimationGroupInfo* DevAniInfo = nullptr;
    bool IsShowCardDance = false;
    bool IsHiting = false;
    bool IsStartingNew = false;
    bool IsMagicOnlyBack = true;
    Orientation FormOrientation = Orientation::None;
    bool IsStartTime = false;
    bool IsShowingHint = false;
    bool IsOneCardSet = false, IsStandardSet = false;
    bool IsSkillFly = false;
    bool mUsingSkill = false;
    bool IsCanNotMove = false;
    float ShiftCheckHintInterval = -1;
    bool IsSendCanNoMove = false, IsSendAutoComplated = false;
    bool isBestTime = false;

    // ---- Timing and animation values, seconds unless said otherwise.
    float UpdateFinishInterval = 0.5f;
    float RefreshMoveTime = 0.3f, RefreshMoveBackTime = 0.6f, RefreshTime = 1.6f;
    float SmoothTimeMove = 0.08f;
    float DistMove = 1.0f;
    Speed CurrentSpeedType = Speed::Deal;
    float SpeedDeal = 0.3f, SpeedDeck = 0.2f, SpeedMove = 0.2f, SpeedUndo = 0.2f, SpeedHint = 0.8f,
          SpeedAutoComplete = 0.2f, SpeedSolution1x = 0.1f, SpeedSolution2x = 0.05f, SpeedSolution3x = 0.02f;
    float SpeedAutoCompleteInterval = 0.2f;
    float ShakeTime = 0.04f, ShakeAmount = 20.0f;
    float HintFadeTime = 0.1f, GuideScaleTime = 0.4f, DealInterval = 0.05f;
    float HintInterval() const { return 1.0f; }
    float OpenShadowScale = 1.1f, OpenShadowAniInterval = 0.1f;
    float DragShadowScale = 1.15f, DragShadowAniInterval = 0.2f;
    float DancingScale = 1.0f;
    float DistanceCardInterval = 0.1f;
    bool IsShowCanNoMove = true;
    float CardOpenSpeed = 10.0f;
    float DealCardComplatedInterval = 0.6f;
    float OpenGameWaitDealCardTime = 0.5f;
    int DecreaseTimeScore() const { return SCORE_TIME_DECREASE; }

    /// Row r, column c: " " no card, "1" face up, "0" face down.
    std::vector<std::vector<std::string>> dealContract;
    std::string currentSolverId;
    std::vector<rules::ContractCommand> HintList;

    // ---- Level tasks.
    std::vector<int> mOriConditonTypeList;
    std::string mOriValue;
    std::vector<int> mNeedCondition;
    std::array<bool, ConditonType::Count> mChapterConditionArr{};
    int mLimitStep = 0, mLimitSec = 0;
    std::vector<int> mOpenList, mOpenListOri, mColletList, mColletListOri, mRemoveColumnList, mRemoveColumnListOri;
    std::map<int, int> mColletNumDict;
    std::vector<int> mTaskCardsIdList;
    bool isAllConditionComplete = false;
    bool isConditionFail = false;

    // ---- Deck bookkeeping.
    int mGameWinNum = 0, mGameLostNum = 0, mGamingDeckId = 0;
    std::vector<const CFDecksInfo*> mFrist1020Infos, mLast1020Infos;

    // ---- Tutorial.
    bool IsGuiding = false;
    int GuidNum = -1;
    std::array<int, 13> GuidCardIds{27, 28, 29, 30, 51, 50, -50, -50, 14, -1, 31, -2, 0};
    std::array<int, 13> GuidMsgs{1, 1, 1, 1, 2, 2, 3, 3, 3, 4, 5, 6, 7};
    std::map<std::string, std::string> mGuidTable;
    std::map<std::string, std::string> TempIdTable;

    rules::Solitaire* MainSolitaire() const { return solitaire.get(); }
    rules::CommandExecutor& Excutor() { return mExcutor; }

    // ---- State, timing and settings.
    void SetMovingSpeed(Speed speed);
    void SaveSettingState();
    void UseSettingState();
    void Update();
    void Start();
    void ResetActivity();
    void GeneralBackToHome();
    void GeneralBackToCalendar();
    void LogGameFail();
    void SendEventGameStart();
    void SendEventGameWin();
    void SetNewPlay();
    void SendCanNoMove() { IsSendCanNoMove = true; }
    void SendAutoComplated() { IsSendAutoComplated = true; }
    bool GetBestTime() const { return isBestTime; }
    int GetGameType() const;
    Orientation GetOrientation(int width, int height) const;
    void AddStatusGame(int score, int timer, int move);

    // ---- Deals.
    void OnNewGame();
    void GeneralNewGame();
    void OnNewGamePressed();
    void InitGenegal();
    void InitSolitaire();
    void InitHUD();
    void InitViewer();
    void ReSetCards();
    void GetNewDeck();
    int GetDeckRandLevel();
    std::string GetDeckValue() const;
    int GetDeckId() const;
    /// Throws ParseError for a text that is not 52 distinct card ids.
    std::vector<rules::Card> DeckParse(const std::string& deal, std::string& solverId) const;
    void TabStartDeck();
    void OnRestartPressed();
    void GeneralRestartGame();
    void OnRestartGame();
    void OnGameRestarted();
    void OnDailyChallengePressed();
    void SetAutoHintTime();
    void CreateCommand(int id, int near_id, int parent_id, int commandCase, bool isOpen);
    void AddScoreTimeBonus();
    void FindGameWinCardsAnimation();
    /// Restarts the deal and, 1.6 s later, plays at the first solution speed.
    void ShowSolution();
    /// Runs the action after the given seconds of game time.
    void runAter(std::function<void()> action, float seconds);

    // ---- Player moves (ICardActions and the buttons).
    void OnClickCard(int id, int parent_id) override;
    void OnDropCard(int id, int parent_id, const std::vector<int>& nearest_cards_id, CardItem* cardItem) override;
    void OnClickMagicCard(int id, int destId) override;
    void OnClickDeck() override;
    void OnTurnDeck() override;
    void OnClickAnywhere() override;
    bool CheckCanAdd(int id, int parentid) const;
    void CheckCanNotMove();
    void ShowCanNotMove();
    void OnUndoPressed();
    void OnSkipPressed();
    /// The developer panel's dance: dances the group's tracks and, when
    /// the dance has faded, sets the card faces back to their scale and runs ended.
    void PlayCardDance(const CFAnimationGroupInfo& row, std::function<void()> ended);
    void AutoCompleteGame();
    void OnNoUsefulHintsPressed();
    std::vector<int> GetMoveList(int id);
    bool IsRuleAprooveAutoComplete() const;
    bool IsTableCardsAllOpened() const;
    bool IsCardsAllOpened() const;

    // ---- Wands.
    void OnMagicWandPressed(bool fly, Vec3 posi);
    void OnRefreshWandPressed();
    bool HasMagicCard();
    bool HasCanFresh() const;
    bool IsAllCardOpened() const;
    void DoPressMagicWand(bool fly, Vec3 posi);
    /// The game screen calls this when the wand's animation over the card has finished.
    void OnMagicWandPicked(int cardFromId, int cardToId);
    void DoRefreshWandPressed();
    /// The table view calls this as each pile of the refresh shuffle has settled; the wand's
    /// move is counted and recorded at the first.
    void OnRefreshWandFinished();

    // ---- Hints and guide.
    void CheckHint();
    std::vector<rules::ContractCommand> GetHints();
    bool HasHint();
    int GetRandomHint();
    int GetFristHint();
    void OnHintsPressed(bool hasAudio);
    void AutoHintGuide(float time);
    void AutoDoHintOnce();
    void DoHintActionOnce();
    void OnceAutoComplate();
    bool GuidCanClickCard(int id) const;
    std::string GetGuideMsg() const;
    void NextGuide();
    /// The id of the card or holder the finger points at in this step; 0 for none.
    int GetGuidCardItem() const;
    int GetGuidId() const;
    void ShowGuide() {}
    void CloseGuide() {}

    // ---- IManagerBaseCommands.
    void Move(int idFrom, int idTo) override;
    void TurnCard(int id) override;
    void ShiftDeck() override;
    void UndoShiftDeck() override;
    void ReverseDeck(bool isOpenCard) override;
    void Score(int score) override;
    void SetThronCardMove(int id, bool isMoved) override;
    void SetCommunityCardMove(int id, bool isMoved) override;
    void FoundationMove(int id, int destId) override;

    // ---- IViewBaseCommands.
    void Init(int null_card, int deck_stack_holder, const std::array<int, 4>& foundation_stack_holder,
              const std::array<int, 7>& tableau_stack_holder, const std::vector<rules::Card>& startingCards,
              const std::vector<std::vector<std::string>>& dealContract) override;
    void Restart(const std::vector<int>& list, std::function<void()> callback) override;
    void MoveCard(int id, int destination_id, bool animation, bool move_back_to_parent) override;
    void TurnCard(int id, bool isOpen) override;
    void FlyAndTurnCard(int id, int destId) override;
    void FlyMagicWand(int id, int destId) override;
    void FlyFreshWand() override;
    void ShakeCard(int id) override;
    void BlinkCard(int id) override;
    void UnblinkAll() override;
    int ShiftDeck(bool forward) override;
    void TurnDeck(bool forward) override;
    void Change2Card(int id1, int id2) override;
    void GuideCard(int id) override;
    void FlySpeGold(int id) override;
    void MoveToNextFoundation(int id, int destId) override;

    // ---- Level tasks, completion and failure.
    void ChapterConditonInit(const std::vector<int>& conditionTypes, const std::string& value);
    void InitChapterCondtions(bool initTask);
    void ResetData();
    int GetLimitStep() const { return mLimitStep; }
    int GetLimiSec() const { return mLimitSec; }
    bool IsHaveCondition(int id) const;
    int GetConditionCount() const { return static_cast<int>(mNeedCondition.size()); }
    bool IsConditionComplete(int id) const;
    void SetConditionComplete(int id, bool met);
    void ConditionSuccsee();
    void AddOpenList(int) {}
    void RemoveOpenList(int cardId);
    void RemoveCollectList(int cardId);
    void RemoveCollectCardNumDict(int cardId, int rank);
    void AddCollectList(int cardId);
    void AddCollectCardNumDict(int cardId, int rank);
    void CheckTableuColumn();
    void ConditionFail();
    void FaildRestStepAndTime();
    void CheckFinihUpdate();
    void OnGameCompleted();
    void OnGameCompletedAction();
    bool IsCanPlayCardsWinAni() const { return !mTaskCardsIdList.empty(); }
    /// The game screen's test after the move count changed: the moves left, and a failure at 0.
    int TestStepLimit();
    /// The game screen's test after the clock changed: the seconds left, and a failure at 0.
    int TestTimeLimit();

    // ---- Deck levels.
    void TabWinDeck();
    void DeckLevelWin();
    bool IsLostTooMuch() const { return mGameLostNum >= Constant::Solitaire::LostMaxNum; }
    bool IsWinTooMuch() const { return mGameWinNum >= Constant::Solitaire::WinMaxNum; }
    int GetDeckIdCanNotWin(const std::vector<const CFDecksInfo*>* rows, bool random);
    int GetNewUserBaseDeckId();
    int GetNewUserThemeBaseDeckId();
    int GetDeckLevel() const;
    int GetLevelProgress() const;
    void CountLevelProgress();
    void ResetProgress();
    /// The per-level tally, read once from "DeckLevelTimes" (a new one when absent).
    DeckLevelData& GetDeckLevelData();
    /// Throws ParseError on a command without three integers.
    static std::vector<rules::ContractCommand> SolutionCommandsParse(const std::string& solution);

    // ---- Card face names.
    bool IsCardImageOld(int skin) const;
    std::string GetThemeNumImage(int suit, int rank, int skin) const;
    std::string GetThemeSuitIconImage(int suit, int skin) const;
    const CFCardSkinInfo* GetThemeIconScale(int skin) const;
    std::string GetThemeSuitMainImage(int suit, int rank, int skin) const;

    // ---- Feedback mail.
    /// Sends in the background; the outcome is only logged.
    void SendEmail(const std::string& subject, const std::string& body);
    /// Fills the mail settings from the configuration once the host table is still empty.
    void LoadMailSettings();

    // ---- Do nothing, kept for their callers.
    void Init() {}
    void OnPause() {}
    void IncreaseTimers() {}
    void GeneralBackToSettings() {}
    void LevelEndLogEvent(bool) {}
    void SendDeckAndRoundToEvent(const std::string&) {}
    void SendDeckAndAbTestToEvent(const std::string&) {}

private:
    friend class QXInstance<GameSolitaireService>;
    GameSolitaireService();

    GameSolitaireHelper& View() const;
    GameSolitaireForm& Form() const;
    MatchServices& Host() const;
    /// Runs an undoable command; hasStep says whether a step of the match record goes with it.
    void ExecuteUndoable(rules::ICommand* command, bool hasStep);
    bool ViewIsOpen(int id) const;
    /// The player's first tap, drag or draw of a deal opens its record to the settling cards.
    void PlayerTouchedTable();
    void OnceAfter(float seconds, std::function<void()> action);
    std::vector<const CFDecksInfo*> DeckRows() const;
    /// The rows of the deck group that the play type deals from, in table order.
    std::vector<const CFDecksInfo*> DeckGroupRows() const;
    const CFDecksInfo* DeckRow(int id) const;
    /// Whether a row's deal and tasks can be played; logs what is wrong.
    bool IsPlayableRow(const CFDecksInfo& row) const;
    void CallMagicWand(std::vector<rules::ICommand*> list, rules::ContractCommand target, int fromId, int toId);
    /// A tap on the stock as the table view reports one.
    void TapStock();
    void MarkTaskCard(int key, int cardId);
    /// The win screen of the play type: chapter and gift-theme games have one each.
    void OpenWinForm();

    std::unique_ptr<rules::Solitaire> solitaire;
    /// Where the end-of-deal checks made every frame list a pile, so they allocate nothing.
    rules::PileListing mPileScratch;
    rules::CommandExecutor mExcutor;
    std::unique_ptr<rules::CommandBuilder> CommandBuilder;
    /// One entry per command on the undo stack: whether a recorded step goes with it.
    std::vector<bool> mUndoHasStep;
    /// The win of this deal or restart is recorded; later markings record nothing.
    bool mWinRecorded = false;
    /// A deal text seen to be broken: never chosen again in this process.
    mutable std::vector<int> mBadRows;
    bool mIsAutoOnce = false;
    std::uint64_t mOnceTimer = 0;
    /// Bumped by ResetActivity so that what is still pending from the table before (a wand's
    /// pick, a won deal's win screen) acts no more.
    int mTableGeneration = 0;
    /// The magic wand's model move, which takes its card alone from under others.
    std::pair<int, int> mMagicMove{0, 0};
    /// A refresh wand whose move is still to be counted: every pile of its shuffle reports its
    /// end, and only the first of them counts.
    bool mRefreshMovePending = false;
    std::optional<DeckLevelData> mDeckLevelData;
};

}  // namespace sol::game
