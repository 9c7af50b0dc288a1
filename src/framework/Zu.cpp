/*
 * Gathers the framework's services into one set of shared pointers, so callers need not search for
 * them. Fill takes each from its Singleton, which finds or creates it, and Clear forgets them all;
 * filledFor ties the set to one world.
 */
#include "framework/Zu.h"

#include "framework/ZuDatastore.h"
#include "framework/ZuEngine.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "framework/ZuStats.h"
#include "services/ZuAnalyticServerRez.h"
#include "services/ZuAnalyticsServer.h"
#include "services/ZuBackdoor.h"
#include "services/ZuCrossSell.h"
#include "services/ZuGeoip.h"
#include "services/ZuGoogleAnalytics.h"
#include "services/ZuGoogleStorage.h"
#include "services/ZuIap.h"
#include "services/ZuPromotion.h"
#include "services/ZuRateUs.h"
#include "services/ZuUpgrade.h"
#include "services/ZuYozio.h"

namespace wimbly {

void Zu::Fill() {
    World* world = World::CurrentOrNull();
    // Repeated calls in the same world cost nothing, and a world with another id refills every
    // pointer.
    if (!world || filledFor == world->Id()) return;
    // Marked before the lookups, so a service that calls Fill while being created returns at once
    // instead of recursing.
    filledFor = world->Id();
    // Null if this service was already destroyed in this world; it then stays null, as Fill will
    // not ask again.
    Datastore = Singleton<ZuDatastore>::Instance();
    Remote = Singleton<ZuRemote>::Instance();
    Stats = Singleton<ZuStats>::Instance();
    NativeHelper = Singleton<ZuNativeHelper>::Instance();
    Backdoor = Singleton<ZuBackdoor>::Instance();
    GoogleAnalytics = Singleton<ZuGoogleAnalytics>::Instance();
    CrossSell = Singleton<ZuCrossSell>::Instance();
    RateUs = Singleton<ZuRateUs>::Instance();
    Iap = Singleton<ZuIap>::Instance();
    Upgrade = Singleton<ZuUpgrade>::Instance();
    Geoip = Singleton<ZuGeoip>::Instance();
    GoogleStorage = Singleton<ZuGoogleStorage>::Instance();
    Yozio = Singleton<ZuYozio>::Instance();
    Analytics = Singleton<ZuAnalyticsServer>::Instance();
    AnalyticsRez = Singleton<ZuAnalyticServerRez>::Instance();
    Promotion = Singleton<ZuPromotion>::Instance();
    Engine = Singleton<ZuEngine>::Instance();
    EngineRez = Singleton<ZuEngineRez>::Instance();
}

void Zu::Clear() {
    // Zero makes the next Fill look everything up again. The services themselves are not destroyed
    // here.
    filledFor = 0;
    Datastore = nullptr;
    Remote = nullptr;
    Stats = nullptr;
    NativeHelper = nullptr;
    Backdoor = nullptr;
    GoogleAnalytics = nullptr;
    CrossSell = nullptr;
    RateUs = nullptr;
    Iap = nullptr;
    Upgrade = nullptr;
    Geoip = nullptr;
    GoogleStorage = nullptr;
    Yozio = nullptr;
    Analytics = nullptr;
    AnalyticsRez = nullptr;
    Promotion = nullptr;
    Engine = nullptr;
    EngineRez = nullptr;
}

}  // namespace wimbly
