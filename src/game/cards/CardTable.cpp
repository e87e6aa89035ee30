#include "game/cards/CardTable.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "base/Log.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/FieldText.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/QXDebug.h"
#include "framework/core/QXNotification.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/BeatEffect.h"
#include "game/cards/CardHeader.h"
#include "game/cards/CardImage.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardView.h"
#include "game/cards/dance/DanceIniter.h"
#include "game/cards/dance/DanceManager.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::game {
namespace {

CardTable* gCurrent = nullptr;

constexpr const char* kAtlas = "Game_Pokers/";
constexpr const char* kHintSprite = "Card-Hint";
// A holder's highlight frame, the same as a card's: a little larger than the card.
constexpr const char* kHighlightSprite = "Card-Highlight";
constexpr float kHighlightMargin = 12;
// A hint's ghost leaves a moment after it shows.
constexpr float kHintStartDelay = 0.05f;

std::string Sprite(const std::string& name) { return kAtlas + name; }

bool IsPile(int id) {
    return id == rules::DECK_PIVOT || id == rules::WASTE_HOLDER || rules::IsFoundationId(id) || rules::IsColumnId(id);
}

/// A foundation's light: a short burst of stars, in the palette's amber, as a layout would
/// describe it. It rests between bursts and draws above the table.
constexpr std::pair<const char*, const char*> kFoundationLight[] = {
    {"Duration", "0.3"},       {"Looping", "false"},   {"PlayOnAwake", "false"},
    {"Lifetime", "0.7"},       {"Speed", "260"},       {"Spread", "360"},
    {"StartSize", "34"},       {"EndSize", "4"},       {"StartColor", "#ffb43a"},
    {"EndColor", "#fffaf000"}, {"Gravity", "0,-200"},  {"Rate", "0"},
    {"Burst", "28"},           {"MaxParticles", "40"}, {"Sprite", "Common_Common/Star"}};

void SetFields(Component& component, const std::pair<const char*, const char*> (&values)[15]) {
    struct NoReferences : FieldContext {
        Object* Resolve(std::string_view) override { return nullptr; }
        void Defer(std::function<void()> step) override { step(); }
    } context;
    for (const auto& [name, text] : values)
        if (const auto* field = component.Type().FindField(name)) field->parse(component, text, context);
}

}  // namespace

int CardTable::DrawOrderOf(const Object& object) {
    const Canvas* canvas = object.FindInParents<Canvas>();
    return canvas ? canvas->EffectiveSortingOrder() : 0;
}

CardTable* CardTable::Current() { return gCurrent; }

Object& CardTable::Stacks() const { return *mStacks; }
Object& CardTable::StockHitArea() const { return *mStockHit; }

GameSolitaireService& CardTable::Controller() const { return GameSolitaireService::Instance(); }

// ---- Building the table.

void CardTable::Awake() {
    auto& rect = Owner().GetOrAdd<LayoutRect>();
    if (rect.Size().x <= 0) rect.SetSizeDelta(kCanvas);
    // The piles live in one area of fixed width, centred at the top and scaled down only when
    // the table is narrower, so that cards keep their size on every screen that fits them.
    Object& stacks = Owner().CreateChild("Stacks");
    auto& area = stacks.Add<LayoutRect>();
    area.SetAnchors({0.5f, 1}, {0.5f, 1});
    area.SetPivot({0.5f, 1});
    mStacks = Handle<Object>(&stacks);
    // A foundation's slot is its ace marker, drawn just above the foundation holders while
    // the foundation is empty; the holder itself only takes the pointer.
    for (int f = 0; f < 4; ++f)
        MakeHolder(rules::THRON_PIVOT_IDS[f], nullptr).Need<CardItem>().isFoundation = true;
    for (int f = 0; f < 4; ++f)
        Item(rules::THRON_PIVOT_IDS[f])->debugZoneIndex = 2 + f;
    for (int f = 0; f < 4; ++f) {
        Object& marker = stacks.CreateChild("ImgA " + std::to_string(f));
        AddImage(marker, kCardSize, Sprite("Card-Slot-Ace"), false);
        marker.Need<LayoutRect>().SetAnchors({0, 1}, {0, 1});
        mImgAs.emplace_back(&marker);
    }
    // The flashes that mark the columns of a remove-column task lie under every column.
    for (int c = 0; c < 7; ++c) {
        Object& base = stacks.CreateChild("RemoveColumnBase " + std::to_string(c + 1));
        AddImage(base, kCardSize + Vec2{26, 26}, Sprite(kHintSprite), false).SetType(ImageType::Sliced);
        base.Need<LayoutRect>().SetAnchors({0, 1}, {0, 1});
        base.SetActive(false);
        mColumnBases.emplace_back(&base);
    }
    auto& waste = MakeHolder(rules::WASTE_HOLDER, nullptr).Need<CardItem>();
    waste.isDeck = true;
    waste.debugZoneIndex = 1;
    auto& stock = MakeHolder(rules::DECK_PIVOT, "Card-Slot-Stock").Need<CardItem>();
    stock.isDeck = true;
    stock.debugZoneIndex = 0;
    for (int c = 0; c < 7; ++c) {
        auto& column = MakeHolder(rules::COMMUNITY_PIVOT_IDS[c], "Card-Slot").Need<CardItem>();
        column.isTableu = true;
        column.debugZoneIndex = 6 + c;
    }

    for (int id : rules::THRON_PIVOT_IDS)
        mFoundationStacks.push_back(Item(id));
    for (int id : rules::COMMUNITY_PIVOT_IDS)
        mTableuStacks.push_back(Item(id));

    // The stock's hit area lies above its cards, so a tap reaches it whatever lies there.
    Object& hit = stacks.CreateChild("StockHit");
    auto& hitImage = AddImage(hit, kCardSize, "", true);
    hitImage.SetColor(Color{1, 1, 1, 0});
    hit.Need<LayoutRect>().SetAnchors({0, 1}, {0, 1});
    auto& hitItem = hit.Add<CardItem>();
    hitItem.Id = hitItem.RootId = rules::DECK_PIVOT;
    hitItem.isRoot = true;
    hitItem.Bind(*this, hitImage);
    mStockHit = Handle<Object>(&hit);

    // Ghosts and effects draw over the piles and take no input; they are not pile cards.
    Object& hints = stacks.CreateChild("HintContent");
    hints.Add<LayoutRect>().Stretch();
    mHintLayer = Handle<Object>(&hints);

    // The foundations' lights, one a suit, above the piles and under the ghosts.
    Object& effects = stacks.CreateChild("FoundationEffects");
    effects.Add<LayoutRect>().Stretch();
    mEffectLayer = Handle<Object>(&effects);
    for (int suit = 0; suit < 4; ++suit) {
        Object& light = effects.CreateChild("Effect " + std::to_string(suit));
        light.Add<LayoutRect>().SetAnchors({0, 1}, {0, 1});
        SetFields(light.Add<ParticleSystem>(), kFoundationLight);
        light.SetActive(false);
    }

    // The guide's frame: a glow laid over a card or a pile, above the piles.
    Object& guide = stacks.CreateChild("HintGuide");
    AddImage(guide, kCardSize, Sprite(kHintSprite), false).SetType(ImageType::Sliced);
    guide.SetActive(false);
    mGuideFrame = Handle<Object>(&guide);

    // The sweep light lies over the piles, hidden.
    Object& beat = stacks.CreateChild("BeatEffect");
    beat.Add<LayoutRect>().Stretch();
    beat_effect = &beat.Add<BeatEffect>();
    beat.SetActive(false);

    // The dance runs over the whole table, above the piles.
    Object& dance = Owner().CreateChild("Dance");
    dance.Add<LayoutRect>().Stretch();
    dance.Add<DanceIniter>();
    mDance = Handle<Object>(&dance);
    // Where a restart parks the cards it has not gathered yet: beside the piles, in none.
    Object& heap = stacks.CreateChild("Heap");
    heap.Add<LayoutRect>().SetAnchors({0, 1}, {0, 1});
    mHeap = Handle<Object>(&heap);
    // Where the card views this table made rest between deals, out of sight.
    Object& pool = Owner().CreateChild("Card Pool");
    pool.SetActive(false);
    mOwnPool = Handle<Object>(&pool);
    Relayout();
    // A new table asks the platform side once for the player's consent, before any deal.
    if (auto* services = Controller().Services) services->CMPPolicyRequest();
    // The scene has one pointer, so there is no second touch to switch off.
}

DanceIniter& CardTable::Dance() const { return mDance->Need<DanceIniter>(); }
Object& CardTable::GuideFrame() const { return *mGuideFrame; }

Object& CardTable::MakeHolder(int id, const char* slotSprite) {
    // Made once with the table and named for its pile; a deal gives a holder no new name.
    Object& holder = mStacks->CreateChild("Pile " + std::to_string(id));
    auto& image = AddImage(holder, kCardSize, slotSprite ? Sprite(slotSprite) : "", true);
    if (!slotSprite) image.SetColor(Color{1, 1, 1, 0});
    holder.Need<LayoutRect>().SetAnchors({0, 1}, {0, 1});
    auto& item = holder.Add<CardItem>();
    // A holder heads its own pile from the start, empty or not: nothing asks whether a card
    // was ever put on it.
    item.Id = item.RootId = id;
    item.isRoot = true;
    item.isOpen = item.turnOpen = true;
    item.Bind(*this, image);
    // A holder lives as long as the table: its header prepares its records once, not again
    // for every deal.
    holder.Add<CardHeader>().Init(id, &item);
    Object& frame = mStacks->CreateChild("Pile " + std::to_string(id) + " " + kHintEffectName);
    AddImage(frame, kCardSize + Vec2{2 * kHighlightMargin, 2 * kHighlightMargin}, Sprite(kHighlightSprite), false)
        .SetType(ImageType::Sliced);
    frame.Need<LayoutRect>().SetAnchors({0, 1}, {0, 1});
    frame.SetActive(false);
    item.SetHintFrame(frame);
    mHolders[id] = Handle<Object>(&holder);
    mHolderFrames[id] = Handle<Object>(&frame);
    return holder;
}

void CardTable::PlaceHolder(int id, Vec2 centre) {
    if (Object* holder = Holder(id)) holder->Need<LayoutRect>().SetAnchoredPosition({centre.x, -centre.y});
    if (auto frame = mHolderFrames.find(id); frame != mHolderFrames.end() && frame->second)
        frame->second->Need<LayoutRect>().SetAnchoredPosition({centre.x, -centre.y});
    // A pile's marks lie where it lies.
    for (int f = 0; f < 4; ++f)
        if (id == rules::THRON_PIVOT_IDS[f] && f < static_cast<int>(mImgAs.size()))
            mImgAs[f]->Need<LayoutRect>().SetAnchoredPosition({centre.x, -centre.y});
    for (int c = 0; c < 7; ++c)
        if (id == rules::COMMUNITY_PIVOT_IDS[c] && c < static_cast<int>(mColumnBases.size()))
            mColumnBases[c]->Need<LayoutRect>().SetAnchoredPosition({centre.x, -centre.y});
}

