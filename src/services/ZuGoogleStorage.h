#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "framework/Singleton.h"

namespace wimbly {

// Uploads a local file to a cloud storage bucket, with an access token that it asks for itself
// with an RSA-signed assertion from the service account of the settings. The token lives in
// memory only and is renewed when it has run out. Nothing uploads in this build; the developer
// panel can ask for a token.
class ZuGoogleStorage : public Singleton<ZuGoogleStorage> {
public:
    static constexpr std::string_view kTypeName = "ZuGoogleStorage";
    static constexpr float kRequestTimeoutSeconds = 30;
    using OnSuccessDelegate = std::function<void(bool isSuccess)>;

    std::string serverAccount;
    std::optional<std::string> accessToken;
    float expireTime = 0;
    bool LogEnabled = false;

    // Forgets the token.
    void Init();
    // Uploads `filePath` as the object `URLEncodedFilePath` (already URL-encoded) under this
    // product's folder of `bucketName`. The result goes to `onSuccessDelegate`, false at once
    // for missing arguments or while another upload runs.
    void PostFileToServer(const std::string& filePath, const std::string& contentType,
                          const std::string& URLEncodedFilePath, const std::string& bucketName,
                          bool isPublic, OnSuccessDelegate onSuccessDelegate);
    bool IsTokenExpire() const;
    bool IsPosting() const { return isPosting; }
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    static long long GetUnixTime(double utcSeconds);
    void _RegisterBackdoor();

    Routine AskGoogleCloudToken();
    // The signed assertion for the moment `utcSeconds`; empty when the key cannot be used.
    std::string MakeAssertion(double utcSeconds) const;
    // Base64 in the standard alphabet, with padding.
    static std::string Base64(std::string_view bytes);

private:
    Routine PostFile(std::string filePath, std::string contentType, std::string URLEncodedFilePath,
                     std::string bucketName, bool isPublic, OnSuccessDelegate onSuccessDelegate);
    Routine PanelToken();
    float Now() const;
    bool isPosting = false;
};

}  // namespace wimbly
