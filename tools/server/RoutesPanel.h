/*
 * Keeps the state of one server's panel in memory and answers requests from it. Settings gives out
 * the password, account, scope, addresses and private key. A client signs its token request with
 * that key, Token checks the signature and claims and issues a bearer token, and UploadFile takes
 * a file only with an issued token. The getters hand tests copies of what has arrived. One mutex,
 * lock_, guards this state; it is not recursive, so a method must let go of it before calling
 * another that takes it.
 */
#pragma once

// The exchanges behind the developer panel: its password check, the rate-us feedback, the cloud
// data store, and the cloud storage's token endpoint and upload. The panel's password, the
// storage account and an RSA key pair are made afresh for each server; the server keeps the
// public half of the key to check the token requests' signatures, and the settings it writes
// hand the private half to the game.

#include <httplib.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace wimbly::server {

// httplib serves requests from several threads, so the handlers may overlap on one object.
class PanelRoutes {
public:
    // UploadFile fills this by position, so the order of the fields matters.
    struct Upload {
        std::string bucket, name, contentType, body;
        bool isPublic = false;
    };

    // Token requests must come from this account and ask for this scope.
    std::string account = "wimbly-uploader@stand-in.invalid";
    // Token and Settings read account and scope without lock_, so a change belongs before the
    // server takes requests.
    std::string scope = "https://storage.stand-in.invalid/auth/devstorage.read_write";

    // Only the password is made here; the slow RSA key generation waits until EnsureKey is first
    // called.
    PanelRoutes() : password_(Random(12, "abcdefghijklmnopqrstuvwxyz")) {}
    // The key may not have been made by now; EVP_PKEY_free accepts null.
    ~PanelRoutes() { EVP_PKEY_free(key_); }
    // The object owns key_, and a copy would free it a second time.
    PanelRoutes(const PanelRoutes&) = delete;
    PanelRoutes& operator=(const PanelRoutes&) = delete;

    std::string Password() const {
        std::lock_guard guard(lock_);
        return password_;
    }
    void SetPassword(std::string password) {
        std::lock_guard guard(lock_);
        password_ = std::move(password);
    }
    // The private key in the XML key-value form the game reads; made on first use.
    std::string PrivateKeyXml() {
        // EnsureKey expects the lock to be held. If no key could be generated, the result is an
        // empty string and the next call tries again.
        std::lock_guard guard(lock_);
        EnsureKey();
        return keyXml_;
    }
    // What `--write-settings` adds for the game, for a server at `origin` ("http://host:port")
    // whose API lives under `apiBase`.
    std::vector<std::pair<std::string, std::string>> Settings(const std::string& origin) {
        // Password() and PrivateKeyXml() take lock_ themselves, so it must not be held here. The
        // token address ends in the path that Token demands of the "aud" claim.
        return {{"ZuBackdoorTestPassword", Password()},
                {"ZuGoogleStorageServerAccount", account},
                {"ZuGoogleStoragePrivateKey", PrivateKeyXml()},
                {"ZuGoogleStorageTokenUrl", origin + "/o/oauth2/token"},
                {"ZuGoogleStorageUploadUrl", origin},
                {"ZuGoogleStorageScope", scope}};
    }

    // What arrived, for tests.
    std::vector<std::string> FeedbackReceived() const {
        // The getters return copies, so a test can go on reading while handlers add more.
        std::lock_guard guard(lock_);
        return feedback_;
    }
    std::vector<Upload> Uploads() const {
        std::lock_guard guard(lock_);
        return uploads_;
    }
    std::map<std::string, std::string> CloudValues() const {
        std::lock_guard guard(lock_);
        return values_;
    }
    int TokensIssued() const {
        std::lock_guard guard(lock_);
        // Tokens are only added, so the size is the number issued.
        return int(tokens_.size());
    }

    // POST /backdoor/authenticate, form field "password": "success" or "password failed".
    void Authenticate(const httplib::Request& request, httplib::Response& response) {
        const std::string typed = request.get_param_value("password");
        // Same refuses an empty first argument, so an empty entry fails even if the password was
        // set to an empty string.
        response.set_content(Same(typed, Password()) ? "success" : "password failed", "text/plain");
    }