void CardTable::SetLayout(bool landscape, bool leftHand) {
    mLayoutChosen = true;
    if (landscape == mLandscape && leftHand == mLeftHand) return;
    mLandscape = landscape;
    mLeftHand = leftHand;
    mLaidOutFor = {};  // lay out again in the next frame, or now
    mSizeSeenAt = 0;
    Relayout();
}

void CardTable::Relayout() {
    const Vec2 size = Owner().Need<LayoutRect>().Size();
    if (size.x <= 0 || size.y <= 0) return;
    if (!mLayoutChosen) {
        mLandscape = size.x > size.y;
        mLeftHand = GameSettings::Instance().isHandSet;
    }
    mLaidOutFor = size;
    const float width = mLandscape ? kLandscapeWidth : kPortraitWidth;
    const float scale = std::min(1.0f, size.x / width);
    const float height = size.y / scale;
    auto& area = mStacks->Need<LayoutRect>();
    area.SetSizeDelta({width, height});
    area.SetAnchoredPosition({0, 0});
    mStacks->SetLocalScale({scale, scale, 1});

    // Columns are numbered from the left; a left hand mirrors the top row, so the stock is
    // always under the thumb that taps it most.
    const auto& columns = rules::COMMUNITY_PIVOT_IDS;
    const auto& foundations = rules::THRON_PIVOT_IDS;
    Vec2 stock, waste;
    if (!mLandscape) {
        const float margin = (width - 7 * kCardSize.x) / 8;
        auto columnX = [&](int c) { return margin + kCardSize.x / 2 + c * (kCardSize.x + margin); };
        const float topY = kTopRow + kCardSize.y / 2;
        for (int f = 0; f < 4; ++f)
            PlaceHolder(foundations[f], {columnX(mLeftHand ? 3 + f : f), topY});
        // The waste fans to the right in both hands: towards the stock, or away from it.
        waste = {columnX(mLeftHand ? 1 : 4), topY};
        stock = {columnX(mLeftHand ? 0 : 6), topY};
        const float columnsY = topY + kCardSize.y + kColumnGapBelowTop;
        for (int c = 0; c < 7; ++c)
            PlaceHolder(columns[c], {columnX(c), columnsY});
        mColumnsBottom = height - kBottomReserve;
    } else {
        constexpr float kGap = 22, kPanelGap = 16;
        const float tableau = 7 * kCardSize.x + 6 * kGap;
        const float side = (width - tableau) / 2;
        const float left = side + kCardSize.x / 2;
        for (int c = 0; c < 7; ++c)
            PlaceHolder(columns[c], {left + c * (kCardSize.x + kGap), kLandscapeTop + kCardSize.y / 2});
        // The side panels: two by two foundations on one side, the stock over the waste on the
        // hand's side.
        const float panelTop = kLandscapeTop + kCardSize.y / 2;
        const float pair = (kCardSize.x + kPanelGap) / 2;
        const float footX0 = mLeftHand ? width - side / 2 - pair : side / 2 - pair;
        for (int f = 0; f < 4; ++f) {
            const int column = f % 2;
            const int row = f / 2;
            PlaceHolder(foundations[f],
                        {footX0 + column * (kCardSize.x + kPanelGap), panelTop + row * (kCardSize.y + kPanelGap)});
        }
        // The waste fans downwards from under the stock.
        const float deckX = mLeftHand ? side / 2 : width - side / 2;
        stock = {deckX, panelTop};
        waste = {deckX, panelTop + kCardSize.y + kPanelGap};
        mColumnsBottom = height - kLandscapeBottomReserve;
    }
    PlaceHolder(rules::WASTE_HOLDER, waste);
    PlaceHolder(rules::DECK_PIVOT, stock);
    mStockHit->Need<LayoutRect>().SetAnchoredPosition({stock.x, -stock.y});
    UpdateDropRadius();
    SetEffectPosition();

    // Every card at rest goes to its new slot; a flight or a drag carries on to it.
    for (const auto& [id, holder] : mHolders) {
        Relink(id);
        for (CardItem* card : PileCards(id)) {
            if (card->IsDragging()) continue;
            if (card->IsMoving())
                card->Move(SlotOf(*card), std::max(CardItem::kStep, card->mFlyLength - card->mFlyTime),
                           std::exchange(card->mOnArrived, nullptr));
            else
                card->Place(SlotOf(*card));
        }
    }
    // A hint under way goes with its piles.
    RelayoutHint();
}

Object& CardTable::TakeCard(int id) {
    // A view still on the table is taken again rather than registered twice, so a deal over a
    // table that was not cleared still deals each card once.
    if (Object* kept = CardObject(id)) return *kept;
    // The pool's view of the card, when it holds one that lives; else a new view made from
    // the template, which rests in this table's own pool between deals.
    std::shared_ptr<PooledCardView> pooled;
    if (auto taken = rules::GamePoolManager::Instance().GetCardItem(id))
        pooled = std::dynamic_pointer_cast<PooledCardView>(taken);
    Object* view = pooled ? pooled->View() : nullptr;
    if (!view) {
        view = &mOwnPool->CreateChild("Card " + std::to_string(id));
        DressCardView(*view);
        pooled = std::make_shared<PooledCardView>(id, *view, *mOwnPool);
        ++mCardViewsMade;
    }
    Object& stock = *Holder(rules::DECK_PIVOT);
    view->SetParent(stock, false);
    view->SetActive(true);
    auto& item = view->Need<CardItem>();
    item.isRoot = false;
    item.Suit = rules::SuitOf(id);
    item.Rank = rules::RankOf(id);
    item.RootId = rules::DECK_PIVOT;
    item.Bind(*this, view->Need<Image>());
    mCards[id] = Handle<Object>(view);
    mPooled[id] = std::move(pooled);
    item.initCard(id, false, item.Suit, item.Rank);
    RestCard(item);
    return *view;
}

void CardTable::RestCard(CardItem& card) {
    // Nothing of the card's last deal or gesture goes on: no flight, flip, shake, nudge or
    // drag, no tween of a lift, fade or pulse, no frame, and the look of a dance undone.
    card.StopMotion();
    Tweens::Kill(card.Owner());
    card.mGuidSeq.Reset();
    card.mGuidePulse = false;
    card.mHintFadeSequence.Reset();
    card.mHintEffectSeq.Reset();
    card.QuickHintHide();
    card.openCard(false);
    card.isMoveAllChild = true;
    card.TempSavePosition = {};
    card.TempChangeLock = false;
    // The face and back take no pointer of their own; the base image takes the card's taps.
    card.allowClick(false);
    card.FaceImage().SetAlpha(1);
    card.FaceImage().SetTint(Color{});
    if (Image* back = card.BackImg()) {
        back->SetAlpha(1);
        back->SetTint(Color{});
    }
    card.UpdateCardBack();
    // A card back from a dance: shown, opaque and at its own size again.
    card.Owner().SetActive(true);
    if (auto* group = card.Owner().Get<CanvasGroup>()) group->SetAlpha(1);
    card.Owner().SetLocalRotation({0, 0, 0});
    if (auto* face = card.Owner().Get<CardImage>())
        face->NormalScale();  // and ready to grow in the next dance
    else
        card.Owner().SetLocalScale({1, 1, 1});
}

void CardTable::ApplyFace(CardItem& card) const {
    if (card.isRoot) return;
    Object& object = card.Owner();
    // The face shows exactly while the card is face up, the back exactly while it is not.
    if (Object* shown = object.Find(kFaceName)) shown->SetActive(card.isOpen);
    card.ShowBack(!card.isOpen);
    // The activity's mark shows on the face of a card it lists.
    auto& c = Controller();
    const bool gold = card.isOpen && card.IsShowSpeGold();
    card.ShowOrHideSpeGold(gold);
    if (Object* mark = gold ? card.SpeGoldMark() : nullptr)
        if (const std::string name = c.Services->SpeGoldResName(); !name.empty())
            mark->Need<Image>().SetSpriteName(Sprite(name));
    if (auto* face = object.Get<CardImage>()) face->UpdateCardImage();
}

void CardTable::OnEnable() {
    gCurrent = this;
    Controller().GameFormHelper = this;
    if (!mLaunched) {
        mLaunched = true;
        StartRoutine(LaunchInit());
    }
}

Routine CardTable::LaunchInit() {
    auto* recorder = &ContinueManager::Instance();
    StartRoutine(recorder->LoadData());
    Controller().GameFormHelper = this;
    HideFoundationEffcts();
    co_await WaitUntil([recorder] { return recorder->loadSuccess(); });
    co_await Wait(kLaunchSettleSeconds);
}

void CardTable::OnDisable() {
    if (gCurrent == this) gCurrent = nullptr;
    if (Controller().GameFormHelper == this) Controller().GameFormHelper = nullptr;
}

// ---- Reading.

Object* CardTable::Holder(int pileId) const {
    auto it = mHolders.find(pileId);
    return it == mHolders.end() ? nullptr : it->second.Get();
}

Object* CardTable::CardObject(int id) const {
    auto it = mCards.find(id);
    return it == mCards.end() ? nullptr : it->second.Get();
}

CardItem* CardTable::Item(int id) const {
    if (Object* object = CardObject(id)) return object->Get<CardItem>();
    if (Object* holder = Holder(id)) return holder->Get<CardItem>();
    return nullptr;
}

CardItem* CardTable::PileCardAt(const Object& holder, std::size_t index) {
    Object& child = holder.Child(index);
    auto* item = child.Get<CardItem>();
    return item && !child.IsDestroying() ? item : nullptr;
}

std::vector<CardItem*> CardTable::PileCards(int pileId) const {
    std::vector<CardItem*> cards;
    Object* holder = Holder(pileId);
    if (!holder) return cards;
    cards.reserve(holder->ChildCount());
    for (std::size_t i = 0; i < holder->ChildCount(); ++i)
        if (CardItem* item = PileCardAt(*holder, i)) cards.push_back(item);
    return cards;
}

int CardTable::PileCardCount(int pileId) const {
    Object* holder = Holder(pileId);
    if (!holder) return 0;
    int count = 0;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i)
        if (PileCardAt(*holder, i)) ++count;
    return count;
}

