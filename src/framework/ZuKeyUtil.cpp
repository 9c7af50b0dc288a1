/*
 * Copies the screen's orientation and the settings file's values into ZuKey's static fields, and
 * renders those fields as text for the log. The settings are empty until Init has run, so it has
 * to come before anything reads them. The dump passes addresses through Redact and then Format, so
 * one that was not given reads as "NOT_YET_SET" instead of blank. The missing-component scan is
 * separate: it walks the scene recursively and keeps its tallies in static counters.
 */
#include "framework/ZuKeyUtil.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "base/Math.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "framework/ZuEngine.h"
#include "framework/ZuKey.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

void ZuKeyUtil::Init() {
    // The comparison is strict, so a square screen counts as landscape.
    ZuKey::isPortrait = kScreenSize.x < kScreenSize.y;
    if (App* app = App::CurrentOrNull()) ApplySettings(app->GetSettings());
}

void ZuKeyUtil::ApplySettings(const Settings& settings) {
    int given = 0;
    // Each setting is assigned whether or not it was given, so applying other settings later
    // leaves no value behind from the earlier ones.
    for (const ZuKey::Setting& setting : ZuKey::Settings()) {
        *setting.value = settings.Get(setting.name);
        if (!setting.value->empty()) ++given;
    }
    // Only the count: a value may be a credential.
    log::Info("[ZuKeyUtil] :: {} of {} settings given", given, ZuKey::Settings().size());
}

std::string ZuKeyUtil::Format(std::string_view s) {
    return s.empty() ? std::string("NOT_YET_SET") : std::string(s);
}

std::string ZuKeyUtil::Format(int i) {
    return Format(std::to_string(i));
}

std::string ZuKeyUtil::Redact(std::string_view address) {
    std::string_view rest = address;
    std::string scheme;
    if (auto colon = rest.find("://"); colon != std::string_view::npos) {
        scheme = std::string(rest.substr(0, colon + 3));
        rest.remove_prefix(colon + 3);
    }
    // The query goes before the host is examined, so that a '/' or '@' inside it is not taken for
    // part of the host. "u:p@h/x?q=a@b" becomes "u:p@h/x" here and "h/x" below.
    rest = rest.substr(0, rest.find_first_of("?#"));
    const size_t hostEnd = rest.find('/');
    // Only the part before the first '/' is searched, so an '@' in the path stays.
    if (auto at = rest.substr(0, hostEnd).rfind('@'); at != std::string_view::npos)
        rest.remove_prefix(at + 1);
    return scheme + std::string(rest);
}

std::string ZuKeyUtil::PrintZuConstant() {
    std::string out;
    auto entry = [&](std::string_view label, const std::string& value) {
        // FixSpacing is the minimum label width; at 0 nothing is padded and a line reads "Sku=[
        // wimble ]".
        out += fmt::format("{:<{}}[ {} ]\n", label, FixSpacing, value);
    };
    out += "[ Game Info ]\n";
    entry("Sku=", Format(ZuKey::Sku));
    entry("BundleId=", Format(ZuKey::BundleId));
    entry("AndroidPackageName=", Format(ZuKey::AndroidPackageName));
    entry("AppleAppId=", Format(ZuKey::IOSAppId));
    entry("AppDisplayName=", Format(ZuKey::AppShortNameOnDevice));
    entry("AppstoreAppName=", Format(ZuKey::AppStoreTitle));
    entry("AppVersion=", Format(ZuKey::AppVersion));
    entry("BuildNumber=", Format(ZuKey::BuildNumber));
    entry("DeepLinkScheme=", Format(ZuKey::DeepLinkScheme));
    out += "\n[ App Info ]\n";
    entry("Technology Package=", Format(ZuEngine::EngineVersionString));
    entry("ZuServerApiPath=", Format(Redact(ZuKey::ZuServerApiPath)));
    out += "\n[ Useful Links ]\n";
    entry("ItunesLinkForWeb=", Format(Redact(ZuKey::ItunesLinkForWeb)));
    entry("ItunesLinkForIOSDevice=", Format(Redact(ZuKey::ItunesLinkForIOSDevice)));
    entry("GooglePlayLinkForWeb=", Format(Redact(ZuKey::GooglePlayLinkForWeb)));
    // The store's own link carries its package in the query, and is no setting.
    entry("GooglePlayLinkForAndroidDevice=", Format(ZuKey::GooglePlayLinkForAndroidDevice));
    out += "\n";
    return out;
}

void ZuKeyUtil::_PrintZuConstant() {
    log::Info(PrintZuConstant());
    if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
        backdoor->SetStatus("Print ZuConstant [ DONE ]");
}

void ZuKeyUtil::FindMissingScriptInAllGameObjects() {
    // The counters outlive the call, so once a scan has counted an object, later calls return
    // here.
    if (go_count != 0) return;
    World* world = World::CurrentOrNull();
    if (!world) return;
    go_count = components_count = missing_count = 0;
    for (const auto& child : world->Root().Children()) FindInGO(*child);
    if (missing_count > 0)
        log::Warning(
            "[Missing Script Detector] [ {2} ] Missing Scripts found :(    let's ensure code "
            "maintainability! Please fix!\nSearched {0} GameObjects, {1} components, Found [ {2} ] "
            "missing!\n\n",
            go_count, components_count, missing_count);
}

void ZuKeyUtil::FindInGO(Object& g) {
    ++go_count;
    const auto& components = g.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        ++components_count;
        if (!components[i]) {
            ++missing_count;
            log::Error("{} has a MISSING SCRIPT attached in position: {}", g.Path(), i);
        }
    }
    for (const auto& child : g.Children()) {
        gameObjectsScannedString += child->Name() + ",";
        FindInGO(*child);
    }
}

}  // namespace wimbly
