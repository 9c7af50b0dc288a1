/*
 * Parses XML text with pugixml into short-lived element handles, and builds XML text by appending
 * to one string. On the way in, ParseXml turns the bytes into UTF-8, loads them into a document of
 * its own, checks the root and passes it to the callback, which walks down through Child, Children
 * and Text. On the way out, XmlWriter holds a stack of open element names and a flag for a start
 * tag whose closing bracket is still unwritten. Open, Value and Close settle that flag before they
 * add anything, and Finish closes what is left.
 */
#include "engine/data/Xml.h"

#include <fmt/format.h>
#include <algorithm>
#include <pugixml.hpp>

namespace wimbly::data {

// Turns the opaque pointer in XmlElement into a pugixml node and back, so the header needs no
// pugixml type. Anything but an element becomes the empty XmlElement. An empty one gives a null
// node, on which pugixml returns an empty name and no children, so the member functions need no
// null check.
struct XmlAccess {
    static XmlElement Wrap(pugi::xml_node node) {
        return node.type() == pugi::node_element ? XmlElement(node.internal_object())
                                                 : XmlElement();
    }
    static pugi::xml_node Node(const XmlElement& element) {
        return pugi::xml_node(static_cast<pugi::xml_node_struct*>(element.handle_));
    }
};

namespace {

// Encodes one code point in one to four bytes: U+00E9 becomes C3 A9, from 0xC0 | 3 and 0x80 |
// 0x29. Surrogates are not checked here, so the caller has to replace them first.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Unpaired surrogates become U+FFFD rather than failing the whole file.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a);
    };
    // A trailing odd byte is dropped, since a unit needs two.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            const char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra
                // step of two skips the low half, which would otherwise be read again as an
                // unpaired one.
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
    }
    return out;
}

// The text as UTF-8 without a byte order mark, whatever its declaration claims.
std::string_view Decoded(std::string_view text, std::string& storage) {
    // The result points into `text` or into `storage`, so both must outlive it. The prefixes are
    // string_view literals because a plain "<\0" would end at its zero byte and then match any
    // text that starts with "<".
    const auto starts = [&](std::string_view prefix) { return text.starts_with(prefix); };
    using namespace std::string_view_literals;
    if (starts("\xEF\xBB\xBF"sv)) return text.substr(3);
    if (starts("\xFF\xFE"sv)) return storage = Utf16ToUtf8(text.substr(2), false);
    if (starts("\xFE\xFF"sv)) return storage = Utf16ToUtf8(text.substr(2), true);
    // UTF-16 without a mark still starts with "<" and a zero byte.
    if (starts("<\0"sv)) return storage = Utf16ToUtf8(text, false);
    if (starts("\0<"sv)) return storage = Utf16ToUtf8(text, true);
    return text;
}

// Counts the line feeds before the offset, so an offset in the first line gives 1. The clamp
// accepts offsets that are negative or past the end.
int LineAt(std::string_view text, ptrdiff_t offset) {
    offset = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Quotes stay as they are, since the text goes between tags and not into an attribute.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // A raw carriage return would be read back as a plain line feed.
            case '\r': out += "&#xD;"; break;
            default:
                // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is
                // signed, and would be taken for control characters.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
                    out += fmt::format("&#x{:X};", static_cast<int>(c));
                } else {
                    out += c;
                }
        }
    }
}

}  // namespace

std::string_view XmlElement::Name() const {
    return XmlAccess::Node(*this).name();
}

XmlElement XmlElement::Child(std::string_view name) const {
    for (pugi::xml_node child : XmlAccess::Node(*this).children()) {
        // Text nodes are children too and have an empty name, so the type is tested as well.
        if (child.type() == pugi::node_element && name == child.name()) {
            return XmlAccess::Wrap(child);
        }
    }
    return {};
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
    std::vector<XmlElement> found;
    for (pugi::xml_node child : XmlAccess::Node(*this).children()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            found.push_back(XmlAccess::Wrap(child));
        }
    }
    return found;
}

std::string XmlElement::Text() const {
    std::string text;
    for (pugi::xml_node child : XmlAccess::Node(*this).children()) {
        // Child elements split the surrounding text into several nodes, and CDATA is a node of its
        // own, so the pieces are joined in document order. Text inside child elements is left out.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

bool ParseXml(std::string_view text, std::string_view rootName,
              const std::function<void(XmlElement)>& read, std::string* error) {
    std::string storage;
    const std::string_view utf8 = Decoded(text, storage);
    // Lines are counted in the converted text, because pugixml's offsets refer to the buffer it
    // was given and not to the caller's UTF-16 bytes.
    const auto fail = [&](ptrdiff_t offset, std::string_view what) {
        if (error) *error = fmt::format("line {}: {}", LineAt(utf8, offset), what);
        return false;
    };

    pugi::xml_document document;
    // Whitespace-only text is kept when it is all an element holds: a string of spaces.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result =
        document.load_buffer(utf8.data(), utf8.size(), options, pugi::encoding_utf8);
    if (!result) return fail(result.offset, result.description());

    const pugi::xml_node root = document.document_element();
    if (!root) return fail(static_cast<ptrdiff_t>(utf8.size()), "no root element");
    if (!rootName.empty() && rootName != root.name()) {
        return fail(root.offset_debug(),
                    fmt::format("the root element is <{}>, expected <{}>", root.name(), rootName));
    }
    // The document ends with this call, so a handle kept beyond `read` would dangle. The callback
    // runs only after the checks above, so a failed parse leaves the caller's model untouched.
    read(XmlAccess::Wrap(root));
    return true;
}

XmlWriter::XmlWriter(std::string_view rootName) {
    out_ = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<";
    out_ += rootName;
    out_ +=
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
    // The root's start tag stays without its '>', like a tag from Open, so that a root without
    // children can end in " />".
    open_.emplace_back(rootName);
    pending_ = true;
}

void XmlWriter::EndPendingTag() {
    if (pending_) out_ += '>';
    pending_ = false;
}

// Two spaces for each open element. Open indents before it pushes its name and Close after it has
// popped it, which puts both tags of an element in the same column.
void XmlWriter::Indent() {
    out_ += '\n';
    out_.append(2 * open_.size(), ' ');
}

void XmlWriter::Open(std::string_view name) {
    EndPendingTag();
    Indent();
    out_ += '<';
    out_ += name;
    open_.emplace_back(name);
    pending_ = true;
}

void XmlWriter::Close() {
    if (open_.empty()) return;
    const std::string name = std::move(open_.back());
    open_.pop_back();
    if (pending_) {
        out_ += " />";
        pending_ = false;
        return;
    }
    Indent();
    out_ += "</";
    out_ += name;
    out_ += '>';
}

void XmlWriter::Value(std::string_view name, std::string_view text) {
    EndPendingTag();
    Indent();
    out_ += '<';
    out_ += name;
    if (text.empty()) {
        out_ += " />";
        return;
    }
    out_ += '>';
    // Text goes directly between its tags, since a line break or indent there would become part of
    // the value.
    AppendEscaped(out_, text);
    out_ += "</";
    out_ += name;
    out_ += '>';
}

std::string XmlWriter::Finish() {
    while (!open_.empty()) Close();
    // The text is moved out, so the writer is spent after this.
    return std::move(out_);
}

}  // namespace wimbly::data
