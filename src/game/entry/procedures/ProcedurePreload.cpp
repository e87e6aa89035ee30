/*
 * Starts its loads on entry and tracks them in one map of flags, which the update polls until none
 * is false. A failed atlas or screen template is logged and counted as done, while a failed table
 * or dictionary keeps its flag false and offers the player a retry. The card template is not
 * tracked; the card views need both it and the table they read. Each entry takes a new number, and
 * load callbacks carrying an older one leave the flags alone.
 */
#include "game/entry/procedures/ProcedurePreload.h"

#include "base/File.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXDebug.h"
#include "framework/util/AssetUtility.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardView.h"
#include "game/data/DataTableExtension.h"
#include "game/data/DataTables.h"
#include "game/entry/ConfirmForm.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureMain.h"
#include "rules/Ids.h"
#include "rules/commands/GamePoolManager.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"

namespace sol::game {
namespace {

void Debug(const std::string& line) { QXDebug::Log(line, QXDebug::blackTheme); }

/// Where a pooled view waits, off the screen.
constexpr float kParkedX = -2000;

/// The table whose rows the card views read when they are made.
constexpr std::string_view kCardsNeedTable = "ActivityInfo";

// InitCardItems calls the lambda with a card id, from which suit and rank are derived. Without a
// card pool or a layout library nothing is made.
void FillCardPool(const std::string& layout) {
    if (!GameEntry::CardPool || !GameEntry::Host().Layouts) return;
    try {
        rules::GamePoolManager::Instance().InitCardItems([&](int id) -> std::shared_ptr<rules::IPooledCardItem> {
            Object& view = GameEntry::Host().Layouts->Instantiate(layout, *GameEntry::CardPool);
            view.SetName("Card " + std::to_string(id));
            view.SetLocalPosition({kParkedX, 0, 0});
            DressCardView(view).initCard(id, true, rules::SuitOf(id), rules::RankOf(id), true);
            // Switched on, as the table takes it; the pool's object is off, so it waits unseen.
            view.SetActive(true);
            return std::make_shared<PooledCardView>(id, view, *GameEntry::CardPool);
        });
    } catch (const std::exception& e) {
        // The first deal makes its own views when the pool is short; the start goes on.
        Log::Warning(std::string("the card views could not all be made: ") + e.what());
    }
}

// The same string is the asset to load, the key of the load flag and the name the events are
// matched by, so all of them must be built here. The load type comes from the configuration, which
// must exist.
std::string DataTablePath(std::string_view name) {
    return AssetUtility::GetDataTableAsset(name, GameEntryBase::QXConfig->GetLoadType());
}

std::string DictionaryPath() { return AssetUtility::GetDictionaryAsset("Default", QXLoadType::Json); }

// Args is deduced from the method's signature, so naming the method also picks the event id.
// Unsubscribing builds the handler again from the same object and method, so nothing has to be
// stored.
template <class Args>
void Subscribe(bool on, ProcedurePreload* self, void (ProcedurePreload::*method)(const void*, Args&)) {
    auto& events = *GameEntryBase::Event;
    if (on)
        events.Subscribe(Args::EventId(), EventHandler::Of(self, method));
    else
        events.Unsubscribe(Args::EventId(), EventHandler::Of(self, method));
}

}  // namespace

std::string ProcedurePreload::CardTemplateAsset() {
    return Format("Assets/GameMain/{0}/Modules/Common/{1}/{2}.{3}", kCardTemplateFolder, AssetUtility::kTemplatesFolder,
                  kCardTemplate, AssetUtility::kTemplateExtension);
}

// Takes the same atlas names as OnEnter, so what is prepared is what the preload asks for. An
// atlas with no file at its resolved path is skipped without a message and left to the load in
// OnEnter.
void ProcedurePreload::PrefetchAtlases() {
    if (!GameEntryBase::Resource) return;
    for (std::string_view atlas : CFPreloadingData::PreloadingAtlas) {
        const std::string path = GameEntryBase::Resource->ResolvePath(AssetUtility::GetAtlasAsset(atlas, "Modules"));
        if (File::Exists(path)) SpriteAtlas::Prefetch(path);
    }
}

void ProcedurePreload::OnEnter(ProcedureComponent&) {
    // Only the tables and the dictionary report by event. Atlases and templates answer their
    // own callbacks, no configuration is loaded here, and an entity is built at once, its
    // failure thrown to the caller and logged there, so there is no show event to hear.
    Subscribe(true, this, &ProcedurePreload::OnTableSuccess);
    Subscribe(true, this, &ProcedurePreload::OnTableFailure);
    Subscribe(true, this, &ProcedurePreload::OnDictionarySuccess);
    Subscribe(true, this, &ProcedurePreload::OnDictionaryFailure);
    m_LoadedFlag.clear();
    mCardLayout.clear();
    // Must precede the loads below: they capture this number, and LoadCardTemplate copies mEntry
    // itself.
    int entry = ++mEntry;
    FireStartUp(UpdateResourceEventType::LoadResource);

    Debug("PreLoadResourcesStar");
    LoadCardTemplate();
    for (std::string_view atlas : CFPreloadingData::PreloadingAtlas) {
        std::string key = "Atlas." + std::string(atlas);
        std::string path = AssetUtility::GetAtlasAsset(atlas, "Modules");
        // Set before the load is started: a callback that answers at once would otherwise have its
        // true overwritten, and OnUpdate would wait for ever.
        m_LoadedFlag[key] = false;
        GameEntryBase::Resource->LoadAsset<SpriteAtlas>(
            path,
            [this, key, entry](std::shared_ptr<SpriteAtlas> loaded) {
                // A late answer from an earlier entry still adds its atlas to the library; only
                // the flag belongs to the entry.
                if (GameEntryBase::Atlases && loaded) GameEntryBase::Atlases->Add(loaded);
                if (entry == mEntry) m_LoadedFlag[key] = true;
            },
            [this, key, path, entry](const std::string& error) {
                Log::Error(Format("Can not load atlas '{0}' from '{1}' with error message '{2}'.", path, path, error));
                if (entry == mEntry) m_LoadedFlag[key] = true;
            });
    }
    for (std::string_view table : CFDataTableNameList::DataTableNames)
        LoadTable(table);
    // The module is part of the asset path, so it is paired with the form's name. The flag's key
    // is the bare form name, while atlases use an "Atlas." prefix and tables and the dictionary
    // their asset path, which keeps the keys apart in the one map.
    const std::pair<std::string_view, std::string_view> forms[] = {{"GameSolitaireForm", "Game"},
                                                                   {"PhotoShopForm", "Photo"}};
    for (auto [form, module] : forms) {
        std::string key(form);
        std::string path = AssetUtility::GetUIFormAsset(form, module, "Modules");
        m_LoadedFlag[key] = false;
        // A template that is missing counts as done: the form opening loads it again when
        // it is first needed.
        GameEntry::LoadTemplate(
            path,
            [this, key, entry](const std::string&) {
                if (entry == mEntry) m_LoadedFlag[key] = true;
            },
            [this, key, path, entry](const std::string& error) {
                Log::Error(Format("Can not load UI form '{0}' with error message '{1}'.", path, error));
                if (entry == mEntry) m_LoadedFlag[key] = true;
            });
    }
    // None is listed today; an entity named there has its template read ahead, untracked.
    for (std::string_view entity : CFPreloadingData::PreloadingEntitys)
        GameEntry::LoadTemplate(
            AssetUtility::GetEntityAsset(entity, false), nullptr, [entity](const std::string& error) {
                Log::Error(Format("Can not load entity '{0}' with error message '{1}'.", entity, error));
            });
    LoadDictionary();
    Debug("PreLoadResourcesEnd");
    GameEntryBase::Setting->Save();
}

// Sets no flag, so OnUpdate can go on to the main procedure while the template is still loading.
// The number changes on a new entry, not on leaving, so a template that arrives after the switch
// still fills the pool.
void ProcedurePreload::LoadCardTemplate() {
    int entry = mEntry;
    GameEntry::LoadTemplate(
        CardTemplateAsset(),
        [this, entry](const std::string& layout) {
            if (entry != mEntry) return;
            mCardLayout = layout;
            // While the table is pending the layout is only kept; OnTableSuccess then finds
            // mCardLayout filled and makes the views. With the table already loaded they are made
            // here.
            auto it = m_LoadedFlag.find(DataTablePath(kCardsNeedTable));
            if (it == m_LoadedFlag.end() || it->second) FillCardPool(layout);
        },
        [](const std::string& error) {
            // The deal then copies the table's own card, so the start goes on; it is logged
            // all the same, since a shipped game always has the template.
            Log::Error("Can not load the card template '" + CardTemplateAsset() + "': " + error);
        });
}

// Also serves as the retry after a failure. Passing this as user data lets the event handlers tell
// this load from those started elsewhere.
void ProcedurePreload::LoadTable(std::string_view name) {
    std::string path = DataTablePath(name);
    m_LoadedFlag[path] = false;
    DataTableExtension::LoadDataTable(*GameEntryBase::DataTable, name, path, this);
}

void ProcedurePreload::LoadDictionary() {
    std::string path = DictionaryPath();
    m_LoadedFlag[path] = false;
    Debug(path);
    GameEntryBase::Localization->ReadData(path, this);
}

// A single false flag holds the start until a later update. The map is not empty here, because
// OnEnter always adds the dictionary.
void ProcedurePreload::OnUpdate(ProcedureComponent& owner, float, float) {
    for (auto& [key, done] : m_LoadedFlag)
        if (!done) return;
    Debug("资源加载完成");
    Debug("进入非热更流程");
    owner.ChangeState<ProcedureMain>();
    FireStartUp(UpdateResourceEventType::LoadResourceFinish);
}

// Has to undo the four subscriptions of OnEnter one for one; one left behind would still call into
// this object and be added again on the next entry.
void ProcedurePreload::OnLeave(ProcedureComponent&, bool) {
    Subscribe(false, this, &ProcedurePreload::OnTableSuccess);
    Subscribe(false, this, &ProcedurePreload::OnTableFailure);
    Subscribe(false, this, &ProcedurePreload::OnDictionarySuccess);
    Subscribe(false, this, &ProcedurePreload::OnDictionaryFailure);
    // A page prepared at start that no load took (an update moved its atlas) is let go.
    PictureLoader::Shared().Forget();
}

// The failed item's flag is still false, so OnUpdate keeps waiting while the dialog is open. The
// callback ignores its argument, so either answer retries, but a click that belongs to an earlier
// entry does nothing.
void ProcedurePreload::RetryAfterFailure(std::function<void()> retry) {
    // Without this item the start cannot finish: the player may try again.
    ConfirmForm* dialog = ConfirmForm::Make();
    if (!dialog) return;
    auto& texts = *GameEntryBase::Localization;
    dialog->SetText(texts.GetString("CheckVersion.LoadFailedKey"), texts.GetString("CheckVersion.TryagainKey"),
                    "Cancel", texts.GetString("CheckVersion.UpdatefailedKey"));
    dialog->SetDelayOnClick(true, 1);
    int entry = mEntry;
    dialog->InitForm(false, [this, entry, retry = std::move(retry)](bool) {
        if (entry == mEntry) retry();
    });
}

// Events with other user data, or with a path that has no flag, are ignored. The last line covers
// the case where the card template came before the table.
void ProcedurePreload::OnTableSuccess(const void*, LoadDataTableSuccessEventArgs& args) {
    if (args.UserData != this) return;
    auto it = m_LoadedFlag.find(args.DataTableAssetName);
    if (it == m_LoadedFlag.end()) return;
    it->second = true;
    Debug("Load data table '" + args.DataTableAssetName + "' OK.");
    if (args.DataTableAssetName == DataTablePath(kCardsNeedTable) && !mCardLayout.empty()) FillCardPool(mCardLayout);
}

// The retry needs the table's name, which is found by building the path of each listed table and
// comparing. A path that matches none is logged and gets no dialog.
void ProcedurePreload::OnTableFailure(const void*, LoadDataTableFailureEventArgs& args) {
    if (args.UserData != this) return;
    Log::Error(Format("Can not load data table '{0}' from '{1}' with error message '{2}'.", args.DataTableAssetName,
                      args.DataTableAssetName, args.ErrorMessage));
    std::string path = args.DataTableAssetName;
    for (std::string_view name : CFDataTableNameList::DataTableNames)
        if (DataTablePath(name) == path) RetryAfterFailure([this, name] { LoadTable(name); });
}

void ProcedurePreload::OnDictionarySuccess(const void*, LoadDictionarySuccessEventArgs& args) {
    if (args.UserData != this) return;
    auto it = m_LoadedFlag.find(args.DictionaryAssetName);
    if (it == m_LoadedFlag.end()) return;
    it->second = true;
    Debug("Load dictionary '" + args.DictionaryAssetName + "' OK.");
}

void ProcedurePreload::OnDictionaryFailure(const void*, LoadDictionaryFailureEventArgs& args) {
    if (args.UserData != this) return;
    Log::Error(Format("Can not load dictionary '{0}' from '{1}' with error message '{2}'.", args.DictionaryAssetName,
                      args.DictionaryAssetName, args.ErrorMessage));
    RetryAfterFailure([this] { LoadDictionary(); });
}

}  // namespace sol::game