std::optional<rules::TableCard> CardTable::Find(int id) const {
    const CardItem* item = Item(id);
    if (!item) return std::nullopt;
    rules::TableCard view;
    view.Id = item->Id;
    view.Suit = item->isRoot ? -1 : item->Suit;
    view.Rank = item->isRoot ? -1 : item->Rank;
    view.isOppened = item->isRoot || item->turnOpen;
    view.isRoot = item->isRoot;
    view.isTableu = item->isRoot && rules::IsColumnId(id);
    view.isFoundation = item->isRoot && rules::IsFoundationId(id);
    view.isDeck = item->isRoot && (id == rules::DECK_PIVOT || id == rules::WASTE_HOLDER);
    view.RootId = item->RootId;
    view.PreId = item->PreId;
    view.NextId = item->NextId;
    return view;
}

rules::PileListing CardTable::List(int pileId) const {
    rules::PileListing listing;
    ListInto(pileId, listing);
    return listing;
}

void CardTable::ListInto(int pileId, rules::PileListing& into) const {
    into.clear();
    Object* holder = Holder(pileId);
    if (!holder) return;
    into.push_back(*Find(pileId));
    for (std::size_t i = 0; i < holder->ChildCount(); ++i)
        if (CardItem* card = PileCardAt(*holder, i)) into.push_back(*Find(card->Id));
}

void CardTable::Relink(int pileId) {
    CardItem* holder = Item(pileId);
    if (!holder || !holder->isRoot) return;
    const auto cards = PileCards(pileId);
    for (CardItem* card : cards)
        card->RootId = pileId;
    ResetPreNextId(holder);
    // Spacing: a column shrinks its gaps when its cards would run past the bottom, so that a
    // long run stays above the bottom menu on a short screen rather than under it.
    if (rules::IsColumnId(pileId) && !cards.empty()) {
        float want = 0;
        for (size_t i = 0; i + 1 < cards.size(); ++i)
            want += cards[i]->turnOpen ? kOpenGap : kClosedGap;
        const float top = -Holder(pileId)->Need<LayoutRect>().AnchoredPosition().y;
        const float room = mColumnsBottom - kCardSize.y / 2 - top;
        const float scale = want > room && want > 0 ? room / want : 1.0f;
        for (CardItem* card : cards)
            card->Spacing = (card->turnOpen ? kOpenGap : kClosedGap) * scale;
    } else {
        for (CardItem* card : cards)
            card->Spacing = 0;
    }
    for (int f = 0; f < 4; ++f)
        if (pileId == rules::THRON_PIVOT_IDS[f] && f < static_cast<int>(mImgAs.size()))
            mImgAs[f]->SetActive(cards.empty());
}

Vec3 CardTable::SlotOf(const CardItem& card) const {
    const auto cards = PileCards(card.RootId);
    float y = 0;
    int index = 0;
    for (CardItem* other : cards) {
        if (other == &card) break;
        y -= other->Spacing;
        ++index;
    }
    if (card.RootId == rules::WASTE_HOLDER) {
        // The waste fans its top three in both draw modes; the top card always lies two steps
        // out, so the card to take stays in one place while the waste grows. It keeps its fan
        // outside play too: a won or ended table stays as it was played, and a deal or a
        // restart empties the waste before it counts.
        const int fromTop = static_cast<int>(cards.size()) - 1 - index;
        const Vec2 step = WasteStep() * static_cast<float>(std::max(0, 2 - fromTop));
        return {step.x, step.y, 0};
    }
    return {0, y, 0};
}

Vec2 CardTable::WasteStep() const { return mLandscape ? kLandscapeWasteStep : kPortraitWasteStep; }

void CardTable::UpdateDropRadius() {
    const Object* first = Holder(rules::COMMUNITY_PIVOT_IDS[0]);
    const Object* second = Holder(rules::COMMUNITY_PIVOT_IDS[1]);
    if (!first || !second) return;
    const Vec3 d = second->WorldPosition() - first->WorldPosition();
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance > 0) mMaxRadiusToAttach = kDropRadiusColumns * distance;
}

std::map<int, CardItem*> CardTable::CardsOnStage() const {
    std::map<int, CardItem*> stage;
    for (const auto& [id, holder] : mHolders)
        if (holder) stage[id] = holder->Get<CardItem>();
    for (const auto& [id, card] : mCards)
        if (card) stage[id] = card->Get<CardItem>();
    return stage;
}

void CardTable::updateOffset(CardItem* cardFrom, bool anim) {
    if (!cardFrom) {
        Log::Warning(">>> updateOffset cardFrom null");
        return;
    }
    if (!Item(cardFrom->RootId)) {
        Log::Warning(">>> updateOffset cardTo null");
        return;
    }
    if (anim)
        FlyToSlot(*cardFrom);
    else
        cardFrom->Place(SlotOf(*cardFrom));
}

void CardTable::Attach(CardItem& card, int pileId) {
    card.Owner().SetParent(*Holder(pileId), true);
    if (auto* group = card.Owner().Get<CanvasGroup>()) group->SetAlpha(1);
}

void CardTable::FlyToSlot(CardItem& card, std::function<void()> onArrived) {
    FlyToSlotIn(card, SpeedSeconds(), std::move(onArrived));
}

void CardTable::FlyToSlotIn(CardItem& card, float seconds, std::function<void()> onArrived) {
    // A card at rest in its slot is the moment the match record takes the table.
    card.Move(SlotOf(card), seconds, [onArrived = std::move(onArrived)] {
        if (onArrived) onArrived();
        ContinueManager::Instance().CardSettled();
    });
}

float CardTable::SpeedSeconds() const {
    // The shared move time as the controller holds it when a flight starts: what its last
    // speed choice set (SetMovingSpeed), or its own default before any choice.
    return Controller().SmoothTimeMove;
}

bool CardTable::IsBusy() const {
    for (const auto& [id, handle] : mCards)
        if (const auto* item = handle ? handle->Get<CardItem>() : nullptr)
            if (item->IsMoving() || item->IsFlipping() || item->IsShaking()) return true;
    for (RoutineId id : mAutoCollectRoutines)
        if (IsRunning(id)) return true;
    for (const auto& ghost : mHintCards)
        if (const auto* item = ghost ? ghost->Get<CardItem>() : nullptr; item && (item->IsMoving() || item->IsFading()))
            return true;
    return mDealing || !mPending.empty() || IsRunning(mCreating);
}

bool CardTable::IsCardMoveing(int id) const {
    const CardItem* card = Item(id);
    return card && !card->isRoot && card->IsMoving();
}

bool CardTable::IsCardInMovingList(int id) const {
    // A flying card already belongs to the pile it flies to.
    for (CardItem* card : PileCards(id))
        if (card->IsMoving()) return true;
    return false;
}

float CardTable::FlipSeconds() {
    constexpr float kSteps = 12;
    const float speed = GameSolitaireService::Instance().CardOpenSpeed;
    return speed > 0 ? kSteps * CardItem::kStep * 10 / speed : 0;
}

std::size_t CardTable::GhostCount() const {
    std::size_t shown = 0;
    for (const auto& ghost : mHintCards)
        if (ghost && ghost->ActiveInHierarchy()) ++shown;
    return shown;
}

void CardTable::BringToFront(int pileId) {
    // A pile that takes a flying card draws over the others while it lands; the stock's hit
    // area and the hint layer stay on top.
    if (Object* holder = Holder(pileId)) holder->SetAsLastSibling();
    if (mStockHit) mStockHit->SetAsLastSibling();
    if (mEffectLayer) mEffectLayer->SetAsLastSibling();
    if (mHintLayer) mHintLayer->SetAsLastSibling();
}

// ---- Timed work of this table, all cancelled with it.

void CardTable::After(float seconds, std::function<void()> action) {
    mPending.push_back({mClock + seconds, std::move(action)});
}

void CardTable::CancelPending() {
    // A cleared table keeps nothing that could act on the next one: no timed step, no
    // flight, flip or shake, no pause, shuffle or sweep, no ghost, and no dance that would
    // go on moving the cards of the next deal.
    const bool masked = mTaskMask || mRefreshing > 0 || mCreationMask;
    if (IsRunning(mCreating)) StopRoutine(mCreating);
    mIsCreateStartCard = mCreationMask = false;
    mPending.clear();
    ++mGeneration;
    if (mDance) Dance().ResetValue();
    mDealing = false;
    mActiveAutoMove = mQuickAutoCollectMove = false;
    mTaskMask = false;
    mRefreshing = 0;
    mAutoCollectList.clear();
    mAutoCollectCd = mAutoTopCollectCd = 0;
    UnblinkAll();
    DropDragRun();
    for (auto& [id, handle] : mCards)
        if (auto* item = handle ? handle->Get<CardItem>() : nullptr) item->StopMotion();
    QuickFinishHint();
    mDeckCanClick = true;
    if (masked)
        if (auto* form = Controller().GameForm) form->ShowAutoMask(false);
}

void CardTable::Update() {
    mClock += Time().delta;
    // A rotation, a resize or a change of hand lays the piles out again. The size changes only
    // with a change marked in the scene, and never with a move alone; the hand is a setting,
    // looked at every tick.
    const Scene& scene = Owner().GetScene();
    const std::uint64_t serial = scene.ChangeSerial();
    const bool resized = serial != mSizeSeenAt && scene.MovedSince(Owner(), mSizeSeenAt) &&
                         Owner().Need<LayoutRect>().Size() != mLaidOutFor;
    mSizeSeenAt = serial;
    if (resized || (!mLayoutChosen && mLeftHand != GameSettings::Instance().isHandSet)) Relayout();
    ArrangeDragRun();
    // Actions due now; an action may queue more. A time that falls on this tick is due on it,
    // though its seconds and the ticks' sixtieths round apart in their last digits.
    constexpr double kSameTick = 1e-5;
    for (size_t guard = 0; guard < 1024; ++guard) {
        auto due = std::find_if(mPending.begin(), mPending.end(),
                                [&](const Pending& p) { return p.at <= mClock + kSameTick; });
        if (due == mPending.end()) break;
        auto action = std::move(due->action);
        mPending.erase(due);
        Guarded("card table", action);
    }
}

// ---- Deals.

