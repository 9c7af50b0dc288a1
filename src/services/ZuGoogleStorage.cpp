/*
 * Gets an access token with a signed assertion and uses it to post files to a storage bucket, one
 * at a time. PostFileToServer checks its arguments and starts PostFile, which waits for
 * AskGoogleCloudToken if the token has run out, then reads the file and sends it. MakeAssertion
 * builds the signed text from the key in the settings, through ReadKey and Sign. The routines
 * share accessToken and expireTime, so a token fetched from the developer panel also serves later
 * uploads. A token request returns no result; its callers look at IsTokenExpire afterwards.
 */
#include "services/ZuGoogleStorage.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/App.h"
#include "engine/BusyFlag.h"
#include "framework/ZuKey.h"
#include "platform/net/HttpForms.h"
#include "services/ServiceNet.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The text between <name> and </name>; empty when either is missing.
std::string Element(std::string_view xml, std::string_view name) {
    // The brackets are part of the search, so "D" does not match "<DP>". For "<D>ab</D>" the
    // opening tag is 3 long and the closing tag is found at 5, so 5 - 0 - 3 = 2 characters are
    // returned.
    const std::string open = "<" + std::string(name) + ">", close = "</" + std::string(name) + ">";
    const size_t start = xml.find(open);
    if (start == std::string_view::npos) return {};
    const size_t end = xml.find(close, start + open.size());
    if (end == std::string_view::npos) return {};
    return std::string(xml.substr(start + open.size(), end - start - open.size()));
}

bool Base64Decode(const std::string& text, std::string& bytes) {
    // Line breaks and indents inside an XML element are dropped first, since the length check
    // below counts in groups of four. The cast matters because isspace is undefined for negative
    // char values.
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) clean += c;
    if (clean.empty() || clean.size() % 4 != 0) return false;
    bytes.assign(clean.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), int(clean.size()));
    if (length < 0) return false;
    // EVP_DecodeBlock counts the padding as decoded zero bytes, so these are cut off here. "TWE="
    // decodes to 3 bytes with one '=', which leaves the 2 bytes "Ma". A Base64 group has at most
    // two padding characters, hence the limit.
    size_t padding = 0;
    for (size_t i = clean.size(); i > 0 && clean[i - 1] == '='; --i) ++padding;
    bytes.resize(size_t(length) - std::min<size_t>(padding, 2));
    return true;
}

// Lets a unique_ptr own the OpenSSL key, so MakeAssertion frees it on each of its return paths.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

