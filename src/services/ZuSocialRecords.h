/*
 * Defines plain data records for a user, an app request and the root record that nests them. Each
 * passes its fields, with their names, to a visitor, and the root's visit reaches the signed-in
 * user and both lists.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The social-login service's records, kept for a service that this build does not have.

namespace wimbly {

struct FacebookUser {
    // The explicit numbers keep each state's value unchanged if entries are reordered or new ones
    // are put between them.
    enum class PictureStatus { New = 0, Downloading = 1, Available = 2 };
    bool pictureIsSilhouette = true;
    std::string id, name, firstName, lastName, gender, pictureUrl, pictureFilename;
    int pictureWidthInPixel = 0;
    PictureStatus pictureStatus = PictureStatus::New;
    int score = 0;
    std::string scoreXml;

    // Fields go to the visitor as non-const members, so one function can serve both reading and
    // filling a record. A new field needs its own line here or visitors miss it, and renaming a
    // member does not change its quoted name.
    template <class V>
    void Visit(V& v) {
        v("pictureIsSilhouette", pictureIsSilhouette);
        v("id", id);
        v("name", name);
        v("firstName", firstName);
        v("lastName", lastName);
        v("gender", gender);
        v("pictureUrl", pictureUrl);
        v("pictureFilename", pictureFilename);
        v("pictureWidthInPixel", pictureWidthInPixel);
        v("pictureStatus", pictureStatus);
        v("score", score);
        v("scoreXml", scoreXml);
    }
};

struct FacebookAppRequest {
    std::string id, data, fromUserId, fromUserName, actionType, objectTitle, objectId;
    bool isWaitForDelete = false;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("data", data);
        v("fromUserId", fromUserId);
        v("fromUserName", fromUserName);
        v("actionType", actionType);
        v("objectTitle", objectTitle);
        v("objectId", objectId);
        v("isWaitForDelete", isWaitForDelete);
    }
};

struct FacebookDb {
    static constexpr std::string_view kModelName = "FacebookDb";
    // The smallest date-time, as the record starts before any request.
    static constexpr std::string_view kMinimumDate = "0001-01-01T00:00:00";

    bool isVirginDb = true;
    // The explicit conversion is required, because std::string does not convert implicitly from a
    // string_view.
    std::string lastRequestMeDt = std::string(kMinimumDate);
    int dbSchemaVersion = 0;
    bool isAppLoggedIn = false;
    bool isGetPublishPermission = false;
    bool isGetReadPermission = false;
    FacebookUser me;
    std::vector<FacebookUser> friends;
    std::vector<FacebookAppRequest> appRequests;

    template <class V>
    void Visit(V& v) {
        v("isVirginDb", isVirginDb);
        v("lastRequestMeDt", lastRequestMeDt);
        v("dbSchemaVersion", dbSchemaVersion);
        v("isAppLoggedIn", isAppLoggedIn);
        v("isGetPublishPermission", isGetPublishPermission);
        v("isGetReadPermission", isGetReadPermission);
        v("me", me);
        // Lists also pass a name for their elements; the single nested user above needs only its
        // field name.
        v("friends", friends, "FacebookUser");
        v("appRequests", appRequests, "FacebookAppRequest");
    }
};

// The social-login service's interface; it has no operations of its own in this build.
class IZuFacebook {
public:
    // Virtual so that an implementation can be deleted through a pointer to this interface.
    virtual ~IZuFacebook() = default;
};

}  // namespace wimbly