void CardTable::Init(int, int, const std::array<int, 4>&, const std::array<int, 7>&,
                     const std::vector<rules::Card>& startingCards,
                     const std::vector<std::vector<std::string>>& dealContract) {
    mDealContract = dealContract.empty() ? StandardDealContract() : dealContract;
    std::vector<int> ids;
    for (const auto& card : startingCards)
        ids.push_back(card.id);
    // The tags belong to one deal; a restart keeps them and covers them again.
    mRemoveCardsLevelOriList.clear();
    mRemoveCardsLevelCompleteList.clear();
    CreateRemoveLevelCardIds(ids);
    UpdateViewSettings();
    if (ids.size() != static_cast<size_t>(rules::CARD_COUNT)) {
        Log::Error("card table: a deal of " + std::to_string(ids.size()) + " cards");
        return;
    }
    CancelPending();
    mDealing = true;
    MakeHintCards();
    // A new deal may turn the stock over again, and the options remember that from now.
    if (ContinueManager::Instance().loadSuccess()) {
        GameSettings::Instance().countDeckTurn = 0;
        GameSettingManager::Instance().Set();
    }
    SetEffectPosition();
    // The background of a remove level starts from its first picture.
    if (auto* form = Controller().GameForm) form->SetBg(0);
    // The views come a batch a frame while the screen takes no input; a table that is not
    // in the scene takes them all at once.
    if (Owner().ActiveInHierarchy()) {
        mCreating = StartRoutine(AsyncCreateCards(ids));
        return;
    }
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        TakeCard(*it);
    Deal(ids, nullptr, false);
}

void CardTable::UpdateViewSettings() {
    // With no views on the table there is no back to draw again: a view takes the chosen back
    // as a deal takes it (RestCard).
    for (const auto& [id, handle] : mCards)
        if (auto* item = handle ? handle->Get<CardItem>() : nullptr) item->UpdateCardBack();
    if (auto* form = Controller().GameForm) {
        const auto& options = GameSettings::Instance();
        form->SetBarsVisibility(options.isMoveTimeSet, options.isMoveTimeSet,
                                options.isVegasSet || options.isCumulativeVegasSet);
    }
}

Routine CardTable::AsyncCreateCards(std::vector<int> ids) {
    mIsCreateStartCard = true;
    mCreationMask = true;
    auto& c = Controller();
    if (c.GameForm) c.GameForm->ShowAutoMask(true);
    co_await NextFrame();
    // From the last card of the deal to the first, each on top of the stock: the first card
    // dealt lies on top. The match record is never read back, so no table waits unlaid for a
    // match to resume: every table is dealt.
    int built = 0;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        TakeCard(*it);
        if (++built % kCardsBuiltPerFrame != 0) continue;
        Relink(rules::DECK_PIVOT);
        for (CardItem* card : PileCards(rules::DECK_PIVOT))
            card->Place(SlotOf(*card));
        HideDeskCards();
        co_await NextFrame();
    }
    mIsCreateStartCard = false;
    if (c.GameForm) c.GameForm->UpdateStockHaveText();
    // The mask stays up while the new table rests on the stock, until the deal begins.
    Deal(ids, nullptr, false);
}

void CardTable::Reset(const std::vector<int>& cardIds, std::function<void()> onDealt) {
    if (mDealContract.empty()) mDealContract = StandardDealContract();
    if (cardIds.size() != static_cast<size_t>(rules::CARD_COUNT)) {
        Log::Error("card table: a deal of " + std::to_string(cardIds.size()) + " cards");
        return;
    }
    CancelPending();
    mDealing = true;
    MoveToHeap();
    ResetFoundtion();
    SetEffectPosition();
    // The cards come back to the stock a batch a frame while the screen takes no input; a
    // table that is not in the scene gathers them all at once.
    if (Owner().ActiveInHierarchy()) {
        mCreating = StartRoutine(ReStartMoveCards(cardIds, std::move(onDealt)));
        return;
    }
    mRemoveCardsLevelCompleteList.clear();
    for (auto it = cardIds.rbegin(); it != cardIds.rend(); ++it)
        AddCards(rules::DECK_PIVOT, RestartCard(*it).Id, false);
    Deal(cardIds, std::move(onDealt), true);
}

void CardTable::MoveToHeap() {
    for (auto& [id, holder] : mHolders)
        if (auto* item = holder ? holder->Get<CardItem>() : nullptr) item->PreId = item->NextId = 0;
    // Face down, out of sight beside the table and in no pile. They wait under the heap rather
    // than under their old holders, so that a pile lists only the cards it holds.
    for (auto& [id, handle] : mCards)
        if (auto* item = handle ? handle->Get<CardItem>() : nullptr) {
            RestCard(*item);
            handle->SetParent(*mHeap, false);
            item->Place(kHeapPosition);
            item->ReSetCard();
        }
    // Every pile is empty now: the foundations show their ace markers while the cards gather.
    for (const auto& [id, holder] : mHolders)
        Relink(id);
}

CardItem& CardTable::RestartCard(int id) {
    // A restart asked for while a new deal still takes its views finds some of them missing:
    // those it takes as the deal would have, rather than end with half a table.
    if (!CardObject(id)) RestCard(TakeCard(id).Need<CardItem>());
    return getCardById(id);
}

Routine CardTable::ReStartMoveCards(std::vector<int> ids, std::function<void()> onDealt) {
    // The tagged cards are covered again.
    mRemoveCardsLevelCompleteList.clear();
    auto& c = Controller();
    if (c.GameForm) c.GameForm->SetBg(0);
    mIsCreateStartCard = true;
    mCreationMask = true;
    if (c.GameForm) c.GameForm->ShowAutoMask(true);
    // The first batch comes in the frame of the restart.
    int gathered = 0;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        AddCards(rules::DECK_PIVOT, RestartCard(*it).Id, false);
        if (++gathered % kCardsBuiltPerFrame == 0) co_await NextFrame();
    }
    mIsCreateStartCard = false;
    if (c.GameForm) c.GameForm->UpdateStockHaveText();
    SetActiveCards(true);
    Deal(ids, std::move(onDealt), true);
}

void CardTable::Deal(const std::vector<int>& ids, std::function<void()> onDealt, bool restart) {
    // Every card on the stock, face down, in the order it is dealt from: a new table's views
    // were just taken there, a restart gathered its own.
    if (!restart) {
        Object& stock = *Holder(rules::DECK_PIVOT);
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            CardItem& card = TakeCard(*it).Need<CardItem>();
            RestCard(card);
            card.Owner().SetParent(stock, false);
        }
    }
    for (int pile : rules::COMMUNITY_PIVOT_IDS)
        Relink(pile);
    for (int pile : rules::THRON_PIVOT_IDS)
        Relink(pile);
    Relink(rules::WASTE_HOLDER);
    Relink(rules::DECK_PIVOT);
    for (CardItem* card : PileCards(rules::DECK_PIVOT))
        card->Place(SlotOf(*card));
    // The stock is drawn as it will be in play, its top five cards only, from the start.
    HideDeskCards();
    ResetFoundtion();
    UpdateImageA();

    UpdateDropRadius();
    mDealing = true;
    auto& c = Controller();
    c.SetMovingSpeed(Speed::Deal);
    // The deal's sound is read while the cards rest, not in the frame that sends them off.
    if (c.Services) c.Services->PrepareSound(Constant::SoundId::NewDeal);
    auto* form = c.GameForm;
    // A restart deals at once, and its mask goes as the deal begins.
    if (restart) {
        DealCards(std::move(onDealt));
        if (std::exchange(mCreationMask, false) && form) form->ShowAutoMask(false);
        return;
    }
    // A new deal rests a moment on the stock before it is dealt.
    After(c.OpenGameWaitDealCardTime, [this] {
        // A new table's cards are in place: the loading layer over it may go.
        auto* form = Controller().GameForm;
        if (form) form->CloseLoading();
        DealCards(nullptr);
        if (std::exchange(mCreationMask, false) && form) form->ShowAutoMask(false);
    });
}

void CardTable::DealCards(std::function<void()> onDealt) {
    auto& c = Controller();
    // The deal opens with its sound and a stock that may be turned again.
    if (c.GameForm) c.GameForm->UpdateStockHaveText();
    GameSettings::Instance().countDeckTurn = 0;
    mActiveAutoMove = false;
    mDealing = true;
    c.SetMovingSpeed(Speed::Deal);
    if (c.Services) c.Services->PlaySound(Constant::SoundId::NewDeal);
    if (c.GameForm) c.GameForm->VisibleButtonComplete(false);
    DealCardAni();
    After(c.DealCardComplatedInterval, [this, onDealt = std::move(onDealt)] {
        if (onDealt) onDealt();
        FinishDeal();
    });
    // A moment after play begins the first hints are worked out, a new player is shown the
    // guide, and the screen hears that the deal is done.
    After(2 * c.DealCardComplatedInterval, [this] {
        auto& controller = Controller();
        if (controller.MainSolitaire()) controller.CheckHint();
        if (controller.Services) controller.Services->OpenNewUserGuide();
        QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::LoadDeckDone);
        // The status bar with the deal's limit and tasks comes in.
        if (controller.GameForm) {
            controller.GameForm->ShowTop();
            controller.GameForm->UpdateStockHaveText();
        }
        mDealing = false;
        // The columns still to clear flash their bases once the deal is down; a deal without
        // the remove-column task has no marks to refresh.
        if (controller.GameForm && controller.IsHaveCondition(ConditonType::RemoveColumn))
            controller.GameForm->RefreshColumnAnis(controller.mRemoveColumnList);
    });
}

std::vector<std::vector<std::string>> CardTable::StandardDealContract() {
    // Row r: nothing left of column r, a card face up in it, face down right of it.
    std::vector<std::vector<std::string>> pattern(7, std::vector<std::string>(7, " "));
    for (int row = 0; row < 7; ++row)
        for (int column = row; column < 7; ++column)
            pattern[row][column] = column == row ? "1" : "0";
    return pattern;
}

void CardTable::DealCardAni() {
    auto& c = Controller();
    auto cell = [&](int row, int column) -> std::string {
        if (row >= static_cast<int>(mDealContract.size())) return " ";
        const auto& cells = mDealContract[row];
        return column < static_cast<int>(cells.size()) ? cells[column] : " ";
    };
    // Column by column from the stock's top: every card joins its column at once, unseen,
    // and leaves the stock on a timer, the columns a little apart and the cards of a column
    // closer still; each column's open card turns once its cards are on their way.
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 7; ++row) {
            const std::string kind = cell(row, column);
            if (kind != "0" && kind != "1") continue;
            const auto stock = PileCards(rules::DECK_PIVOT);
            if (stock.empty()) continue;
            CardItem* card = stock.back();
            const int pile = rules::COMMUNITY_PIVOT_IDS[column];
            const bool open = kind == "1";
            Attach(*card, pile);
            Relink(rules::DECK_PIVOT);
            // The rules read the face it is dealt with from now on; it shows when it turns.
            card->turnOpen = open;
            Relink(pile);
            if (auto* group = card->Owner().Get<CanvasGroup>()) group->SetAlpha(0);
            const int id = card->Id;
            auto leave = [this, id] {
                CardItem* dealt = Item(id);
                if (!dealt) return;
                if (auto* group = dealt->Owner().Get<CanvasGroup>()) group->SetAlpha(1);
                MoveCardAni(id);
            };
            // The first card leaves as the deal begins, also when a restart's gathering begins
            // it after this tick's timed steps have run.
            if (const float leaves = column * c.DealInterval + row * kDealRowInterval; leaves > 0)
                After(leaves, std::move(leave));
            else
                leave();
            if (open)
                After(column * c.DealInterval + kDealFlipDelay, [this, id] {
                    if (CardItem* dealt = Item(id)) dealt->Flip(true, FlipSeconds());
                });
        }
    // What stays on the stock shows its top five cards while the others fly.
    HideDeskCards();
}