// An RSA private key from the XML key-value form; none when any part is missing or bad.
Key ReadKey(const std::string& xml) {
    // Pairs each XML element with the OpenSSL parameter it fills. All eight are required: the loop
    // stops at the first one that is missing or does not decode.
    static constexpr std::pair<const char*, const char*> kParts[] = {
        {"Modulus", OSSL_PKEY_PARAM_RSA_N},    {"Exponent", OSSL_PKEY_PARAM_RSA_E},
        {"D", OSSL_PKEY_PARAM_RSA_D},          {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
        {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
        {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2}, {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
    };
    OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
    // The builder keeps only pointers to pushed numbers until OSSL_PARAM_BLD_to_param copies their
    // values, so they are collected here and freed after that step.
    std::vector<BIGNUM*> numbers;
    bool good = build != nullptr;
    for (const auto& [element, param] : kParts) {
        std::string bytes;
        if (!good || !Base64Decode(Element(xml, element), bytes)) {
            good = false;
            break;
        }
        BIGNUM* number = BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   int(bytes.size()), nullptr);
        // The number now has its own copy, so the decoded key bytes are wiped before the string
        // gives its memory back.
        OPENSSL_cleanse(bytes.data(), bytes.size());
        if (!number) {
            good = false;
            break;
        }
        // Stored before the push is checked, so that a number whose push fails is still freed
        // below.
        numbers.push_back(number);
        good = OSSL_PARAM_BLD_push_BN(build, param, number) == 1;
    }
    EVP_PKEY* key = nullptr;
    if (good) {
        OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(build);
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
        if (!params || !context || EVP_PKEY_fromdata_init(context) != 1 ||
            EVP_PKEY_fromdata(context, &key, EVP_PKEY_KEYPAIR, params) != 1)
            key = nullptr;
        // These calls accept null, so the same cleanup serves a success and a failure at any step
        // above.
        EVP_PKEY_CTX_free(context);
        OSSL_PARAM_free(params);
    }
    // Wipes the private numbers as well as freeing them. The finished key does not depend on them.
    for (BIGNUM* number : numbers) BN_clear_free(number);
    OSSL_PARAM_BLD_free(build);
    return Key(key);
}

// RSA PKCS#1 v1.5 over SHA-256; empty on any failure.
std::string Sign(EVP_PKEY* key, std::string_view data) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::string signature;
    size_t length = 0;
    // EVP_DigestSign runs twice: with a null buffer it only reports the room needed, then it
    // writes the signature and sets the real length. A 2048-bit key gives 256 bytes.
    if (context && EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
        EVP_DigestSign(context, nullptr, &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1) {
        signature.assign(length, '\0');
        if (EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                           reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1)
            signature.resize(length);
        else
            signature.clear();
    }
    EVP_MD_CTX_free(context);
    return signature;
}

// "host[:port]" of an address.
std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const size_t end = url.find_first_of("/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::string ZuGoogleStorage::Base64(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the zero that
    // EVP_EncodeBlock writes at the end. Four bytes need 4 * 2 + 1 = 9; the call returns 8 and the
    // resize drops the zero.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.resize(size_t(std::max(length, 0)));
    return text;
}

long long ZuGoogleStorage::GetUnixTime(double utcSeconds) {
    // Rounds down rather than toward zero, which differs only before 1970: -0.5 becomes -1.
    return static_cast<long long>(std::floor(utcSeconds));
}

float ZuGoogleStorage::Now() const {
    // Token expiry is set and compared in game time; only the assertion uses the device's UTC
    // clock.
    return float(GetWorld().GameTime());
}

void ZuGoogleStorage::Init() {
    accessToken.reset();
    expireTime = 0;
}

bool ZuGoogleStorage::IsTokenExpire() const {
    // The moment of expiry itself counts as expired, so a token stored with a lifetime of 0 is
    // never used. False also guarantees that accessToken holds a value, which PostFile relies on.
    return !accessToken || accessToken->empty() || Now() >= expireTime;
}

std::string ZuGoogleStorage::MakeAssertion(double utcSeconds) const {
    // An account set on the object takes precedence over the one in the settings.
    const std::string account =
        serverAccount.empty() ? ZuKey::ZuGoogleStorageServerAccount : serverAccount;
    Key key = ReadKey(ZuKey::ZuGoogleStoragePrivateKey);
    if (!key || account.empty() || ZuKey::ZuGoogleStorageTokenUrl.empty()) return {};
    // Issued ten minutes back, so a device clock up to ten minutes fast does not put the issue
    // time in the future. At 10000 seconds iat is 9400 and exp is 12400, a span of 50 minutes,
    // which stays below the hour Google allows.
    const long long iat = GetUnixTime(utcSeconds - 10 * 60);
    const long long exp = GetUnixTime(utcSeconds + 40 * 60);
    const std::string header = Base64(R"({"alg":"RS256","typ":"JWT"})");
    const nlohmann::ordered_json claims = {{"iss", account},
                                           {"scope", ZuKey::ZuGoogleStorageScope},
                                           {"aud", ZuKey::ZuGoogleStorageTokenUrl},
                                           {"exp", exp},
                                           {"iat", iat}};
    // The very string that is signed is also returned in front of the signature; changing it in
    // between would make the signature fail.
    const std::string signedPart = header + "." + Base64(claims.dump());
    const std::string signature = Sign(key.get(), signedPart);
    if (signature.empty()) return {};
    return signedPart + "." + Base64(signature);
}

// Changes the token only once a successful reply is in. A missing assertion or a failed request
// leaves token and expiry as they were, while a successful reply that is no JSON object clears
// both.
Routine ZuGoogleStorage::AskGoogleCloudToken() {
    if (LogEnabled) log::Info("[ZuGoogleStorage].AskGoogleCloudToken: called");
    const std::string assertion = MakeAssertion(GetWorld().GetPlatform().device.UtcSeconds());
    if (assertion.empty()) {
        // A missing or damaged key, or no account or endpoint: nothing to ask with.
        log::Warning("[ZuGoogleStorage].AskGoogleCloudToken: no usable account or key");
        co_return;
    }
    HttpRequest request;
    request.url = ZuKey::ZuGoogleStorageTokenUrl;
    // The assertion can contain '+' and '=', which mean a space and a separator in a form body, so
    // it must be encoded.
    request.body = FormEncode(
        {{"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"}, {"assertion", assertion}});
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.sensitiveHeaders = {"Authorization"};
    request.timeoutSeconds = kRequestTimeoutSeconds;
    std::shared_ptr<const HttpTransfer> transfer = servicenet::NetworkOf(GetWorld()).Send(request);
    auto arrived = [transfer] { return transfer->isDone; };
    co_await Until(arrived);
    // A reference into the transfer, which the shared pointer in this routine keeps alive.
    const HttpReply& reply = transfer->reply;
    if (!reply.Ok()) {
        if (LogEnabled)
            log::Info("[ZuGoogleStorage].AskGoogleCloudToken: error = {}, text = {}", reply.error,
                      reply.body.substr(0, 200));
        co_return;
    }
    // With exceptions turned off, bad text gives a discarded value, which the is_object test
    // rejects too.
    const auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (!json.is_object()) {
        log::Warning("[ZuGoogleStorage].AskGoogleCloudToken: the reply is no JSON object");
        accessToken.reset();
        expireTime = 0;
        co_return;
    }
    const auto token = json.find("access_token");
    if (token != json.end() && token->is_string())
        accessToken = token->get<std::string>();
    else
        accessToken.reset();
    // A lifetime that is missing or no whole JSON number, such as the string "3600", counts as 0
    // and makes the token expired at once. The clamp keeps it between 0 and 365 days: 3600
    // received at game time 100 gives 3700, and -5 gives 100.
    const auto expires = json.find("expires_in");
    const long long seconds =
        expires != json.end() && expires->is_number_integer() ? expires->get<long long>() : 0;
    expireTime = Now() + float(std::clamp<long long>(seconds, 0, 365LL * 24 * 3600));
    if (LogEnabled)
        log::Info("[ZuGoogleStorage].AskGoogleCloudToken: token arrived, expireTime = {}",
                  expireTime);
}

void ZuGoogleStorage::PostFileToServer(const std::string& filePath, const std::string& contentType,
                                       const std::string& URLEncodedFilePath,
                                       const std::string& bucketName, bool isPublic,
                                       OnSuccessDelegate onSuccessDelegate) {
    if (LogEnabled) log::Info("[ZuGoogleStorage].PostFileToServer: called");
    if (filePath.empty() || contentType.empty() || URLEncodedFilePath.empty() ||
        bucketName.empty()) {
        log::Error("[ZuGoogleStorage].PostFile: post failed, paramaters is null or empty");
        if (onSuccessDelegate) onSuccessDelegate(false);
        return;
    }
    if (isPosting) {
        log::Error("[ZuGoogleStorage].PostFile: post failed, another file is posting.");
        if (onSuccessDelegate) onSuccessDelegate(false);
        return;
    }
    StartRoutine(&ZuGoogleStorage::PostFile, filePath, contentType, URLEncodedFilePath, bucketName,
                 isPublic, std::move(onSuccessDelegate));
}

// The arguments are taken by value because the routine goes on after PostFileToServer has
// returned, when the caller's strings may be gone.
Routine ZuGoogleStorage::PostFile(std::string filePath, std::string contentType,
                                  std::string URLEncodedFilePath, std::string bucketName,
                                  bool isPublic, OnSuccessDelegate onSuccessDelegate) {
    BusyFlag busy(*this, &ZuGoogleStorage::isPosting);
    auto report = [&](bool result) {
        if (onSuccessDelegate) onSuccessDelegate(result);
    };
    if (LogEnabled) log::Info("[ZuGoogleStorage].PostFile: called");
    if (IsTokenExpire()) co_await AskGoogleCloudToken();
    // A missing file is no file to send, not an empty one.
    // A screenshot or a log, larger than a record may be; as much as one request should carry.
    std::optional<std::string> bytes = ReadFile(filePath, nullptr, size_t{16} << 20);
    // The token is tested again because the request above can fail without saying so. Passing this
    // test is what makes reading accessToken and bytes below valid.
    if (IsTokenExpire() || !bytes || ZuKey::ZuGoogleStorageUploadUrl.empty()) {
        if (!bytes) log::Warning("[ZuGoogleStorage].PostFile: {} cannot be read", filePath);
        // Lowered before the report, so the callback already sees IsPosting() as false.
        isPosting = false;
        report(false);
        co_await EndOfFrame();
        co_return;
    }
    // Trailing slashes are cut, since the path added below begins with its own.
    std::string base = ZuKey::ZuGoogleStorageUploadUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    HttpRequest request;
    // %2F is an encoded slash that puts the object under a prefix for product and version. With
    // Sku "game", version code "12" and path "a.png" the name is "game_12%2Fa.png".
    request.url = base + "/upload/storage/v1/b/" + bucketName + "/o/?uploadType=multipart&" +
                  (isPublic ? "predefinedAcl=publicRead" : "") + "&name=" + ZuKey::Sku + "_" +
                  ZuKey::ProjectVersionCode + "%2F" + URLEncodedFilePath;
    request.headers = {{"Host", HostOf(base)},
                       {"Content-Type", contentType},
                       {"Authorization", "Bearer " + *accessToken}};
    request.sensitiveHeaders = {"Authorization"};
    // Moved, not copied, as the file can be up to 16 MiB; bytes must not be read after this.
    request.body = std::move(*bytes);
    request.timeoutSeconds = kRequestTimeoutSeconds;
    std::shared_ptr<const HttpTransfer> transfer = servicenet::NetworkOf(GetWorld()).Send(request);
    auto arrived = [transfer] { return transfer->isDone; };
    co_await Until(arrived);
    const HttpReply& reply = transfer->reply;
    if (LogEnabled) {
        if (reply.Ok())
            log::Info("[ZuGoogleStorage].PostFile: text = {}", reply.body);
        else
            log::Info("[ZuGoogleStorage].PostFile: error = {}, text = {}", reply.error, reply.body);
    }
    isPosting = false;
    report(reply.Ok());
    co_await EndOfFrame();
}

void ZuGoogleStorage::_RegisterBackdoor() {
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuGoogleStorage ]");
    backdoor->AddButton("Enable/Disable Logs", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(std::string("ZuGoogleStorage Log Enabled = ") + TrueFalse(LogEnabled));
    });
    backdoor->AddButton("AskGoogleCloudToken",
                        [this] { RestartRoutine(&ZuGoogleStorage::PanelToken); });
}

Routine ZuGoogleStorage::PanelToken() {
    // Waits for the request to end before the status is chosen, as its outcome shows only in the
    // token fields.
    co_await AskGoogleCloudToken();
    // The panel says how it went; the token itself is never shown.
    if (ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance())
        backdoor->SetStatus(IsTokenExpire() ? "[ZuGoogleStorage] No token."
                                            : "[ZuGoogleStorage] Token received.");
}

}  // namespace wimbly
