#pragma once
/// The card table: the thirteen pile holders, the card views on them, and the playback of
/// everything the game controller asks of the table (deals, moves, turns, the stock, hints,
/// wands and sweeps). It reads to the rules as the table in play and reports the player's taps
/// and drags to the controller. Put it on an object with a layout rectangle the size of the
/// 1080 x 1920 canvas; it registers itself with the controller while enabled.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/shell/Constant.h"

namespace sol::game {

class BeatEffect;
class CardItem;
class DanceIniter;
class GameSolitaireService;
class PooledCardView;

/// How a pile moves in the middle of the table while the refresh wand shuffles: the stock
/// and the waste wait there, the columns swing to one side and the other.
enum class CardDirection : std::int32_t { UP = 0, Down = 1, Left = 2, Right = 3, Center = 4 };

class CardTable : public Component, public GameSolitaireHelper, public rules::TableReader {
public:
    static constexpr Vec2 kCardSize{142, 212};
    static constexpr Vec2 kCanvas{1080, 1920};
    /// Portrait: the width the seven columns need, where the top row sits below the top edge
    /// and how much the bottom menu and the wand buttons keep free (canvas units).
    static constexpr float kPortraitWidth = 1080;
    static constexpr float kTopRow = 236;
    static constexpr float kBottomReserve = 360;
    /// Landscape: the columns in the middle between two side panels, the stock and waste on
    /// the hand's side and the foundations two by two on the other.
    static constexpr float kLandscapeWidth = 1860;
    static constexpr float kLandscapeTop = 124;
    static constexpr float kLandscapeBottomReserve = 190;
    /// The gaps between cards of a column: a closed card shows its back's edge, an open one
    /// its index (the top 60 units of its face).
    static constexpr float kClosedGap = 28;
    static constexpr float kOpenGap = 64;
    /// The waste fan's step: the top waste card lies two steps out from the holder, the one
    /// under it one step; to the right in portrait, downwards in landscape.
    static constexpr Vec2 kPortraitWasteStep{Constant::SolitaireHelper::RangeBetweenDeckOpenCard, 0};
    static constexpr Vec2 kLandscapeWasteStep{0, -Constant::SolitaireHelper::RangeBetweenDeckOpenCardLandscape};
    /// A flip takes twelve steps of a sixtieth of a second at the controller's card-open
    /// speed of 10: 0.2 s, the face changing half way.
    static float FlipSeconds();
    /// How long the table rests after the match record opens before its launch ends.
    static constexpr float kLaunchSettleSeconds = 0.3f;
    /// How long a met task holds auto-collect and the sweep, seconds.
    static constexpr float kTaskPauseSeconds = 1.0f;
    /// Between the top row and the columns.
    static constexpr float kColumnGapBelowTop = 40;
    /// The wand's hover over its card before the card leaves, seconds (with no screen to play
    /// the wand's animation).
    static constexpr float kWandHover = 0.5f;
    /// Where a card's special-gold mark sits on its face (from its middle): left, under the
    /// index, clear of the numeral and the suit.
    static constexpr Vec2 kSpeGoldAt{-46, 18};
    static constexpr float kSpeGoldMarkSize = 40;
    /// The special-gold copy's leap: first up to the middle, growing, then to the counter.
    static constexpr float kSpeGoldLeapHeight = 150, kSpeGoldHopHeight = 20, kSpeGoldLeg = 1.0f;
    static constexpr int kSpeGoldLeaps = 5, kSpeGoldHops = 3;
    static constexpr float kSpeGoldGrowth = 2;
    /// The token and the foundation lights draw this far above the table and the screen's
    /// bars, whatever order the screen's canvas takes.
    static constexpr int kSpeGoldSortingOrder = 110;
    static constexpr int kEffectSortingOrder = 110;
    /// The order the canvas around an object draws at.
    static int DrawOrderOf(const Object& object);
    /// How long a guide frame stays, seconds.
    static constexpr float kGuideSeconds = 4;
    /// The names of a card's highlight frame and special-gold mark.
    static constexpr const char* kHintEffectName = "[Hint]";
    static constexpr const char* kSpeGoldName = "[SpeGold]";
    /// The names of a card's face (or back), its shadow on the table and its drag shadow.
    static constexpr const char* kFaceName = "[Face]";
    static constexpr const char* kBackName = "[Back]";
    static constexpr const char* kShadowName = "[Shadow]";
    static constexpr const char* kDragShadowName = "[DragShadow]";
    /// The drop radius before the table is laid out; once it is, one and a half times the
    /// distance between the first two columns.
    static constexpr float kDefaultDropRadius = 90;
    static constexpr float kDropRadiusColumns = 1.5f;
    /// The deal: within a column each next card leaves this much later; a column's top card
    /// turns this long after the column's first card leaves.
    static constexpr float kDealRowInterval = 0.02f;
    static constexpr float kDealFlipDelay = 0.4f;
    /// Only this many stock cards are drawn; those under them stay hidden.
    static constexpr int kStockCardsShown = 5;
    /// A new deal takes its card views this many a frame, while the screen takes no input.
    static constexpr int kCardsBuiltPerFrame = 13;
    /// The hint's ghosts: room for a card and the twelve that can lie on it in a column.
    static constexpr int kHintCardCount = 13;