void CardTable::FinishDeal() {
    // Play begins while the last columns still land and turn.
    QXDebug::Log("发牌结束", QXDebug::blackTheme);
    auto& c = Controller();
    c.IsStartingNew = false;
    if (c.Services) c.Services->GameStart();
    HideDeskCards();
    c.GameState = PlayState::Start;
    // Open goals that lie face up already are met.
    CheckOpen();
    if (c.GameForm) c.GameForm->VisibleButtonComplete(false);
    c.SetNewPlay();
    ContinueManager::Instance().SaveDaily();
}

void CardTable::RemoveCards(bool release) {
    CancelPending();
    mRemoveCardsLevelOriList.clear();
    mRemoveCardsLevelCompleteList.clear();
    for (auto& [id, holder] : mHolders)
        if (auto* item = holder->Get<CardItem>()) item->PreId = item->NextId = 0;
    auto& pool = rules::GamePoolManager::Instance();
    for (auto& [id, handle] : mCards) {
        if (!handle) continue;
        auto& card = handle->Need<CardItem>();
        RestCard(card);
        card.ReSetCard();
        card.Spacing = 0;
        card.ResetName();
        // It hears no table while it rests: the table that takes it next binds it again.
        card.mTable = nullptr;
        handle->SetWorldPosition({0, 0, 0});
        handle->SetLocalScale({1, 1, 1});
        auto pooled = mPooled.find(id);
        if (release && pooled != mPooled.end() && pooled->second)
            pool.RelaseCardItem(pooled->second);
        else
            handle->Destroy();  // kept out of the pool, it would lie on the table unlinked
    }
    mCards.clear();
    mPooled.clear();
}

void CardTable::ReSetCards() {
    for (auto& [id, handle] : mCards)
        if (auto* item = handle ? handle->Get<CardItem>() : nullptr) {
            item->FaceImage().SetAlpha(1);
            if (Image* back = item->BackImg()) back->SetAlpha(1);
            if (auto* group = handle->Get<CanvasGroup>()) group->SetAlpha(1);
        }
}

void CardTable::UpdateCards() {
    for (const auto& [id, view] : CardsOnStage())
        if (view) {
            view->UpdateCardBack();
            if (auto* face = view->Owner().Get<CardImage>()) face->UpdateCardSkin();
        }
}

void CardTable::ResetView() {
    UnblinkAll();
    if (auto* form = Controller().GameForm) {
        form->SetSolutionLayout(false);
        form->VisibleButtonComplete(false);
    }
}

void CardTable::ResetFoundtion() {
    // A holder's NextId is Relink's, read from its children: a foundation emptied for a deal
    // has 0 already, and one that holds cards keeps the link to its bottom card.
    for (int pile : rules::THRON_PIVOT_IDS)
        if (CardItem* holder = Item(pile)) holder->PreId = 0;
    // Beneath every other pile, in their own order.
    for (auto it = rules::THRON_PIVOT_IDS.rbegin(); it != rules::THRON_PIVOT_IDS.rend(); ++it)
        if (Object* holder = Holder(*it)) holder->SetSiblingIndex(0);
}

void CardTable::ResetValue() {
    if (mDance) Dance().ResetValue();
    QuickFinishHint();
    // The auto-collect state goes with the sweep's, so a table left for home keeps no
    // collect of its last deal half done.
    mActiveAutoMove = mQuickAutoCollectMove = false;
    mAutoCollectList.clear();
}

// ---- Card placement and moves.

void CardTable::AddCards(int rootId, int cardId, bool animation) {
    CardItem* card = Item(cardId);
    Object* holder = Holder(rootId);
    if (!card || card->isRoot || !holder) return;
    const int from = card->RootId;
    card->mDragging = false;
    if (from != rootId) RefreshTaskColumns(from, rootId);
    attachCard(*card, *Item(rootId));
    // The pile is raised as the card joins it, flight or not: the card lies in it from now on
    // and must draw above the other piles from its take-off, also in a sweep.
    BringToFront(rootId);
    // The task events of a placement.
    auto& c = Controller();
    const int rank = card->Rank;
    if (rules::IsFoundationId(rootId) && !rules::IsFoundationId(from)) {
        if (c.IsHaveCondition(ConditonType::CollectCard)) c.RemoveCollectList(cardId);
        if (c.IsHaveCondition(ConditonType::CollectCardNum)) c.RemoveCollectCardNumDict(cardId, rank);
    } else if (!rules::IsFoundationId(rootId) && rules::IsFoundationId(from)) {
        if (c.IsHaveCondition(ConditonType::CollectCard)) c.AddCollectList(cardId);
        if (c.IsHaveCondition(ConditonType::CollectCardNum)) c.AddCollectCardNumDict(cardId, rank);
    }
    if (c.IsHaveCondition(ConditonType::RemoveColumn) &&
        (c.GameState == PlayState::Start || c.GameState == PlayState::Success))
        c.CheckTableuColumn();
    if (rules::IsFoundationId(rootId)) SetEffectPosition();
    // Laid in its slot at once, it has settled as a landed flight has.
    if (!animation) setOffset(*card, SlotOf(*card), true);
}

void CardTable::attachCard(CardItem& card, CardItem& cardTo) {
    const int pile = cardTo.isRoot ? cardTo.Id : cardTo.RootId;
    // A holder is never attached, and a card put back on its own pile keeps its place in it.
    if (card.isRoot || !Holder(pile) || card.RootId == pile) return;
    const int from = card.RootId;
    Attach(card, pile);
    Relink(from);
    Relink(pile);
    // A card taken from under others leaves a gap that the cards above it close, a column
    // whose steps shrank or grew sends its cards to their new slots, and a waste that loses
    // its top fans its new top three out again.
    CloseUp(from, card);
    CloseUp(pile, card);
}

void CardTable::attachCard(CardItem& card, Object& parent) { card.Owner().SetParent(parent, true); }

void CardTable::setOffset(CardItem& cardFrom, Vec3 offset, bool isSave) {
    cardFrom.Place({offset.x, offset.y, 0});
    // In play, once the player has touched the deal, the record takes the table as it is now.
    if (isSave) ContinueManager::Instance().CardSettled();
}

void CardTable::CloseUp(int pileId, const CardItem& moved) {
    if (!rules::IsColumnId(pileId) && pileId != rules::WASTE_HOLDER) return;
    constexpr float kSame = 0.01f;
    for (CardItem* card : PileCards(pileId)) {
        if (card == &moved || card->IsDragging()) continue;
        const Vec3 slot = SlotOf(*card);
        const Vec3 d = card->Slot() - slot;
        if (std::abs(d.x) < kSame && std::abs(d.y) < kSame) continue;
        // A card on its way keeps its time left and its arrival; one at rest glides there.
        if (card->IsMoving())
            card->Move(slot, std::max(CardItem::kStep, card->mFlyLength - card->mFlyTime),
                       std::exchange(card->mOnArrived, nullptr));
        else
            updateOffset(card, true);
    }
}

void CardTable::RefreshTaskColumns(int fromPile, int toPile) {
    auto& c = Controller();
    if (!c.GameForm || !c.IsHaveCondition(ConditonType::RemoveColumn) ||
        (c.GameState != PlayState::Start && c.GameState != PlayState::Success))
        return;
    // The column the card leaves, and the one it joins: both are touched by the move.
    std::vector<int> columns;
    auto add = [&](int pile) {
        const auto& ids = rules::COMMUNITY_PIVOT_IDS;
        const auto at = std::find(ids.begin(), ids.end(), pile);
        if (at == ids.end()) return;
        const int number = static_cast<int>(at - ids.begin()) + 1;
        const auto& task = c.mRemoveColumnListOri;
        if (std::find(task.begin(), task.end(), number) != task.end() &&
            std::find(columns.begin(), columns.end(), number) == columns.end())
            columns.push_back(number);
    };
    add(fromPile);
    add(toPile);
    if (!columns.empty()) c.GameForm->RefreshColumnAnis(columns);
}

Object& CardTable::ImgA(int f) const { return *mImgAs.at(static_cast<size_t>(f)); }
Object& CardTable::ColumnBase(int c) const { return *mColumnBases.at(static_cast<size_t>(c)); }

void CardTable::CheckChildrensRootCard() {
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        for (CardItem* card : PileCards(column))
            if (card->RootId != 0 && card->RootId != column) card->RootId = column;
}

void CardTable::ChangeCardFace() {
    for (const auto& [id, handle] : mCards)
        if (handle && handle->ActiveInHierarchy())
            if (auto* face = handle->Get<CardImage>()) {
                const auto& card = handle->Need<CardItem>();
                face->SetCard(card.Suit, card.Rank - 1);
            }
}

void CardTable::MoveCardAni(int cardId) {
    if (CardItem* card = Item(cardId); card && !card->isRoot) {
        // A card put up on a foundation lands with its light and sound, when effects are on.
        // While the deal plays every flight takes the deal's time; otherwise the controller's
        // speed class of the moment, so undo, auto-complete and the solution's playback keep
        // their own speeds.
        // On arrival the columns' cards are checked for a pile reference gone astray.
        const float seconds = mDealing ? Controller().SpeedDeal : SpeedSeconds();
        // The card keeps its scale: a flip under way owns it, and the flight sheds a drag lift.
        const bool salute = GameSettings::Instance().isEffectSet && rules::IsFoundationId(card->RootId);
        // A card the tutorial guided has been played once it lands: its finger goes.
        FlyToSlotIn(*card, seconds, [this, cardId, salute] {
            if (salute) ShowSalute(cardId);
            if (CardItem* landed = Item(cardId)) selectedEffectStack(*landed, false);
            CheckChildrensRootCard();
            if (Controller().IsGuiding) {
                if (CardItem* landed = Item(cardId)) landed->ShowGuideEffect(false);
                QXNotification::Push(this, Constant::Notification::EID_GUIDE_UI,
                                     Constant::Notification::GuideFingerHide);
            }
        });
        if (card->RootId == rules::WASTE_HOLDER || card->RootId == rules::DECK_PIVOT) updateDeckOffsets(true);
    }
}