    // POST /rate-us/feedback, fields "sku" and "comment". The game escapes the comment once
    // before the form encodes it again, so it is unescaped here once more.
    void Feedback(const httplib::Request& request, httplib::Response& response) {
        const std::string comment = request.get_param_value("comment");
        if (request.get_param_value("sku").empty() || comment.empty()) {
            response.status = 400;
            response.set_content("Error: sku and comment are needed", "text/plain");
            return;
        }
        std::lock_guard guard(lock_);
        // A comment "a b" is escaped to "a%20b" and form-encoded to "a%2520b"; the form decoding
        // restores "a%20b" and this call "a b". With false a plus sign stays a plus sign.
        feedback_.push_back(httplib::detail::decode_url(comment, false));
        response.set_content("{\"result\":\"success\"}", "application/json");
    }

    // POST /clound-data/put-user-data ("key", "value") and get-user-data ("key").
    void PutUserData(const httplib::Request& request, httplib::Response& response) {
        const std::string key = request.get_param_value("key");
        if (key.empty()) return Refuse(response, 400, "Error: a key is needed");
        std::lock_guard guard(lock_);
        // Overwrites an earlier value; a missing "value" field is stored as an empty string.
        values_[key] = request.get_param_value("value");
        response.set_content("success", "text/plain");
    }
    void GetUserData(const httplib::Request& request, httplib::Response& response) {
        const std::string key = request.get_param_value("key");
        // Held until the reply is set, because `found` points into values_.
        std::lock_guard guard(lock_);
        auto found = values_.find(key);
        if (found == values_.end()) return Refuse(response, 404, "Error: 404 no such key");
        response.set_content(found->second, "text/plain");
    }
    // "json_str" = [ {"key": ..., "value": ...}, ... ]
    void PutMultipleUserData(const httplib::Request& request, httplib::Response& response) {
        // With false the parser reports bad JSON as a discarded value instead of throwing, and the
        // array test then refuses it.
        const auto list =
            nlohmann::json::parse(request.get_param_value("json_str"), nullptr, false);
        if (!list.is_array()) return Refuse(response, 400, "Error: json_str is no array");
        std::lock_guard guard(lock_);
        // Entries without a string key are skipped and the reply is still "success". A value that
        // is no string is stored empty: {"key":"b","value":2} gives b = "". Of duplicate keys the
        // last one wins.
        for (const auto& entry : list) {
            if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) continue;
            values_[entry["key"].get<std::string>()] =
                entry.contains("value") && entry["value"].is_string()
                    ? entry["value"].get<std::string>()
                    : std::string();
        }
        response.set_content("success", "text/plain");
    }
    // "json_str" = [ key, ... ]; answers {"result_set": [ {"key": ..., "value": ...}, ... ]}
    // with the keys it holds.
    void GetMultipleUserData(const httplib::Request& request, httplib::Response& response) {
        const auto keys =
            nlohmann::json::parse(request.get_param_value("json_str"), nullptr, false);
        if (!keys.is_array()) return Refuse(response, 400, "Error: json_str is no array");
        nlohmann::json found = nlohmann::json::array();
        {
            std::lock_guard guard(lock_);
            // Unknown keys are left out and repeated ones answered again, so a client has to match
            // results by key and not by position.
            for (const auto& key : keys) {
                if (!key.is_string()) continue;
                auto value = values_.find(key.get<std::string>());
                if (value != values_.end())
                    found.push_back({{"key", value->first}, {"value", value->second}});
            }
        }
        // `found` holds copies, so the lock is no longer needed.
        response.set_content(nlohmann::json{{"result_set", found}}.dump(), "application/json");
    }

    // POST /o/oauth2/token with "grant_type" and a signed "assertion": header.claims.signature,
    // each in standard Base64. Hands out a bearer token for an hour.
    void Token(const httplib::Request& request, httplib::Response& response) {
        if (request.get_param_value("grant_type") != "urn:ietf:params:oauth:grant-type:jwt-bearer")
            return Refuse(response, 400, "{\"error\":\"unsupported_grant_type\"}");
        const std::string assertion = request.get_param_value("assertion");
        const size_t first = assertion.find('.');
        // Stays npos when there is no first dot, so one test covers both missing dots. A third dot
        // would fall into the signature, which then fails to decode.
        const size_t second = first == std::string::npos ? first : assertion.find('.', first + 1);
        if (second == std::string::npos)
            return Refuse(response, 400, "{\"error\":\"invalid_grant\"}");
        // The signature covers the encoded text "header.claims" as it arrived, so it is checked
        // before the two parts are decoded.
        const std::string signedPart = assertion.substr(0, second);
        std::string signature;
        if (!Base64Decode(assertion.substr(second + 1), signature) ||
            !Verify(signedPart, signature))
            return Refuse(response, 400, "{\"error\":\"invalid_grant\",\"detail\":\"signature\"}");
        std::string header, claimsText;
        if (!Base64Decode(assertion.substr(0, first), header) ||
            !Base64Decode(assertion.substr(first + 1, second - first - 1), claimsText))
            return Refuse(response, 400, "{\"error\":\"invalid_grant\"}");
        const auto claims = nlohmann::json::parse(claimsText, nullptr, false);
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        // The header must match byte for byte, spacing and order included. is_object() has to come
        // before value(), which throws on other types. A missing "exp" counts as 0 and a missing
        // "iat" as now + 1000, so both fail. With iat = now, an exp of now + 3600 passes and now +
        // 3601 does not; the clock of the client may run up to 60 seconds ahead.
        const bool good =
            header == "{\"alg\":\"RS256\",\"typ\":\"JWT\"}" && claims.is_object() &&
            claims.value("iss", "") == account && claims.value("scope", "") == scope &&
            claims.value("aud", "").ends_with("/o/oauth2/token") &&
            claims.value("exp", int64_t{0}) >= now && claims.value("iat", now + 1000) <= now + 60 &&
            claims.value("exp", int64_t{0}) - claims.value("iat", int64_t{0}) <= 3600;
        if (!good)
            return Refuse(response, 400, "{\"error\":\"invalid_grant\",\"detail\":\"claims\"}");
        const std::string token = Random(48, nullptr);
        {
            std::lock_guard guard(lock_);
            tokens_.push_back(token);
        }
        response.set_content(
            nlohmann::json{{"access_token", token}, {"expires_in", 3600}, {"token_type", "Bearer"}}
                .dump(),
            "application/json");
    }

    // POST /upload/storage/v1/b/BUCKET/o/?uploadType=multipart&[predefinedAcl=publicRead]&name=N
    // with "Authorization: Bearer TOKEN"; the body is the file's bytes as they are.
    void UploadFile(const httplib::Request& request, httplib::Response& response) {
        const std::string authorization = request.get_header_value("Authorization");
        bool known = false;
        {
            std::lock_guard guard(lock_);
            // "Bearer " has 7 characters; the size test keeps substr in range and demands at least
            // one character after it. The loop goes through all tokens even after a match.
            for (const std::string& token : tokens_)
                known |= authorization.size() > 7 && Same(authorization.substr(7), token) &&
                         authorization.starts_with("Bearer ");
        }
        if (!known) return Refuse(response, 401, "{\"error\":\"unauthorised\"}");
        const std::string name = request.get_param_value("name");
        // The bucket is the first capture of the route's pattern, so a route without one is
        // refused here.
        if (name.empty() || request.matches.size() < 2)
            return Refuse(response, 400, "{\"error\":\"no name\"}");
        Upload upload{request.matches[1].str(), name, request.get_header_value("Content-Type"),
                      request.body, request.get_param_value("predefinedAcl") == "publicRead"};
        {
            std::lock_guard guard(lock_);
            // Stores a copy, as the reply below still reads `upload` after the lock is released.
            uploads_.push_back(upload);
        }
        response.set_content(nlohmann::json{{"bucket", upload.bucket},
                                            {"name", upload.name},
                                            {"size", std::to_string(upload.body.size())}}
                                 .dump(),
                             "application/json");
    }

    // An application/x-www-form-urlencoded body, added to what the query gave.
    static void ParseForm(const std::string& body, httplib::Params& params) {
        size_t start = 0;
        // For "a=1&b" the starts are 0 and 4, and then 6 ends the loop. After a trailing "&" one
        // empty pair remains, which is skipped below.
        while (start <= body.size()) {
            size_t end = body.find('&', start);
            if (end == std::string::npos) end = body.size();
            const std::string pair = body.substr(start, end - start);
            const size_t equals = pair.find('=');
            // Without "=" the whole pair is the name and the value is empty. Params is a multimap,
            // so a field that the query also gave is kept beside it. Here true turns a plus sign
            // into a space.
            if (!pair.empty())
                params.emplace(httplib::detail::decode_url(pair.substr(0, equals), true),
                               equals == std::string::npos
                                   ? std::string()
                                   : httplib::detail::decode_url(pair.substr(equals + 1), true));
            start = end + 1;
        }
    }

    static bool Base64Decode(const std::string& text, std::string& bytes) {
        // Padding is required: empty text or a length that is no multiple of 4 is refused.
        if (text.empty() || text.size() % 4 != 0) return false;
        bytes.assign(text.size() / 4 * 3, '\0');
        const int length =
            EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
        if (length < 0) return false;
        // EVP_DecodeBlock counts padding as zero bytes: "TQ==" reports 3, and taking off the 2
        // padding characters leaves the single byte "M".
        size_t padding = 0;
        for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
        bytes.resize(size_t(length) - std::min<size_t>(padding, 2));
        return true;
    }

