#pragma once

#include <cstdint>

namespace wimbly {

class ZuDatastore;
class ZuRemote;
class ZuStats;
class ZuNativeHelper;
class ZuBackdoor;
class ZuGoogleAnalytics;
class ZuCrossSell;
class ZuRateUs;
class ZuIap;
class ZuUpgrade;
class ZuGeoip;
class ZuGoogleStorage;
class ZuYozio;
class ZuAnalyticsServer;
class ZuAnalyticServerRez;
class ZuPromotion;
class ZuEngine;
class ZuEngineRez;

// The framework's services, one field each. Fill() makes them in this order, which is the order
// in which they come into being; each field is the same object as Singleton<T>::Instance().
struct Zu {
    static inline ZuDatastore* Datastore = nullptr;
    static inline ZuRemote* Remote = nullptr;
    static inline ZuStats* Stats = nullptr;
    static inline ZuNativeHelper* NativeHelper = nullptr;
    static inline ZuBackdoor* Backdoor = nullptr;
    static inline ZuGoogleAnalytics* GoogleAnalytics = nullptr;
    static inline ZuCrossSell* CrossSell = nullptr;
    static inline ZuRateUs* RateUs = nullptr;
    static inline ZuIap* Iap = nullptr;
    static inline ZuUpgrade* Upgrade = nullptr;
    static inline ZuGeoip* Geoip = nullptr;
    static inline ZuGoogleStorage* GoogleStorage = nullptr;
    static inline ZuYozio* Yozio = nullptr;
    static inline ZuAnalyticsServer* Analytics = nullptr;
    static inline ZuAnalyticServerRez* AnalyticsRez = nullptr;
    static inline ZuPromotion* Promotion = nullptr;
    static inline ZuEngine* Engine = nullptr;
    static inline ZuEngineRez* EngineRez = nullptr;

    // Makes the services of the current world, once per world; every use of the hub in a world
    // comes after it. The root component calls it first.
    static void Fill();
    // Empties every field: the world that filled them is ending.
    static void Clear();

private:
    static inline uint64_t filledFor = 0;
};

}  // namespace wimbly
