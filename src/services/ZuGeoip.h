#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"

namespace wimbly {

struct GeoipData {
    // A country's name in the languages the service answers in; the United States by default.
    struct Names {
        std::string ja = "アメリカ合衆国";
        std::string es = "Estados Unidos";
        std::string zh_CN = "美国";
        std::string en = "United States";
        std::string de = "USA";
        std::string fr = "États-Unis";
        std::string pt_BR = "Estados Unidos";
        std::string ru = "Сша";

        template <class V>
        void Visit(V& v) {
            v("ja", ja);
            v("es", es);
            v("zh_CN", zh_CN);
            v("en", en);
            v("de", de);
            v("fr", fr);
            v("pt_BR", pt_BR);
            v("ru", ru);
        }
    };
};

// The detected country, kept as "Datastores/GeoipDb.xml"; "US" until a detection succeeds.
struct GeoipDb {
    static constexpr std::string_view kModelName = "GeoipDb";

    struct CountryData {
        std::string iso_code = "US";
        std::string geoname_id = "6252001";
        GeoipData::Names names;

        template <class V>
        void Visit(V& v) {
            v("iso_code", iso_code);
            v("geoname_id", geoname_id);
            v("names", names);
        }
    };
    CountryData country;
    bool isDetectSuccess = false;

    // Takes a country reply (a JSON document whose "country" object is read) and saves the model
    // at once. A reply without a country code leaves the country as it was and counts as a
    // failure. False when the text is not JSON; the model is then neither changed nor saved.
    bool SaveToDisk(std::string_view body);

    template <class V>
    void Visit(V& v) {
        v("country", country);
        v("isDetectSuccess", isDetectSuccess);
    }
};

class IZuGeoip {
public:
    using OnCountryDetect =
        Event<bool, const std::string&, const std::string&, const GeoipData::Names&>;
    virtual ~IZuGeoip() = default;
    virtual void Init(const std::string& apiUrl, const std::string& userId,
                      const std::string& licenseKey) = 0;
    virtual void DetectCountry() = 0;
};

// Finds the player's country once, from the country service, with the account's Basic
// credentials. After one success the stored answer is used for good and nothing is sent again.
// Without an address or credentials nothing is sent and listeners hear a failure with the stored
// country. The credentials go only over verified HTTPS or to this machine, never across a
// redirect to another host, and are never logged.
class ZuGeoip : public Singleton<ZuGeoip>, public IZuGeoip {
public:
    static constexpr std::string_view kTypeName = "ZuGeoip";
    static constexpr float kRequestTimeoutSeconds = 15;

    void Init(const std::string& apiUrl, const std::string& userId,
              const std::string& licenseKey) override;
    void DetectCountry() override;
    // The model once the service has loaded it; none while the service was not started.
    const GeoipDb* StoredGeoipDb() const { return m_db; }

    IZuGeoip::OnCountryDetect OnCountryDetect;
    void _OnCountryDetect(bool isDetectSuccess, const std::string& iso_code,
                          const std::string& geoname_id, const GeoipData::Names& names);

    void _RegisterBackdoor();
    // Requests sent since start; for the developer panel and tests.
    int RequestsSent() const { return m_requestsSent; }

    // "Basic " and the Base64 of user ":" key.
    static std::string BasicAuthorization(const std::string& userId, const std::string& licenseKey);

private:
    Routine DetectCountryCoroutine();
    void Raise(bool isDetectSuccess);

    std::string m_apiUrl;
    std::string m_UserId;
    std::string m_LicenseKey;
    GeoipDb* m_db = nullptr;
    int m_requestsSent = 0;
    int m_panelListener = 0;
};

}  // namespace wimbly