private:
    static void Refuse(httplib::Response& response, int status, const char* text) {
        response.status = status;
        response.set_content(text, "text/plain");
    }

    static bool Same(const std::string& a, const std::string& b) {
        // Differences are gathered without an early exit, so the running time does not tell where
        // the first one sits.
        unsigned char difference = a.size() == b.size() ? 0 : 1;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            difference |= static_cast<unsigned char>(a[i] ^ b[i]);
        return difference == 0 && !a.empty();
    }

    static std::string Random(size_t length, const char* alphabet) {
        static constexpr char kDefault[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        // A null alphabet means the 62 letters and digits. A given one must not be empty, or the
        // upper bound below would wrap around.
        const std::string letters = alphabet ? alphabet : kDefault;
        std::random_device source;
        std::uniform_int_distribution<size_t> pick(0, letters.size() - 1);
        std::string text(length, ' ');
        for (char& c : text) c = letters[pick(source)];
        return text;
    }

    static std::string Base64(const std::string& bytes) {
        // The extra byte takes the terminating zero that EVP_EncodeBlock writes; the resize drops
        // it again. A modulus of 256 bytes gives 344 characters.
        std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
        const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                           reinterpret_cast<const unsigned char*>(bytes.data()),
                                           int(bytes.size()));
        text.resize(size_t(length));
        return text;
    }

    // Call with lock_ held. After a failed generation key_ stays null, so a later call tries
    // again.
    void EnsureKey() {
        if (key_) return;
        key_ = EVP_RSA_gen(2048);
        if (!key_) return;
        auto part = [this](const char* name) {
            // Starting from null makes OpenSSL allocate the number, which is then ours to free;
            // BN_clear_free also wipes it, as most parts are secret. The bytes are big-endian
            // without leading zeros: the exponent 65537 becomes 01 00 01, or "AQAB".
            BIGNUM* number = nullptr;
            if (!EVP_PKEY_get_bn_param(key_, name, &number)) return std::string();
            std::string bytes(size_t(BN_num_bytes(number)), '\0');
            BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
            BN_clear_free(number);
            return Base64(bytes);
        };
        keyXml_ = "<RSAKeyValue><Modulus>" + part(OSSL_PKEY_PARAM_RSA_N) + "</Modulus><Exponent>" +
                  part(OSSL_PKEY_PARAM_RSA_E) + "</Exponent><P>" +
                  part(OSSL_PKEY_PARAM_RSA_FACTOR1) + "</P><Q>" +
                  part(OSSL_PKEY_PARAM_RSA_FACTOR2) + "</Q><DP>" +
                  part(OSSL_PKEY_PARAM_RSA_EXPONENT1) + "</DP><DQ>" +
                  part(OSSL_PKEY_PARAM_RSA_EXPONENT2) + "</DQ><InverseQ>" +
                  part(OSSL_PKEY_PARAM_RSA_COEFFICIENT1) + "</InverseQ><D>" +
                  part(OSSL_PKEY_PARAM_RSA_D) + "</D></RSAKeyValue>";
    }

    bool Verify(const std::string& data, const std::string& signature) {
        std::lock_guard guard(lock_);
        // If no settings were asked for yet, the key is made here, and a signature from another
        // key fails against it.
        EnsureKey();
        if (!key_) return false;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // Only 1 means success, since OpenSSL also reports errors as 0 or negative numbers. The
        // defaults for an RSA key with SHA-256 are what RS256 stands for.
        bool good =
            context && EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key_) == 1 &&
            EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()),
                             signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                             data.size()) == 1;
        EVP_MD_CTX_free(context);
        return good;
    }

    // Guards all the fields below; mutable so that the const getters can lock it.
    mutable std::mutex lock_;
    std::string password_;
    // Holds both halves of the pair, of which Verify needs the public one. Once made it is kept
    // until the destructor, so the XML handed out stays valid.
    EVP_PKEY* key_ = nullptr;
    std::string keyXml_;
    std::vector<std::string> feedback_, tokens_;
    std::vector<Upload> uploads_;
    std::map<std::string, std::string> values_;
};

}  // namespace wimbly::server
