/*
 * Turns name and value pairs, and optionally one file, into HTTP request bodies held in memory.
 * FormEncode sends both sides of each pair through PercentEncode, so a bare '&' or '=' in its
 * output is a separator. MakeMultipart copies values and file bytes unchanged and relies on a
 * boundary that occurs in none of them. Nothing is kept between calls.
 */
#include "platform/net/HttpForms.h"

#include <random>

namespace wimbly {
namespace {

// ASCII ranges are spelled out because isalnum depends on the locale and could let other bytes
// through.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Names inside Content-Disposition quotes: escaped as form submissions do, so that a name can
// neither end the quoted string nor start a new header line.
std::string QuotedName(std::string_view name) {
    std::string out;
    for (char c : name) {
        switch (c) {
            case '"': out += "%22"; break;
            case '\r': out += "%0D"; break;
            case '\n': out += "%0A"; break;
            default: out += c;
        }
    }
    return out;
}

std::string RandomBoundary() {
    static constexpr std::string_view kAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string boundary = "wimbly-";
    for (int i = 0; i < 32; ++i) boundary += kAlphabet[pick(random)];
    return boundary;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because c >> 4 on a negative char would index before kHex. Byte 0xC3 gives 12 and
    // 3, so "%C3"; a space becomes "%20", not '+'.
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string FormEncode(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Empty only before the first pair, since even an empty name and value add '='.
        if (!out.empty()) out += '&';
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

Multipart MakeMultipart(const HttpFields& fields, std::string_view fileField,
                        std::string_view fileName, std::string_view fileContentType,
                        std::string_view fileBytes) {
    std::string fileType;
    // The type goes into its header line unquoted, so a line break in it would start a new header.
    for (char c : fileContentType) {
        if (c != '\r' && c != '\n') fileType += c;
    }
    if (fileType.empty()) fileType = "application/octet-stream";

    // Looks for the boundary without its leading dashes, which is stricter than the format needs.
    auto occurs = [&](const std::string& boundary) {
        auto in = [&](std::string_view text) { return text.find(boundary) != text.npos; };
        for (const auto& [name, value] : fields) {
            if (in(name) || in(value)) return true;
        }
        return in(fileField) || in(fileName) || in(fileType) || in(fileBytes);
    };
    std::string boundary = RandomBoundary();
    while (occurs(boundary)) boundary = RandomBoundary();

    std::string body;
    for (const auto& [name, value] : fields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + QuotedName(name) + "\"\r\n\r\n";
        body += value;
        body += "\r\n";
    }
    if (!fileField.empty()) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + QuotedName(fileField) +
                "\"; filename=\"" + QuotedName(fileName) + "\"\r\n";
        body += "Content-Type: " + fileType + "\r\n\r\n";
        body += fileBytes;
        body += "\r\n";
    }
    // The trailing "--" marks the end of the body, and is written even when there are no parts.
    body += "--" + boundary + "--\r\n";
    return {"multipart/form-data; boundary=" + boundary, std::move(body)};
}

}  // namespace wimbly