    /// The table of the scene, or null.
    static CardTable* Current();

    // ---- The table as the rules read it.
    const rules::TableReader& Table() const override { return *this; }
    std::optional<rules::TableCard> Find(int id) const override;
    rules::PileListing List(int pileId) const override;
    void ListInto(int pileId, rules::PileListing& into) const override;

    // ---- The controller's calls.
    void Init(int null_card, int deck_stack_holder, const std::array<int, 4>& foundation_stack_holder,
              const std::array<int, 7>& tableau_stack_holder, const std::vector<rules::Card>& startingCards,
              const std::vector<std::vector<std::string>>& dealContract) override;
    void Reset(const std::vector<int>& cardIds, std::function<void()> onDealt) override;
    void RemoveCards(bool release) override;
    void ReSetCards() override;
    /// Draws every card again with the chosen face and back skins.
    void UpdateCards();
    /// Every card's back again, and the screen's bars as the options show them.
    void UpdateViewSettings();
    /// Takes every card off its pile for a restart: face down, unlinked, out of sight.
    void MoveToHeap();
    /// Where a restart parks the cards it has not gathered yet, beside the table.
    static constexpr Vec3 kHeapPosition{10000, 0, 0};
    void ResetView() override;
    void ResetValue() override;
    void HideFoundationEffcts() override;
    /// The foundations' links cleared and their holders drawn beneath every other pile.
    void ResetFoundtion();
    void AddCards(int rootId, int cardId, bool animation) override;
    /// For a card that flies to its slot next.
    void AddCards(int rootId, int cardId) { AddCards(rootId, cardId, true); }
    /// Puts the card on top of the pile that cardTo belongs to (or heads), relinks both piles
    /// and lets the cards left behind close up; a holder, or a card already in that pile,
    /// stays as it is. Nothing is placed and no task hears of it: AddCards does that.
    void attachCard(CardItem& card, CardItem& cardTo);
    /// Makes the card's object a child of the parent where it lies in the world.
    void attachCard(CardItem& card, Object& parent);
    void MoveCardAni(int cardId) override;
    bool IsMoveAllChild(int cardId) const override;
    void SetMoveAllChild(int cardId, bool moveAll) override;
    void TurnCard(int cardId, bool isOpen) override;
    /// A card's face has come to show (at once or half way through a flip).
    void CardFaceShown(const CardItem& card);
    void FlyAndOpenCard(int cardId, int destId) override;
    /// The magic card's move, as its view reports it, to the controller.
    void ClickMagicCard(int id, int destId);
    void FlyMagicWand(int cardId, int destId) override;
    void FlyFreshWand() override;
    void ShakeCard(int cardId) override;
    void ShowHintInterval(int cardId, float interval) override;
    void UnblinkAll() override;
    void ShowSalute(int cardId) override;
    void NormalScaleAll() override;
    void SwapCardIdentities(int id1, int id2) override;
    void ChangeTwoCard(int id1, int id2) override;
    void FlySpeGold(int cardId) override;
    void MoveToNextFoundation(int id, int destId) override;
    int ShiftDeck(bool forward) override;
    void TurnDeck(bool forward) override;
    bool DeckHasChildCard(bool forward) const override;
    void updateDeckOffsets(bool animate) override;
    void ClickDeck() override;
    int GetDeckHideContainerCount() const override;
    bool IsInBackThreeDeckOpenContainer(int cardId) const override;
    /// A stock or waste card swept up without a command: onto the pile of the target (a card
    /// or a holder), flying there, its face shown at once. An unknown card or target moves
    /// nothing.
    void AutoCompleteMoveDeckCard(int cardId, int targetId);
    void ShowMoveHint(int cardId, int towardId, int fromRootId) override;
    void QuickFinishHint() override;
    /// Hides every hint ghost; a ghost's flight under way is dropped with it.
    void HideHintCards();
    /// Lays the hint's ghosts over the card and the cards lying on it, above its pile, and
    /// answers the ghost that carries them, its frame lit.
    CardItem& ShowHintCards(CardItem& fromCard);
    /// The thirteen ghosts, made with the first deal; each lies under the one before it.
    std::vector<CardItem*> HintCardItems() const;
    /// Takes these views as the ghosts; given none, the next deal makes its own again.
    void SetHintCardItems(const std::vector<CardItem*>& ghosts);
    /// Adds the card (a holder with its pile) to the highlighted cards; a null card throws.
    void HighlightCard(CardItem* card) { blinkStack(card, true); }
    void blinkStack(CardItem* card, bool b);
    const std::vector<int>& BlinkCards() const { return mBlinking; }
    /// The end of a flight asks for no effect on the card's pile.
    void selectedEffectStack(CardItem& card, bool b) { (void)card, (void)b; }
    void QuickFinishMove() override;
    void GuideCard(int cardId) override;
    void GuideTutorialCard(int cardId) override { GuideCard(Item(cardId)); }
    /// The tutorial's pulse on a card view; a null view does nothing.
    void GuideCard(CardItem* card);
    /// Ends the guide frame and the highlight frames it switched on.
    void StopGuide();
    /// The frame the guide lays over a card or a pile.
    Object& GuideFrame() const;
    /// The views whose highlight frame the guide frame switched on.
    const std::vector<int>& GuidedCards() const { return mGuided; }
    void GuideStockDeck() override;
    void EndGuide() override;
    void clickByCard(int cardId) override;
    void AutoCollectCard() override;
    void StopAutoCollect() override;
    /// Both stop every auto-collect routine at its next check.
    void StopAutoCollectCoroutine() { StopAutoCollect(); }
    void StopAllAutoCollectCoroutine() { StopAutoCollect(); }
    bool IsAutoMoving() const { return mActiveAutoMove; }
    /// The column tops of the current auto-collect pass, column 1 first; empty columns give none.
    void GetCardAutoMove();
    const std::vector<CardItem*>& CardItemAutoMove() const { return cardItemAutoMove; }
    /// Whether the card can go up to a foundation now.
    bool IsCanToBase(int id) const;
    /// Whether both cards of the other colour one rank below lie on foundations.
    bool IsDiffrentColorInFoundation(const CardItem& card) const;
    bool IsActiveAutoMove() const override { return mActiveAutoMove; }
    void AutoComplete() override;
    void AutoMoveCardUpdate() override;
    void GameTaskPauseMask() override;
    /// Reads the auto-collect option again.
    void ResetAutoCollectStatue();
    bool TaskMask() const { return mTaskMask; }
    bool IsInFoundation(int id) const;
    /// Bursts the light of a suit (0 to 3) over the foundation that suit is built on; another
    /// suit, or a suit no foundation holds, lights nothing.
    void PlayAEffectBySuit(int suit, bool checkPosition);
    /// The light of a suit over the foundations, or null for another suit.
    Object* FoundationEffect(int suit) const;
    /// The foundation a suit goes to: the one it started, else the first empty one; 0 for none.
    int GetAutoCollectFoundation(int suit) const;
    /// One fixed step from now, the light of each suit on the foundations moves over the
    /// foundation that suit is built on; several calls each place the lights once.
    void SetEffectPosition();
    /// Remembers where each foundation holder lies in the piles' area, in foundation order.
    void CopyBaseFoundtion();
    const std::vector<Vec3>& BaseFoundtionList() const { return mBaseFoundtionList; }
    const std::vector<CardItem*>& BaseFoundtionCardList() const { return mBaseFoundtionCardList; }
    /// The ace marker over foundation f (0 to 3), shown while that foundation is empty.
    Object& ImgA(int f) const;
    /// Draws the ace markers just above the highest of the foundation holders.
    void UpdateImageA();
    /// The flash of column c (0 to 6) that marks it as a column to clear; it lies under the
    /// column's cards, and takes no input.
    Object& ColumnBase(int c) const;
    /// Gives every column card whose pile reference went astray its column again.
    void CheckChildrensRootCard();
    /// Draws the face of every shown card view again from its suit and rank.
    void ChangeCardFace();