bool CardTable::IsMoveAllChild(int cardId) const {
    const CardItem* card = Item(cardId);
    return !card || card->isMoveAllChild;
}

void CardTable::SetMoveAllChild(int cardId, bool moveAll) {
    if (CardItem* card = Item(cardId)) card->isMoveAllChild = moveAll;
}

void CardTable::TurnCard(int cardId, bool isOpen) {
    CardItem* card = Item(cardId);
    if (!card || card->isRoot) return;
    // Before the match record has opened the table is still being set up: a card opens at
    // once. Told to open, a card face up already, or turning so, stays as it is.
    if (isOpen && !ContinueManager::Instance().loadSuccess())
        card->openCard(true);
    else if (!isOpen || !card->turnOpen || (!card->isOpen && !card->IsFlipping()))
        card->Flip(isOpen, FlipSeconds());
    Relink(card->RootId);
    if (!card->IsMoving()) card->Place(SlotOf(*card));
    for (CardItem* other : PileCards(card->RootId))
        if (!other->IsMoving() && !other->IsDragging()) other->Place(SlotOf(*other));
}

void CardTable::CardFaceShown(const CardItem& card) {
    // In play a face that shows meets the open-card task and uncovers a remove-level tag,
    // whatever turned the card: a flip's midpoint, a draw, an undo or a sweep. A hint's ghost
    // only shows a card.
    auto& c = Controller();
    const int cardId = card.Id;
    if (c.GameState != PlayState::Start || Item(cardId) != &card) return;
    if (c.IsHaveCondition(ConditonType::OpenCard)) c.RemoveOpenList(cardId);
    if (IsRemoveLevelTag(cardId)) AddRemoveLevelCompleteList(cardId);
}

void CardTable::FlyAndOpenCard(int cardId, int destId) {
    CardItem* card = Item(cardId);
    CardItem* dest = Item(destId);
    if (card && dest) {
        card->FlyAndOpenCard(*dest);
        return;
    }
    TurnCard(cardId, true);
    ClickMagicCard(cardId, destId);
}

void CardTable::ClickMagicCard(int id, int destId) { Controller().OnClickMagicCard(id, destId); }

void CardTable::ShakeCard(int cardId) {
    auto& c = Controller();
    CardItem* card = Item(cardId);
    if (!card || card->isRoot || card->IsShaking()) return;
    // The cards lying on it shake with it, as one run, drawn over the other piles.
    BringToFront(card->RootId);
    auto run = RunFrom(*card);
    if (run.empty()) run.push_back(card);
    // The card sounds its refusal; the cards on it only go along.
    card->Shake();
    for (CardItem* each : run)
        if (each != card) each->Shake(c.ShakeTime, c.ShakeAmount);
}

void CardTable::ShowHintInterval(int cardId, float) {
    // The stock hint: the card's frame lights for a moment while its ghost flies to the waste,
    // showing that the stock should be turned.
    if (CardItem* card = Item(cardId); card && !card->isRoot) card->ShowHintInterval();
}

void CardTable::UnblinkAll() {
    // A listed view that is gone means the list outlived its cards: it is emptied, loudly.
    if (std::any_of(mBlinking.begin(), mBlinking.end(), [this](int id) {
            const CardItem* card = Item(id);
            return !card || card->Owner().IsDestroying();
        }))
        Log::Error("Detected null reference in blink cards. List forced cleared!");
    mBlinking.clear();
}

void CardTable::ShowSalute(int cardId) {
    CardItem* card = Item(cardId);
    if (!card) return;
    card->Owner().SetLocalScale({1, 1, 1});
    card->showSalute();
}

Object* CardTable::FoundationEffect(int suit) const {
    if (suit < 0 || suit > 3 || !mEffectLayer) return nullptr;
    return mEffectLayer->Find("Effect " + std::to_string(suit));
}

void CardTable::PlayAEffectBySuit(int suit, bool checkPosition) {
    // The light stands where its suit is built: every placement on a foundation, every deal
    // and every rotation puts it there a fixed step later, and a suit's first card asks again.
    if (checkPosition) SetEffectPosition();
    Object* light = FoundationEffect(suit);
    if (!light) return;
    light->SetActive(true);
    auto& particles = light->Need<ParticleSystem>();
    particles.SetSortingOrder(DrawOrderOf(*light) + kEffectSortingOrder);
    particles.Stop(true);
    particles.Play();
}

void CardTable::SetEffectPosition() {
    if (mEffectLayer) StartRoutine(UpdateEffectPosition());
}

Routine CardTable::UpdateEffectPosition() {
    co_await WaitFixedStep();
    PlaceFoundationEffects();
}

void CardTable::PlaceFoundationEffects() {
    // The lights in foundation order (Hearts, Spades, Clubs, Diamonds), each named after the
    // suit it lights.
    constexpr std::array<int, 4> kLightSuits{1, 0, 2, 3};
    for (int pile : rules::THRON_PIVOT_IDS) {
        const auto cards = PileCards(pile);
        if (cards.empty()) continue;
        const std::string suit = std::to_string(cards.front()->Suit);
        for (int each : kLightSuits) {
            Object* light = FoundationEffect(each);
            if (!light || light->Name().find(suit, 1) == std::string::npos) continue;
            light->Need<LayoutRect>().SetAnchoredPosition(Holder(pile)->Need<LayoutRect>().AnchoredPosition());
            break;
        }
    }
}

void CardTable::CopyBaseFoundtion() {
    mBaseFoundtionList.clear();
    mBaseFoundtionCardList.clear();
    for (int pile : rules::THRON_PIVOT_IDS)
        if (Object* holder = Holder(pile)) {
            mBaseFoundtionList.push_back(holder->LocalPosition());
            mBaseFoundtionCardList.push_back(holder->Get<CardItem>());
        }
}

void CardTable::UpdateImageA() {
    auto highest = [&] {
        int top = -1;
        for (int pile : rules::THRON_PIVOT_IDS)
            if (Object* holder = Holder(pile)) top = std::max(top, holder->SiblingIndex());
        return top;
    };
    for (auto& marker : mImgAs) {
        // Taking a marker out from below the top holder moves that holder down one.
        const int top = highest();
        marker->SetSiblingIndex(marker->SiblingIndex() < top ? top : top + 1);
    }
}

void CardTable::HideFoundationEffcts() {
    for (int suit = 0; suit < 4; ++suit)
        if (Object* light = FoundationEffect(suit)) light->SetActive(false);
}

void CardTable::NormalScaleAll() {
    for (auto& [id, handle] : mCards)
        if (auto* item = handle ? handle->Get<CardItem>() : nullptr; item && !item->IsFlipping()) {
            if (auto* face = handle->Get<CardImage>())
                face->NormalScale();
            else
                handle->SetLocalScale({1, 1, 1});
        }
}

void CardTable::MoveToNextFoundation(int id, int destId) {
    // The cards lying on the view, by its links: a holder's whole pile, or what lies on a
    // card. Card by card from the bottom, each placed and flown as any move onto a
    // foundation, so each lands with its suit's light.
    CardItem* view = Item(id);
    if (!view) return;
    for (CardItem* card : view->getChildCardsWithSelfList(false)) {
        AddCards(destId, card->Id);
        MoveCardAni(card->Id);
    }
}

// ---- Stock and waste.

int CardTable::ShiftDeck(bool forward) {
    const int fromPile = forward ? rules::DECK_PIVOT : rules::WASTE_HOLDER;
    const int toPile = forward ? rules::WASTE_HOLDER : rules::DECK_PIVOT;
    auto cards = PileCards(fromPile);
    if (cards.empty()) {
        updateDeckOffsets(true);
        return fromPile;  // nothing to move: the empty side's holder
    }
    CardItem* card = cards.back();
    Attach(*card, toPile);
    Relink(fromPile);
    Relink(toPile);
    BringToFront(toPile);
    card->Flip(forward, FlipSeconds());
    updateDeckOffsets(true);
    HideDeskCards();
    return card->Id;
}

void CardTable::TurnDeck(bool forward) {
    const int fromPile = forward ? rules::WASTE_HOLDER : rules::DECK_PIVOT;
    const int toPile = forward ? rules::DECK_PIVOT : rules::WASTE_HOLDER;
    auto cards = PileCards(fromPile);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        Attach(**it, toPile);
        (*it)->openCard(!forward);
    }
    Relink(fromPile);
    Relink(toPile);
    BringToFront(toPile);
    // The recycle flies the waste over to the stock; its undo lays the waste out at once, and
    // the table has settled there.
    updateDeckOffsets(forward);
    if (!forward) ContinueManager::Instance().CardSettled();
    HideDeskCards();
    // Either way the moves on offer changed: the screen looks for hints again shortly.
    Controller().ShiftCheckHintInterval = 0;
}

bool CardTable::DeckHasChildCard(bool forward) const {
    // A turn lays one whole side onto the other, so the other side must be empty: a recycle
    // the waste onto an empty stock, its undo the stock back onto an empty waste.
    const int stock = PileCardCount(rules::DECK_PIVOT), waste = PileCardCount(rules::WASTE_HOLDER);
    return forward ? stock == 0 && waste > 0 : stock > 0 && waste == 0;
}

void CardTable::ClickDeck() {
    // A stock tap is the player's own move: it ends the solution mode, and from it on every
    // card that settles is recorded.
    GameSettings::Instance().isSolutionMode = false;
    ContinueManager::Instance().SetNewGame(false);
}

void CardTable::updateDeckOffsets(bool animate) {
    // The stock's cards go to their slots too, so one that a turn left on its way lands. Only
    // the waste's top card answers a gesture: its covered cards refuse them (TakesGestures).
    for (int pile : {rules::WASTE_HOLDER, rules::DECK_PIVOT})
        for (CardItem* card : PileCards(pile))
            if (!card->IsDragging()) updateOffset(card, animate);
}

int CardTable::GetDeckHideContainerCount() const { return PileCardCount(rules::DECK_PIVOT); }

bool CardTable::IsInBackThreeDeckOpenContainer(int cardId) const {
    const auto waste = PileCards(rules::WASTE_HOLDER);
    for (size_t i = waste.size() > 3 ? waste.size() - 3 : 0; i < waste.size(); ++i)
        if (waste[i]->Id == cardId) return true;
    return false;
}

void CardTable::AutoCompleteMoveDeckCard(int cardId, int targetId) {
    CardItem* card = Item(cardId);
    const CardItem* target = Item(targetId);
    if (!card || card->isRoot || !target) return;
    const int pile = target->isRoot ? target->Id : target->RootId;
    if (!Holder(pile)) return;
    AddCards(pile, cardId);
    MoveCardAni(cardId);
    card->openCard(true);
    // Its gap to a card laid on it is an open card's from now on.
    Relink(pile);
}

