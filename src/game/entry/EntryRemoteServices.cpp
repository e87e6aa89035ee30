// The remote-configuration part of the controller's services, apart from the profile's
// headers, whose activity record shares its name with the remote one.
#include "game/entry/EntryMatchServices.h"
#include "game/remote/RemoteManager.h"

namespace sol::game {

int EntryMatchServices::AbDeckAbValue(bool log) { return RemoteManager::Instance().AbDeckAbValue(log); }
int EntryMatchServices::AbHintValue(bool log) { return RemoteManager::Instance().AbHintValue(log); }
void EntryMatchServices::ShowBanner() { RemoteManager::Instance().ShowBanner(); }

}  // namespace sol::game
