#include "services/ZuGeoip.h"

#include <exception>

#include "base/Log.h"
#include "engine/data/Json.h"
#include "framework/ZuDatastore.h"
#include "services/ServiceNet.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string DescribeCountry(const GeoipDb::CountryData& country) {
    const GeoipData::Names& n = country.names;
    return fmt::format(
        "\n ==  iso_code {}\n ==  geoname_id {}\n ==  names.ja {}\n ==  names.es {}\n ==  "
        "names.zh_CN {}\n ==  names.en {}\n ==  names.de {}\n ==  names.fr {}\n ==  names.pt_BR "
        "{}\n ==  names.ru {}",
        country.iso_code, country.geoname_id, n.ja, n.es, n.zh_CN, n.en, n.de, n.fr, n.pt_BR, n.ru);
}

}  // namespace

bool GeoipDb::SaveToDisk(std::string_view body) {
    std::optional<CountryData> read;
    std::string error;
    const bool parsed = data::ParseJsonObject(
        body,
        [&](data::JsonValue root) {
            const data::JsonValue country = root.Member("country");
            const auto iso = country.Member("iso_code").ScalarText();
            if (!country.IsObject() || !iso || iso->empty()) return;
            CountryData next;
            next.iso_code = *iso;
            next.geoname_id = country.Member("geoname_id").ScalarText().value_or("");
            const data::JsonValue names = country.Member("names");
            // A language the reply leaves out is left without a value.
            auto name = [&](const char* key) {
                return names.Member(key).ScalarText().value_or("");
            };
            next.names.ja = name("ja");
            next.names.es = name("es");
            next.names.zh_CN = name("zh-CN");
            next.names.en = name("en");
            next.names.de = name("de");
            next.names.fr = name("fr");
            next.names.pt_BR = name("pt-BR");
            next.names.ru = name("ru");
            read = std::move(next);
        },
        &error);
    if (!parsed) {
        log::Warning("Exception caught: {}", error);
        return false;
    }
    if (read) {
        country = std::move(*read);
        isDetectSuccess = true;
    } else {
        isDetectSuccess = false;
    }
    if (auto* store = Singleton<ZuDatastore>::Instance()) store->SaveModelToDisk<GeoipDb>();
    return true;
}

std::string ZuGeoip::BasicAuthorization(const std::string& userId, const std::string& licenseKey) {
    return "Basic " + servicenet::Base64(userId + ":" + licenseKey);
}

void ZuGeoip::Init(const std::string& apiUrl, const std::string& userId,
                   const std::string& licenseKey) {
    m_apiUrl = apiUrl;
    m_UserId = userId;
    m_LicenseKey = licenseKey;
    if (auto* store = Singleton<ZuDatastore>::Instance()) m_db = &store->GetModel<GeoipDb>();
}

void ZuGeoip::DetectCountry() {
    if (!m_db) {
        log::Warning("[ZuGeoip] :: DetectCountry before Init");
        return;
    }
    if (!m_db->isDetectSuccess) {
        StartRoutine(&ZuGeoip::DetectCountryCoroutine);
        return;
    }
    Raise(true);
}

void ZuGeoip::Raise(bool isDetectSuccess) {
    if (OnCountryDetect.Empty() || !m_db) return;
    // Listeners get a copy: one of them may start another detection that changes the model.
    const GeoipDb::CountryData country = m_db->country;
    OnCountryDetect.Raise(isDetectSuccess, country.iso_code, country.geoname_id, country.names);
}

void ZuGeoip::_OnCountryDetect(bool isDetectSuccess, const std::string& iso_code,
                               const std::string& geoname_id, const GeoipData::Names& names) {
    if (!OnCountryDetect.Empty())
        OnCountryDetect.Raise(isDetectSuccess, iso_code, geoname_id, names);
}

Routine ZuGeoip::DetectCountryCoroutine() {
    // Nothing leaves the device until the build is given an address and an account.
    if (m_apiUrl.empty() || m_UserId.empty() || m_LicenseKey.empty()) {
        log::Warning("[ZuGeoip] :: DetectCountry - www.error = \n\nnot configured\n");
        Raise(false);
        co_return;
    }
    HttpRequest request;
    request.url = m_apiUrl;
    request.headers.emplace_back("Authorization", BasicAuthorization(m_UserId, m_LicenseKey));
    request.timeoutSeconds = kRequestTimeoutSeconds;
    ++m_requestsSent;
    std::shared_ptr<const HttpTransfer> transfer = servicenet::Send(GetWorld(), std::move(request));
    auto arrived = [transfer] { return transfer->isDone; };
    co_await Until(arrived);
    if (!m_db) co_return;
    const HttpReply& reply = transfer->reply;
    if (reply.Ok()) {
        try {
            m_db->SaveToDisk(reply.body);
        } catch (const std::exception& error) {
            log::Warning("Exception caught: {}", error.what());
        }
        Raise(m_db->isDetectSuccess);
    } else {
        log::Warning("[ZuGeoip] :: DetectCountry - www.error = \n\n{}\n", reply.error);
        Raise(false);
    }
}

void ZuGeoip::_RegisterBackdoor() {
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuGeoip ]");
    backdoor->AddButton("Print GeoipDb", [this, backdoor] {
        backdoor->SetStatus("Print GeoipDb");
        if (!m_db) return;
        log::Info("[ZuGeoip] :: Print GeoipDb \n\n ==  isDetectSuccess {}{}\n\n",
                  TrueFalse(m_db->isDetectSuccess), DescribeCountry(m_db->country));
    });
    backdoor->AddButton("Detect Country", [this, backdoor] {
        if (m_panelListener) OnCountryDetect.Unsubscribe(m_panelListener);
        m_panelListener = OnCountryDetect.Subscribe(
            [backdoor](bool isDetectSuccess, const std::string& iso_code,
                       const std::string& geoname_id, const GeoipData::Names& names) {
                backdoor->SetStatus(isDetectSuccess ? "Detect Done: [ " + iso_code + " ]"
                                                    : std::string("Detect Failed"));
                log::Info(
                    "[ZuGeoip] :: DetectCountry isDetectSuccess {}\n\n ==  iso_code {}\n ==  "
                    "geoname_id {}\n ==  names.en {}\n\n",
                    TrueFalse(isDetectSuccess), iso_code, geoname_id, names.en);
            });
        backdoor->SetStatus("Detect ...");
        DetectCountry();
    });
}

}  // namespace wimbly
