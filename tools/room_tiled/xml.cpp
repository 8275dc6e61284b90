// XML: what a map file of the editor needs, written and read.
#include "room_tiled.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace room_tiled {

// Writes what XmlReader::characters reads back unchanged. Line feeds and tabs in an attribute
// become references because the reader turns the bare characters into spaces; in element text they
// can stand as they are. A double quote needs escaping only in an attribute, since MapWriter puts
// its values in double quotes.
std::string xml_escape(const std::string& s, bool attribute) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        case '\r':
            // Escaped in text too, unlike "\n" and tab: a bare carriage return would be read back
            // as "\n".
            out += "&#13;";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// Reads the elements, attributes and text of an XML document; skips its declaration, comments
// and processing instructions. Line ends are read as "\n", as XML asks.
class XmlReader {
  public:
    explicit XmlReader(const std::string& text) : s_(text) {}

    // Gives the root element only if nothing failed, the markup after it included. A root already
    // built is dropped when trailing text or an unclosed comment sets error_. On success `error`
    // is left untouched.
    std::unique_ptr<Xml> document(std::string& error) {
        std::unique_ptr<Xml> root;
        skip_misc();
        if (pos_ < s_.size() && s_[pos_] == '<') root = element(0);
        if (root) skip_misc();
        if (root && pos_ != s_.size()) fail("text after the document's element");
        if (!root && error_.empty()) fail("no XML element");
        if (!error_.empty()) {
            int line = 1;
            for (size_t i = 0; i < fail_pos_ && i < s_.size(); ++i)
                line += s_[i] == '\n';
            error = "line " + std::to_string(line) + ": " + error_;
            return nullptr;
        }
        return root;
    }

  private:
    static constexpr int kDepthLimit = 32; // a map nests a few levels; far more is no map