// ---- Hints, guide and sweeps.

void CardTable::ShowMoveHint(int cardId, int towardId, int) {
    CardItem* card = Item(cardId);
    if (!card) return;
    // A card the player let go of where it may not lie flies home with the cards on it.
    if (card->IsDragging() || (!mDragRun.empty() && mDragRun.front() == card)) {
        auto run = mDragRun.empty() ? std::vector<CardItem*>{card} : mDragRun;
        DropDragRun();
        for (CardItem* moved : run) {
            moved->mDragging = false;
            moved->ShowHintEffect(false);
            FlyToSlot(*moved);
        }
        return;
    }
    CardItem* toward = Item(towardId);
    if (!toward || !HintContent()) return;
    auto& c = Controller();
    QXDebug::Log(">>>> 移动提示", QXDebug::blackTheme);
    card->allowClick(false);
    // A new hint starts over with the same ghosts: the ghosts of an earlier one go.
    HideHintCards();
    c.IsHiting = true;
    const int carried = static_cast<int>(RunFrom(*card).size()) - 1;
    Object& lead = ShowHintCards(*card).Owner();
    mHintCard = Handle<Object>(&lead);
    mHintFrom = cardId;
    mHintToward = towardId;
    c.SetMovingSpeed(Speed::Hint);
    const int serial = ++mHintSerial;
    After(kHintStartDelay, [this, serial, cardId, towardId, carried] {
        Object* ghost = mHintCard.Get();
        CardItem* toward = Item(towardId);
        if (serial != mHintSerial || !ghost || !toward) return;
        CardItem* hinted = Item(cardId);
        const int under = hinted ? hinted->PreId : 0;
        const Vec3 target = HintTarget(*ghost, *toward);
        auto& item = ghost->Need<CardItem>();
        item.ShowHintEffect(true);
        // It flies with the drag shadow under the run, at its own size (a flight sheds a lift).
        if (Object* shadow = item.DragShadow()) {
            auto& rect = shadow->Need<LayoutRect>();
            if (item.mDragShadowBase == Vec2{}) item.mDragShadowBase = rect.SizeDelta();
            rect.SetSizeDelta(item.mDragShadowBase + Vec2{0, item.Spacing * static_cast<float>(carried)});
            shadow->SetActive(true);
        }
        item.Move(target, SpeedSeconds(), [this, serial, cardId, under] {
            Controller().IsHiting = false;
            Object* ghost = mHintCard.Get();
            if (serial != mHintSerial || !ghost) return;
            SetGhostShadow(*ghost, false);
            mHintCard.Reset();
            // A card the player moved meanwhile makes the ghost stale: it goes at once rather
            // than stay over the table until some later press.
            CardItem* hinted = Item(cardId);
            if (!hinted || hinted->PreId != under) {
                HideHintCards();
                return;
            }
            FadeGhost(*ghost);
        });
    });
}

Vec3 CardTable::HintTarget(const Object& ghost, const CardItem& toward) const {
    // Where the card would lie, in the ghost's parent: one open step below a column card, on
    // a holder's slot.
    const Vec3 at = toward.Owner().WorldPosition();
    return ghost.Parent()->ToLocal(at) + Vec3{0, toward.isRoot ? 0 : -toward.Spacing, 0};
}

void CardTable::RelayoutHint() {
    Object* lead = mHintCard.Get();
    CardItem* from = Item(mHintFrom);
    CardItem* toward = Item(mHintToward);
    if (!lead || !from || !toward) return;
    auto& item = lead->Need<CardItem>();
    if (item.IsMoving()) {
        item.Move(HintTarget(*lead, *toward), std::max(CardItem::kStep, item.mFlyLength - item.mFlyTime),
                  std::exchange(item.mOnArrived, nullptr));
        return;
    }
    // Not gone yet: the ghosts lie over their cards again.
    const std::vector<CardItem*> shown = from->getChildCardsWithSelfList(true);
    for (std::size_t k = 0; k < shown.size() && k < mHintCards.size(); ++k)
        if (Object* ghost = mHintCards[k].Get()) ghost->SetWorldPosition(shown[k]->Owner().WorldPosition());
}

Object* CardTable::HintContent() {
    // The table knows the layer it made under its piles; one that has gone is looked for where
    // a screen's layout keeps its piles' area, under its centre's safe area.
    if (mHintLayer) return mHintLayer.Get();
    Log::Warning(">>>> hintContent null do find");
    if (Object* found = Owner().Find(kHintContentPath)) mHintLayer = Handle<Object>(found);
    return mHintLayer.Get();
}

void CardTable::MakeHintCards() {
    // Ghosts that went with a lost layer are made again under the one found in its place.
    if (std::any_of(mHintCards.begin(), mHintCards.end(), [](const Handle<Object>& ghost) { return !ghost; }))
        mHintCards.clear();
    if (!mHintCards.empty() || !mHintLayer) return;
    // Copies of the card view, each under the one before, so that the first carries the chain.
    // They show a run as it is, opaque, and take no input: taps reach the cards under them.
    Object* parent = mHintLayer.Get();
    for (int k = 0; k < kHintCardCount; ++k) {
        Object& ghost = parent->CreateChild("Hint Card " + std::to_string(k));
        CardItem& item = DressCardView(ghost);
        item.isRoot = false;
        item.Bind(*this, ghost.Need<Image>());
        for (Image* image : ghost.FindAllInChildren<Image>(true))
            image->SetRaycastTarget(false);
        ghost.Need<Image>().SetRaycastTarget(false);
        ghost.SetActive(false);
        mHintCards.emplace_back(&ghost);
        parent = &ghost;
    }
}

std::vector<CardItem*> CardTable::HintCardItems() const {
    std::vector<CardItem*> ghosts;
    for (const auto& ghost : mHintCards)
        if (ghost) ghosts.push_back(&ghost->Need<CardItem>());
    return ghosts;
}

void CardTable::SetHintCardItems(const std::vector<CardItem*>& ghosts) {
    mHintCards.clear();
    for (CardItem* ghost : ghosts)
        if (ghost) mHintCards.emplace_back(&ghost->Owner());
}

void CardTable::SetGhostShadow(Object& ghost, bool shown) {
    auto& item = ghost.Need<CardItem>();
    if (Object* shadow = item.DragShadow()) {
        if (item.mDragShadowBase != Vec2{}) shadow->Need<LayoutRect>().SetSizeDelta(item.mDragShadowBase);
        shadow->SetActive(shown);
    }
}

CardItem& CardTable::ShowHintCards(CardItem& fromCard) {
    if (!HintContent()) throw StateError("card table: no hint layer at " + std::string(kHintContentPath));
    MakeHintCards();
    Controller().IsShowingHint = true;
    // Ghost 0 shows the card, ghost k + 1 the k-th card lying on it; the chain holds thirteen,
    // a King's run. A deeper stock card shows the thirteen lowest of its run.
    const std::vector<CardItem*> shown = fromCard.getChildCardsWithSelfList(true);
    const bool open = fromCard.turnOpen;
    std::size_t k = 0;
    for (; k < shown.size() && k < mHintCards.size(); ++k) {
        Object* ghost = mHintCards[k].Get();
        if (!ghost) break;
        const CardItem& card = *shown[k];
        auto& item = ghost->Need<CardItem>();
        ghost->SetActive(true);
        item.StopMotion();
        Tweens::Kill(*ghost);
        if (auto* group = ghost->Get<CanvasGroup>()) group->SetAlpha(1);
        item.initCard(card.Id, open, card.Suit, card.Rank);
        item.Spacing = card.Spacing;
        ghost->SetWorldPosition(card.Owner().WorldPosition());
        ghost->SetLocalScale({1, 1, 1});
    }
    // The first ghost left over hides the rest of the chain with it.
    if (k < mHintCards.size())
        if (Object* rest = mHintCards[k].Get()) rest->SetActive(false);
    // The hinted pile draws above the others, and the ghosts above it. The layer stays beside
    // the piles rather than going under the pile's holder: a holder's children are its cards.
    BringToFront(fromCard.RootId);
    auto& lead = mHintCards.front()->Need<CardItem>();
    lead.QuickHintHide();
    lead.ShowHintEffect(true);
    return lead;
}

void CardTable::blinkStack(CardItem* card, bool b) {
    if (!card || card->Owner().IsDestroying()) throw StateError("Can't blink card is null!");
    if (!b) return;
    // The card first, then a holder's pile.
    mBlinking.push_back(card->Id);
    for (CardItem* other : card->Owner().FindAllInChildren<CardItem>())
        if (other != card) mBlinking.push_back(other->Id);
}

void CardTable::FadeGhost(Object& ghost) {
    const int generation = mGeneration;
    ghost.Need<CardItem>().FadeHide([this, generation] {
        // A table cleared meanwhile has ended its hints already.
        if (generation == mGeneration) QuickFinishHint();
    });
}

void CardTable::HideHintCards() {
    auto& c = Controller();
    c.IsShowingHint = false;
    // A ghost that goes before it lands takes its hint with it (one that landed has ended
    // it already), and a start still to come is dropped: with nothing of it left to see, the
    // hint must not hold the hint button until an unseen flight lands.
    if (Object* lead = mHintCard.Get()) {
        auto& item = lead->Need<CardItem>();
        item.StopMotion();
        item.QuickHintHide();
        SetGhostShadow(*lead, false);
        c.IsHiting = false;
    }
    mHintCard.Reset();
    ++mHintSerial;
    for (const auto& ghost : mHintCards)
        if (ghost) ghost->SetActive(false);
    if (mHintLayer) mHintLayer->SetAsLastSibling();
}

void CardTable::QuickFinishHint() {
    HideHintCards();
    Controller().IsHiting = false;
}

void CardTable::QuickFinishMove() {
    // The wands call this before they read the table: besides the ghost, every card's flight
    // and flip ends at once, so none is saved or shuffled in mid-air or half turned.
    if (Object* lead = mHintCard.Get()) lead->Need<CardItem>().QuickFinishMove();
    for (auto& [id, handle] : mCards)
        if (auto* item = handle ? handle->Get<CardItem>() : nullptr) {
            item->QuickFinishMove();
            if (item->IsFlipping()) item->openCard(item->turnOpen);
        }
}

void CardTable::GuideCard(int cardId) {
    CardItem* view = Item(cardId);
    if (!view || !mGuideFrame) return;
    // A card alone, or a holder with its whole pile.
    std::vector<CardItem*> marked{view};
    if (view->isRoot)
        for (CardItem* card : PileCards(view->Id))
            marked.push_back(card);
    for (int id : mGuided)
        if (CardItem* card = Item(id)) card->ShowHintEffect(false);
    mGuided.clear();
    for (CardItem* card : marked) {
        card->ShowHintEffect(true);
        mGuided.push_back(card->Id);
    }
    PlaceGuideFrame(view->Owner(), marked.back()->Owner());
    if (Owner().ActiveInHierarchy()) StartRoutine(GuideFor(kGuideSeconds, false));
}