    // ---- Left for callers that expect them; the table needs nothing done.
    /// Shadows follow every placement on their own (CheckStackShowShader and its kin).
    void CheckShowShader() {}
    /// Every card's pile is its holder's, kept by each placement.
    void CheckParentCard() {}
    /// A pile's spacing is its steps alone; nothing is measured again.
    void ReCheckCardDistance() {}
    void SetDistanceBetweenCard(float resetLength) { (void)resetLength; }
    /// The screen lays the piles out for a new orientation (SetLayout); no card offset is kept.
    void UpdateOriginationCardOffset() {}
    /// Drawing order is pile order: a flight raises its pile, not the card.
    void SetTopLayerFor(CardItem* card) { (void)card; }
    /// The sweep light plays for no table event.
    void ShowBeatEffect(float second) { (void)second; }
    void CloseBeatEffect() {}
    /// A restart gathers the cards itself (ReStartMoveCards).
    void MoveToDeck(const std::vector<int>& originCardsOrder) { (void)originCardsOrder; }
    /// The stock keeps one look whether it holds cards, is empty or was recycled; the table
    /// is its own stock view, so there is no view to pass the check on to.
    void CheckDeckImage() {}
    void SetDeckImage(bool has) { (void)has; }

    // ---- The piles by name.
    const std::vector<CardItem*>& GetTableuStacks() const { return mTableuStacks; }
    const std::vector<CardItem*>& GetFoundationStacks() const { return mFoundationStacks; }
    /// The stock and waste view: the table plays it itself.
    CardTable& GetDeckContainer() { return *this; }
    /// The waste holder, and the stock holder.
    CardItem& GetDeckStack() const { return *Item(rules::WASTE_HOLDER); }
    CardItem& GetStockStack() const { return *Item(rules::DECK_PIVOT); }
    /// Every id on the table, the thirteen holders and the card views, with its view.
    std::map<int, CardItem*> CardsOnStage() const;