    void fail(const std::string& what) {
        // Keeps the first failure and its position; later calls change nothing. Callers may thus
        // report a more general fault, such as "no XML element", without hiding the precise one.
        if (error_.empty()) error_ = what, fail_pos_ = pos_;
    }
    bool starts(const char* prefix) const {
        // At the end of the text this compares an empty rest and gives false, so callers need no
        // bounds check. It relies on pos_ never passing s_.size(), as std::string::compare throws
        // beyond that.
        return s_.compare(pos_, std::strlen(prefix), prefix) == 0;
    }
    bool skip_past(const char* end) {
        size_t at = s_.find(end, pos_);
        // pos_ stays put when `end` is not found, so the failure is reported where the unclosed
        // construct begins.
        if (at == std::string::npos) return false;
        pos_ = at + std::strlen(end);
        return true;
    }
    void skip_space() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }
    void skip_misc() {
        for (;;) {
            skip_space();
            if (starts("<?")) {
                if (!skip_past("?>")) return fail("an unclosed <?");
            } else if (starts("<!--")) {
                if (!skip_past("-->")) return fail("an unclosed comment");
            } else if (starts("<!DOCTYPE")) {
                if (!skip_past(">")) return fail("an unclosed <!DOCTYPE");
            } else {
                return;
            }
        }
    }
    // Gives "" and moves nothing when no name character stands here, the end of the text included.
    // The callers in element() take that as an error, which also ends their loops on a truncated
    // document.
    std::string name() {
        size_t start = pos_;
        while (pos_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' ||
                s_[pos_] == '-' || s_[pos_] == ':' || s_[pos_] == '.'))
            ++pos_;
        return s_.substr(start, pos_ - start);
    }
    // Text up to `stop` ('<' for an element's text, a quote for an attribute's value), its
    // entities and character references replaced. Line ends read as "\n"; in an attribute every
    // blank written as it stands reads as a space, and only a reference ("&#10;") gives another.
    std::string characters(char stop) {
        // Element text stops at '<', so the test for a '<' below can only be met within an
        // attribute value.
        const bool attribute = stop != '<';
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != stop) {
            char c = s_[pos_];
            if (c == '<') {
                fail("a '<' inside an attribute value");
                return out;
            }
            if (c == '\r' || (attribute && (c == '\n' || c == '\t'))) {
                ++pos_;
                // A "\r\n" pair counts as one line end: it gives one "\n" in text, or one space in
                // an attribute.
                if (c == '\r' && pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
                out += attribute ? ' ' : '\n';
                continue;
            }
            if (c != '&') {
                out += c, ++pos_;
                continue;
            }
            size_t semi = s_.find(';', pos_);
            // The longest references needed, "&#x10FFFF;" and "&#1114111;", have their ';' 9
            // characters after the '&'. The limit keeps a stray '&' from pairing with a ';' far
            // away, and leaves at most 8 digits, too few to overflow strtoul below.
            if (semi == std::string::npos || semi - pos_ > 10) {
                fail("a '&' that starts no entity");
                return out;
            }
            const std::string entity = s_.substr(pos_ + 1, semi - pos_ - 1);
            pos_ = semi + 1;
            if (entity == "amp")
                out += '&';
            else if (entity == "lt")
                out += '<';
            else if (entity == "gt")
                out += '>';
            else if (entity == "quot")
                out += '"';
            else if (entity == "apos")
                out += '\'';
            else if (entity.size() > 1 && entity[0] == '#') {
                const bool hex = entity[1] == 'x';
                char* end = nullptr;
                const std::string digits = entity.substr(hex ? 2 : 1);
                unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                // *end is not zero when strtoul stopped before the last character, as with
                // "&#12a;". 0x10FFFF is the last Unicode code point.
                if (digits.empty() || *end || code == 0 || code > 0x10FFFF) {
                    fail("a bad character reference &" + entity + ";");
                    return out;
                }
                append_utf8(out, code);
            } else {
                fail("an unknown entity &" + entity + ";");
                return out;
            }
        }
        // Reached at `stop`, which is left unread, or at the end of the text. The caller must look
        // at pos_ to tell the two apart, and at error_ first, since failures return the partial
        // text.
        return out;
    }
    // Encodes a code point in one to four bytes, six bits to each byte after the first. For
    // example 0xE9 gives C3 A9, and 0x20AC gives E2 82 AC.
    static void append_utf8(std::string& out, unsigned long c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // The element at pos_ (a '<'), with everything inside it.
    std::unique_ptr<Xml> element(int depth) {
        // The root has depth 0, so 33 nested levels are read and the next one fails. This bounds
        // the recursion, and with it the stack a document can use.
        if (depth > kDepthLimit) {
            fail("elements nested too deep");
            return nullptr;
        }
        ++pos_;
        auto e = std::make_unique<Xml>();
        e->name = name();
        if (e->name.empty()) {
            fail("an element without a name");
            return nullptr;
        }
        for (;;) {
            skip_space();
            if (starts("/>")) {
                pos_ += 2;
                return e;
            }
            if (starts(">")) {
                ++pos_;
                break;
            }
            std::string key = name();
            skip_space();
            if (key.empty() || !starts("=")) {
                fail("a bad attribute in <" + e->name + ">");
                return nullptr;
            }
            ++pos_;
            skip_space();
            if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) {
                fail("an attribute value without quotes in <" + e->name + ">");
                return nullptr;
            }
            const char quote = s_[pos_++];
            std::string value = characters(quote);
            if (!error_.empty()) return nullptr;
            if (pos_ >= s_.size()) {
                fail("an unclosed attribute value in <" + e->name + ">");
                return nullptr;
            }
            ++pos_;
            // A repeated key is kept as a further entry; Xml::attribute finds the first.
            e->attributes.emplace_back(std::move(key), std::move(value));
        }
        for (;;) {
            // Pieces of text around children, comments and CDATA sections are joined into one
            // string, so "a<!-- -->b" reads as "ab". The blanks that indent child elements end up
            // in it as well.
            e->text += characters('<');
            if (!error_.empty()) return nullptr;
            if (pos_ >= s_.size()) {
                fail("<" + e->name + "> is not closed");
                return nullptr;
            }
            if (starts("</")) {
                pos_ += 2;
                if (name() != e->name) {
                    fail("</...> does not close <" + e->name + ">");
                    return nullptr;
                }
                skip_space();
                if (!starts(">")) {
                    fail("a bad closing tag of <" + e->name + ">");
                    return nullptr;
                }
                ++pos_;
                return e;
            }
            // This and the two tests after it must come before the child element: element() would
            // find no name after "<!" or "<?" and fail.
            if (starts("<![CDATA[")) {
                pos_ += 9;
                size_t end = s_.find("]]>", pos_);
                if (end == std::string::npos) {
                    fail("an unclosed CDATA section");
                    return nullptr;
                }
                // Copied as it stands, without characters(), so "&amp;" in here remains five
                // characters.
                e->text += s_.substr(pos_, end - pos_);
                pos_ = end + 3;
            } else if (starts("<!--")) {
                if (!skip_past("-->")) {
                    fail("an unclosed comment");
                    return nullptr;
                }
            } else if (starts("<?")) {
                if (!skip_past("?>")) {
                    fail("an unclosed <?");
                    return nullptr;
                }
            } else {
                auto child = element(depth + 1);
                if (!child) return nullptr;
                e->children.push_back(std::move(child));
            }
        }
    }

    // A reference, not a copy: the text must outlive the reader. read_xml keeps to this by using
    // the reader within a single call.
    const std::string& s_;
    size_t pos_ = 0, fail_pos_ = 0;
    std::string error_;
};

} // namespace

std::unique_ptr<Xml> read_xml(const std::string& text, std::string& error) {
    return XmlReader(text).document(error);
}

} // namespace room_tiled