void CardTable::GuideStockDeck() {
    if (!mGuideFrame) return;
    const auto cards = PileCards(rules::DECK_PIVOT);
    Object& stock = *Holder(rules::DECK_PIVOT);
    PlaceGuideFrame(stock, cards.empty() ? stock : cards.back()->Owner());
    if (Owner().ActiveInHierarchy()) StartRoutine(GuideFor(kGuideSeconds, true));
}

void CardTable::PlaceGuideFrame(Object& first, Object& last) {
    // From the top of the first view to the bottom of the last. The cards of a pile lie side
    // by side under their holder, so the last one's offset is the reach of the whole pile.
    Object& frame = *mGuideFrame;
    const Vec2 size = first.Need<LayoutRect>().Size();
    const float reach = &first == &last ? 0 : std::abs(last.LocalPosition().y);
    const float height = size.y + reach;
    auto& rect = frame.Need<LayoutRect>();
    rect.SetSizeDelta({size.x, height});
    rect.SetPivot({0.5f, size.y / 2 / height});
    Object* former = frame.Parent();
    frame.SetParent(last, false);
    frame.SetLocalPosition({0, 0, 0});
    if (former) frame.SetParent(*former, true);
    frame.SetAsLastSibling();
    frame.SetActive(true);
}

Routine CardTable::GuideFor(float seconds, bool stock) {
    // Each guide starts its own wait, so an earlier wait also ends a later frame.
    co_await Wait(seconds);
    if (stock) {
        if (mGuideFrame) mGuideFrame->SetActive(false);
    } else {
        StopGuide();
    }
}

void CardTable::StopGuide() {
    for (int id : mGuided)
        if (CardItem* card = Item(id)) card->ShowHintEffect(false);
    mGuided.clear();
    if (mGuideFrame) mGuideFrame->SetActive(false);
}

void CardTable::GuideCard(CardItem* card) {
    if (!card) return;
    card->ShowGuideEffect(true, Controller().GuideScaleTime);
    QXNotification::Push(this, Constant::Notification::EID_GUIDE_UI, Constant::Notification::GuideFingerShow);
}

void CardTable::EndGuide() {
    StopGuide();
    UnblinkAll();
}

void CardTable::clickByCard(int cardId) {
    // The hint's step and auto-collect tap for the player, and their taps pass the same
    // checks as the player's: the card they chose may have been sent flying or turned since.
    CardItem* card = Item(cardId);
    if (!card || !TapCounts(*card)) return;
    GameSettings::Instance().isSolutionMode = false;
    Controller().OnClickCard(cardId, card->PreId);
}

void CardTable::ShowDance(std::function<void()> action) {
    std::vector<CardItem*> holders;
    for (int id : rules::THRON_PIVOT_IDS) {
        // A pile's drawing order is its place among its siblings: no view has a sorting order.
        QXDebug::Log(">>>foundationStacks order  " + std::to_string(Holder(id)->SiblingIndex()), QXDebug::blackTheme);
        holders.push_back(Item(id));
    }
    // Only the dancers show: every card view goes, and the dance brings back its own, none of
    // them still flying or turning under the dance.
    for (auto& [id, handle] : mCards)
        if (handle) handle->Get<CardItem>()->StopMotion();
    SetActiveCards(false);
    auto& c = Controller();
    // Taps on cards are ignored while the dancers show; the win's hand-over clears the flag.
    c.IsShowCardDance = true;
    Dance().Show(*this, holders, [this, action = std::move(action)] {
        Dance().Hide();
        if (action) action();
    });
    c.SendDeckAndAbTestToEvent(std::string(Constant::Statistics::Win_Animation));
    if (c.GameForm) c.GameForm->ShowBtnSkip(true);
}

void CardTable::SetActiveCards(bool active) {
    for (auto& [id, handle] : mCards)
        if (handle) handle->SetActive(active);
}

void CardTable::StopDance(std::function<void()> onStopped) {
    Dance().Hide();
    if (auto* form = Controller().GameForm) form->ShowBtnSkip(false);
    After(1.0f, [onStopped = std::move(onStopped)] {
        if (onStopped) onStopped();
    });
}

// ---- Touch and drag.

bool CardTable::Playing() const {
    // Taps during the deal, after a win and while leaving the table are ignored, and so are
    // those while a wand works on the cards, which would move them under its flight.
    const auto state = Controller().GameState;
    return state == PlayState::Start && !Controller().mUsingSkill;
}

std::vector<CardItem*> CardTable::RunFrom(CardItem& card) const {
    std::vector<CardItem*> run;
    bool found = false;
    for (CardItem* other : PileCards(card.RootId)) {
        if (other == &card) found = true;
        if (found) run.push_back(other);
    }
    return run;
}

bool CardTable::CanTake(const CardItem& card) const {
    if (card.isRoot || !card.turnOpen || card.IsMoving() || card.IsDragging()) return false;
    if (!IsPile(card.RootId) || card.RootId == rules::DECK_PIVOT) return false;
    // Only the top card of the waste and of a foundation answers: the one under a card that
    // is flying there is covered already.
    if (card.RootId == rules::WASTE_HOLDER || rules::IsFoundationId(card.RootId)) return card.NextId == 0;
    // A column run: every card on it must be at rest.
    for (CardItem* other : RunFrom(const_cast<CardItem&>(card)))
        if (other->IsMoving() || !other->turnOpen) return false;
    return true;
}

bool CardTable::TapCounts(const CardItem& card) const { return CanTake(card) && !Controller().IsShowCardDance; }

void CardTable::touchAnywhere() { Controller().OnClickAnywhere(); }

void CardTable::pressByCard(CardItem& card) {
    // A covered waste card and a card in no pile take no gesture at all.
    if (card.isRoot || !IsPile(card.RootId) || (card.RootId == rules::WASTE_HOLDER && card.NextId != 0)) return;
    Controller().OnClickAnywhere();
    QuickFinishHint();
}

void CardTable::clickByCard(CardItem& card) {
    // The stock took its tap on the press.
    if (card.isRoot || card.RootId == rules::DECK_PIVOT) return;
    // Taps during the deal, after a win and while a wand plays are the controller's to refuse
    // as well; refused here they do not count the game as started.
    if (!Playing() || !TapCounts(card)) return;
    GameSettings::Instance().isSolutionMode = false;
    Controller().OnClickCard(card.Id, card.PreId);
}

void CardTable::OnStockClicked() {
    if (!Playing()) {
        Log::Debug(">>> ClickDeck can not");
        return;
    }
    if (!mDeckCanClick) {
        Log::Debug(">>> CardItemsDeck   OnPointerDown   cd");
        return;
    }
    mDeckCanClick = false;
    // The stock's action. The hint's stock step takes the same road through the controller
    // (TapStock), so nothing asks whether a tap recycled and the action answers nothing.
    QuickFinishHint();
    auto& c = Controller();
    c.OnClickAnywhere();
    if (PileCardCount(rules::DECK_PIVOT) > 0)
        c.OnClickDeck();
    else if (PileCardCount(rules::WASTE_HOLDER) > 0)
        c.OnTurnDeck();
    else
        return;
    HideDeskCards();
}

bool CardTable::startDragCard(CardItem& card) {
    if (!Playing() || !CanTake(card) || !mDragRun.empty()) return false;
    // Taking a card is the player's own move, dropped or not: it ends the solution mode, and
    // from it on every card that settles is recorded.
    GameSettings::Instance().isSolutionMode = false;
    ContinueManager::Instance().SetNewGame(false);
    // The run is kept together by ArrangeDragRun rather than nested under the card, so every
    // card stays its holder's child, as the rules and the match record read the piles; and
    // the card keeps its pointer, since a drag's events go to the card it began on.
    mDragRun = RunFrom(card);
    mDragParent = card.PreId;
    // The run in the hand is framed until it is let go.
    for (CardItem* moved : mDragRun) {
        moved->StopMotion();
        moved->Place(SlotOf(*moved));
        moved->mDragging = true;
        moved->ShowHintEffect(true);
    }
    BringToFront(card.RootId);
    return true;
}

void CardTable::dragCard(CardItem& card, Vec2 delta) {
    if (mDragRun.empty() || mDragRun.front() != &card) return;
    // Lifted at the first move: larger, over the other piles, its shadow under the run. Lifted
    // again at every move, its growth would start over each time.
    if (!card.IsLifted()) {
        card.MoveDragCard(true, static_cast<int>(mDragRun.size()) - 1);
        BringToFront(card.RootId);
    }
    card.Owner().SetWorldPosition(card.Owner().WorldPosition() + Vec3{delta.x, delta.y, 0});
    ArrangeDragRun();
}

void CardTable::ArrangeDragRun() {
    if (mDragRun.empty()) return;
    CardItem& lead = *mDragRun.front();
    const float scale = lead.Owner().LocalScale().y;
    const Vec3 at = lead.Owner().LocalPosition();
    for (std::size_t k = 1; k < mDragRun.size(); ++k) {
        CardItem& card = *mDragRun[k];
        card.Owner().SetLocalPosition(at + (card.Slot() - lead.Slot()) * scale);
        card.Owner().SetLocalScale({scale, scale, 1});
    }
}

void CardTable::endDragCard(CardItem& card) {
    if (mDragRun.empty() || mDragRun.front() != &card) return;
    // Set down where the finger left it; the flight that follows takes it to a pile.
    card.MoveDragCard(false);
    ArrangeDragRun();
    const std::vector<int> ids = getNearestCards(card);
    const int parent = mDragParent;
    const int id = card.Id;
    // The controller moves the run (its slots) or sends it home (ShowMoveHint). A drag that
    // outlived play (a win or a wand came meanwhile) flies home rather than hang in the air.
    if (Controller().GameState != PlayState::Start || Controller().mUsingSkill) {
        ShowMoveHint(id, parent, card.RootId);
        return;
    }
    Controller().OnDropCard(id, parent, ids, &card);
    // A refused drop has flown the run home already and let go of it.
    const auto run = mDragRun;
    DropDragRun();
    for (CardItem* moved : run)
        if (!moved->IsMoving()) FlyToSlot(*moved);
}

void CardTable::DropDragRun() {
    for (CardItem* card : mDragRun) {
        card->mDragging = false;
        card->ShowHintEffect(false);
        if (card != mDragRun.front()) card->Owner().SetLocalScale({1, 1, 1});
    }
    mDragRun.clear();
}

}  // namespace sol::game