    // ---- A card's place in its pile.
    /// Where the card lies in its pile: the local position of its slot. The pile is always the
    /// card's own, since every placement attaches the card before it asks.
    Vec3 GetOffset(const CardItem& cardFrom) const { return SlotOf(cardFrom); }
    /// Puts the card at this place in its pile; with isSave the match record takes the table.
    void setOffset(CardItem& cardFrom, Vec3 offset, bool isSave);
    /// Sends the card to its slot in its own pile, flying with anim; a null card, or one on
    /// no pile, only warns.
    void updateOffset(CardItem* cardFrom, bool anim);
    /// Shows or hides every card view (the holders stay).
    void SetActiveCards(bool active);
    void ShowDance(std::function<void()> action) override;
    void StopDance(std::function<void()> onStopped) override;
    /// The card dance's area: it covers the table, and its middle is the refresh wand's centre.
    DanceIniter& Dance() const;
    /// The table's sweep light, shown by nothing in play: it stays hidden until played.
    BeatEffect* beat_effect = nullptr;
    int GetEmepyFoundation(int foundationId) const override;
    bool IsTableCardsAllOpened() const override;
    bool IsCardsAllOpened() const override;

    // ---- Layout.
    /// Chooses the arrangement; without a call the table follows its own shape and the
    /// hand option. The piles move at once; cards in flight land at their new places.
    void SetLayout(bool landscape, bool leftHand);
    bool IsLandscape() const { return mLandscape; }
    bool IsLeftHand() const { return mLeftHand; }
    /// The object that holds the thirteen piles, scaled to fit the table's rectangle.
    Object& Stacks() const;

