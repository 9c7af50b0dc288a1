#pragma once

#include <string>
#include <string_view>

#include "platform/Network.h"

namespace wimbly {

// Request bodies built by callers; no curl needed.

// Keeps RFC 3986's unreserved characters and writes every other byte as %XX.
std::string PercentEncode(std::string_view text);

// application/x-www-form-urlencoded: name=value pairs joined by '&', both sides percent-encoded.
std::string FormEncode(const HttpFields& fields);

struct Multipart {
    std::string contentType;  // multipart/form-data with its boundary, for the Content-Type header
    std::string body;
};

// multipart/form-data with the text fields and then one file, left out if fileField is empty.
// The boundary is random and checked not to occur in the content.
Multipart MakeMultipart(const HttpFields& fields, std::string_view fileField,
                        std::string_view fileName, std::string_view fileContentType,
                        std::string_view fileBytes);

}  // namespace wimbly