    // ---- The stock view's tap gate: a tap on the stock closes it, the board opens it again
    // after a short cooldown, so a double tap never turns two cards.
    bool DeckCanClick() const { return mDeckCanClick; }
    void SetDeckCanClick(bool canClick) { mDeckCanClick = canClick; }

    // ---- Lookups.
    /// The registered view or holder, or null.
    CardItem* FindCardItem(int id) const { return Item(id); }
    bool hasCardById(int id) const { return Item(id) != nullptr; }
    /// The registered view; an unknown id throws.
    CardItem& getCardById(int id) const;
    /// The top view of each foundation, then of each column left to right; an empty pile
    /// gives its holder. Always eleven.
    std::vector<CardItem*> getChildestCardsInStage() const;
    /// The column (0 to 6) whose cards include this card; -1 for any other id or a holder.
    int GetTableStageIndex(int id) const;
    /// The foundation holder with this id, or null.
    CardItem* GetFoundationByCardType(int cardType) const;
    /// The cards on the four foundations together.
    int GetFoundationCardsNum() const;
    /// -1 for a card whose object is hidden, else 1 face up and 0 face down.
    int CardStateInfo(const CardItem& card) const;
    /// The zone number of the card's pile holder.
    int getDebugZoneIndex(const CardItem& card) const;
    /// The card's place in its pile from the bottom (0), or from the top on the stock;
    /// -1 when it lies in no pile.
    int getDebugIndexInStack(const CardItem& card) const;
    /// The screen's longer side over its shorter side.
    float RatioResolution() const;
    /// How near a dropped card must come to a pile top to be offered to it, in table units.
    float MaxRadiusToAttach() const { return mMaxRadiusToAttach; }
    /// The drop targets of a dragged card: foundation and column tops (or empty holders)
    /// other than its own pile, within the drop radius, nearest first.
    std::vector<int> getNearestCards(const CardItem& card) const;

    // ---- Shadows: the top card of a pile lies with its shadow, the cards under it without.
    void CheckStackShowShader();
    void CheckFoundationStacksShowShader();
    /// The waste's three top cards show theirs.
    void CheckContainerStacksShowShader();
    void CheckStockStacksShowShader();
    /// Only the top five stock cards are drawn.
    void HideDeskCards();

    // ---- Table checks and marks.
    /// Ticks every face-up column card off the open-card task.
    void CheckOpen();
    /// Links the pile under this holder again from the order of its shown views: the holder
    /// first (its PreId 0), each view's NextId the view above, the top's 0. A hidden view
    /// (a dancer left on its pile) is passed over.
    void ResetPreNextId(CardItem* cardItem);
    /// On a remove level, tags two different face-down column cards of the deal; uncovering
    /// them changes the screen's background.
    void CreateRemoveLevelCardIds(const std::vector<int>& startingCards);
    bool IsRemoveLevelTag(int id) const;
    void AddRemoveLevelCompleteList(int id);
    int GetRemoveLevelCompleteCardsCount() const { return static_cast<int>(mRemoveCardsLevelCompleteList.size()); }
    /// Marks the current challenge day's medal in the player preferences.
    void SaveMedalCurrentMonth();
    /// One line a pile: "id:" and "card,state|" per card (state 1 open, 0 closed, -1 hidden).
    std::string LogForEmail() const;

    // ---- For the board and for tests.
    Object* CardObject(int id) const;
    CardItem* Item(int id) const;
    Object* Holder(int pileId) const;
    /// The object that takes taps on the stock, above its cards.
    Object& StockHitArea() const;
    /// Whether a deal is being played out.
    bool IsDealing() const { return mDealing; }
    /// Whether the player holds a run of cards in a drag.
    bool IsDraggingRun() const { return !mDragRun.empty(); }
    /// Whether any card flies, flips or shakes.
    bool IsBusy() const;
    /// Whether the card is in a flight.
    bool IsCardMoveing(int id) const;
    /// Whether some card flies towards the pile of this holder.
    bool IsCardInMovingList(int id) const;
    /// Piles of a refresh wand still on their way back; 0 when no refresh runs.
    int RefreshingPiles() const { return mRefreshing; }
    /// The hint ghosts showing now.
    std::size_t GhostCount() const;
    /// Whether a new deal is still taking its card views, or a restart gathering its cards.
    bool IsCreatingCards() const { return mIsCreateStartCard; }
    /// The card views this table had to make because the pool lacked them.
    int CardViewsMade() const { return mCardViewsMade; }

    // ---- What the card views report.
    /// A press anywhere on the table: the controller stops the blinking hint cards. Presses
    /// on the stock's area and on the empty table are the same.
    void touchAnywhere();
    void pressByDeck() { touchAnywhere(); }
    void pressByVoid() { touchAnywhere(); }
    /// The pointer went down on a card: any tap counts as a tap anywhere, and cuts a showing
    /// hint short.
    void pressByCard(CardItem& card);
    void clickByCard(CardItem& card);
    bool startDragCard(CardItem& card);
    void dragCard(CardItem& card, Vec2 delta);
    void endDragCard(CardItem& card);
    /// A tap on the stock, taken on the press, draws or recycles; outside play and in the
    /// cool-down after the last tap it only says why not.
    void OnStockClicked();
    /// Shows the card's face or back as its flags say.
    void ApplyFace(CardItem& card) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// The first enabling waits for the match recorder to open its record before the table
    /// takes part in play; every command and pile save waits on that.
    Routine LaunchInit();
    bool mLaunched = false;
    struct Pending {
        double at = 0;
        std::function<void()> action;
    };
    GameSolitaireService& Controller() const;
    float SpeedSeconds() const;
    Object& MakeHolder(int id, const char* slotSprite);
    /// Places the piles for the current arrangement and the table's size, and every card at
    /// rest in its slot.
    void Relayout();
    void PlaceHolder(int id, Vec2 centreFromTopLeft);
    /// The card's view for a deal, on top of the stock: the one on the table, else the
    /// pool's, else a new one; registered and bound to this table.
    Object& TakeCard(int id);
    /// Back to how a view starts a deal: face down, still, unlit, opaque, at its size.
    void RestCard(CardItem& card);
    /// Takes the deal's views, a batch a frame behind the input mask, then deals.
    Routine AsyncCreateCards(std::vector<int> ids);
    /// Gathers the cards of a restart onto the stock, a batch a frame behind the input mask,
    /// then deals.
    Routine ReStartMoveCards(std::vector<int> ids, std::function<void()> onDealt);
    /// The registered view of a card to gather; a view the deal had not taken yet is taken.
    CardItem& RestartCard(int id);
    RoutineId mCreating;
    bool mIsCreateStartCard = false;
    /// The input mask is up for the views' creation, until the deal begins.
    bool mCreationMask = false;
    int mCardViewsMade = 0;
    Handle<Object> mOwnPool;
    Handle<Object> mHeap;
    /// How each card view on the table goes back to the pool.
    std::map<int, std::shared_ptr<PooledCardView>> mPooled;
    /// The ghosts, and the one that flies while a move hint plays.
    void MakeHintCards();
    void SetGhostShadow(Object& ghost, bool shown);
    std::vector<Handle<Object>> mHintCards;
    Handle<Object> mHintCard;
    /// Counts the hints, so that the start or landing of an earlier one does nothing.
    int mHintSerial = 0;
    /// The card the hint shows and where its ghost goes.
    int mHintFrom = 0, mHintToward = 0;
    /// Where the ghost lands, in its parent's space.
    Vec3 HintTarget(const Object& ghost, const CardItem& toward) const;
    /// A new layout moves the hint's ghosts with the piles: those not gone yet back over their
    /// cards, a flight on to its target's new place in the time it has left.
    void RelayoutHint();
    /// The hint layer; one gone missing is looked up again by its path, with a warning.
    Object* HintContent();
    static constexpr const char* kHintContentPath = "Center/SafeArea/Stacks/HintContent";
    /// Rewrites the links of a pile from its child order, and its slots.
    void Relink(int pileId);
    std::vector<CardItem*> PileCards(int pileId) const;
    /// The cards on a pile, counted without listing them (the screen asks every frame).
    int PileCardCount(int pileId) const;
    /// The card view of a holder's child, or null for anything else on it (effects, a card
    /// on its way out).
    static CardItem* PileCardAt(const Object& holder, std::size_t index);
    Vec3 SlotOf(const CardItem& card) const;
    void FlyToSlot(CardItem& card, std::function<void()> onArrived = nullptr);
    void FlyToSlotIn(CardItem& card, float seconds, std::function<void()> onArrived = nullptr);
    // The refresh wand.
    void FinishRefreshPile();

public:
    // ---- The refresh wand.
    /// One pile's part: its cards gather in the middle, wait or swing by direction, run the
    /// swap, and fly back. An empty pile takes no part.
    void FlyFreshWandActionMove(CardItem* root, Vec3 center, CardDirection direction,
                                std::function<void()> ChangeCardCall);
    /// The swap candidates of a refresh: every face-down card view, in registry order.
    void CountTempCard();
    const std::vector<CardItem*>& TempRefreshCards() const { return mTempRefreshCards; }
    /// A swap partner among the candidates that qualify now (face down, not showing
    /// ignoreId); with magicfrist the candidate showing the card that can go up next. Null,
    /// with a warning, when there are fewer than two candidates. count_ is not used.
    CardItem* GetRandomUnknowCard(int ignoreId, bool magicfrist, int count_ = 0);
    /// Trades each card of the list whose face state is IsSelectOpen with a partner.
    void ChangeCardList(const std::vector<CardItem*>& cardList, bool IsSelectOpen, bool magicFrist);
    /// Records and performs one swap of identities, outside the undo history.
    void Change2Card(CardItem& one, CardItem& two);
    /// The links of every column, the stock and the waste again from their order.
    void ResetPreNextIdAfterFlreshCards();

private:
    std::vector<CardItem*> mTempRefreshCards;
    std::vector<CardItem*> cardItemAutoMove;
    /// The run of cards from this one up, itself first.
    std::vector<CardItem*> RunFrom(CardItem& card) const;
    bool CanTake(const CardItem& card) const;
    /// Whether a tap on the card counts: it can be taken and the cards are not dancing.
    bool TapCounts(const CardItem& card) const;
    bool Playing() const;
    /// Gathers the cards on the stock in this order and deals them by the deal pattern.
    void Deal(const std::vector<int>& ids, std::function<void()> onDealt, bool restart);
    /// The deal's playback: its sound, the cards' flights and turns, then play.
    void DealCards(std::function<void()> onDealt);
    void DealCardAni();
    static std::vector<std::vector<std::string>> StandardDealContract();
    /// The waste fan's step for the orientation: sideways in portrait, downwards in landscape.
    Vec2 WasteStep() const;
    void FinishDeal();
    void After(float seconds, std::function<void()> action);
    void CancelPending();
    void BringToFront(int pileId);
    /// Lets go of the run in the hand: no longer dragged, no longer framed.
    void DropDragRun();
    /// The auto-collect routine: every pass taps one safe card, a column top before the
    /// waste's top, and the routine ends with a pass that finds none.
    Routine AutoCollectMoveCard(int generation);
    bool AutoCollectGoesOn(int generation);
    /// Taps the pile's top when it may go up safely; whether it was such a card.
    bool TapSafeTop(CardItem* top);
    /// Counts the clearings of the table, so that routines of an old deal end.
    int mGeneration = 0;
    std::vector<RoutineId> mAutoCollectRoutines;
    bool IsSafeToCollect(const CardItem& card) const;
    /// Waits one fixed step, then puts each suit's light over its foundation.
    Routine UpdateEffectPosition();
    void PlaceFoundationEffects();
    /// Sends every card of a column or of the waste whose slot changed, but the one just
    /// moved, to its slot.
    void CloseUp(int pileId, const CardItem& moved);
    /// Flashes the columns of the remove-column task that a card leaves or joins.
    void RefreshTaskColumns(int fromPile, int toPile);
    std::vector<Handle<Object>> mImgAs, mColumnBases;
    std::vector<CardItem*> mTableuStacks, mFoundationStacks;
    std::vector<Vec3> mBaseFoundtionList;
    std::vector<CardItem*> mBaseFoundtionCardList;

    Handle<Object> mStacks;
    Handle<Object> mDance;
    bool mLandscape = false, mLeftHand = false, mLayoutChosen = false;
    Vec2 mLaidOutFor{};
    std::uint64_t mSizeSeenAt = 0;  // the scene's change serial when the size was last looked at
    /// The lowest a column's last card may reach, from the top of the piles' area.
    float mColumnsBottom = kCanvas.y - kBottomReserve;
    bool mDeckCanClick = true;
    int mRefreshing = 0;
    // Auto-collect and the sweep.
    bool mDefaultAutoCollectCard = true;
    bool mTaskMask = false;
    std::vector<int> mAutoCollectList;
    std::vector<int> mRemoveCardsLevelOriList, mRemoveCardsLevelCompleteList;
    int mAutoCollectCd = 0, mAutoTopCollectCd = 0;
    /// The sweep's cadence in frames: a new rank is looked up on the frame the idle count
    /// exceeds mAutoCollectTime, and one card of it leaves each time the other count exceeds
    /// mAutoTopCollectTime.
    int mAutoCollectTime = 5;
    int mAutoTopCollectTime = 3;
    std::map<int, Handle<Object>> mHolders;
    /// The holders' highlight frames, beside them in the piles' area.
    std::map<int, Handle<Object>> mHolderFrames;
    std::map<int, Handle<Object>> mCards;
    Handle<Object> mStockHit;
    Handle<Object> mHintLayer;
    /// The four foundation lights, by suit, above the piles.
    Handle<Object> mEffectLayer;
    Handle<Object> mGuideFrame;
    std::vector<int> mGuided;
    Routine GuideFor(float seconds, bool stock);
    void PlaceGuideFrame(Object& first, Object& last);
    std::vector<Pending> mPending;
    float mMaxRadiusToAttach = kDefaultDropRadius;
    /// The deal pattern, [row][column]: "1" a card face up, "0" face down, else none.
    std::vector<std::vector<std::string>> mDealContract;
    /// Keeps the run in the hand together as the dragged card grows and moves: the cards
    /// on it keep their places relative to it, scaled with it.
    void ArrangeDragRun();
    void ShowTopShadows(int pileId, int shown);
    void UpdateDropRadius();
    /// Fades a landed ghost out, then ends the hint.
    void FadeGhost(Object& ghost);
    /// Makes the card the last child of the pile, where it is in the world, and shown.
    void Attach(CardItem& card, int pileId);
    /// The table's own time, in seconds. A double, so that hours of play lose nothing of a
    /// sixtieth, and a step due on a tick comes on that tick (see Update).
    double mClock = 0;
    bool mDealing = false;
    bool mActiveAutoMove = false;
    bool mQuickAutoCollectMove = false;
    /// Highlighted cards; nothing adds to them during play, a reset empties them.
    std::vector<int> mBlinking;
    // The run being dragged, and where the drag began.
    std::vector<CardItem*> mDragRun;
    int mDragParent = 0;
};

}  // namespace sol::game
