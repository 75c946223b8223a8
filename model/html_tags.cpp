/*
 * Collects the start tags asked for from a piece of HTML, with their attributes, and the contents
 * of style elements met on the way. The tokenizer jumps from one "<" to the next and lets the
 * character after it decide what follows. Comments, end tags and elements that hold only text are
 * read just to get past them, so that a tag written inside a comment or a script is not taken for
 * a real one. Attribute values pass through a decoder for character references, which can also be
 * called by itself. No tree is built, and nesting is not checked.
 */
#include "model/html_tags.h"

#include "model/ascii.h"
#include "model/utf8.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tintwell {

namespace {

constexpr bool isAsciiAlphanumeric(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }

struct NamedReference {
    std::string_view name;  // without its ";"
    char32_t codePoint;
    bool mayOmitSemicolon;  // one of the old names that browsers take without ";"
};

// HTML's Latin-1 names, which are also those taken without ";", and &apos;.
constexpr auto kNamedReferences = [] {
    // The position is the data: the name at index i stands for U+00A0 + i, so "copy", at index 9,
    // gives U+00A9. Moving a name would give wrong characters for it and its neighbours.
    constexpr std::array<std::string_view, 96> latin1{
        "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
        "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
        "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
        "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
        "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
        "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
        "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
        "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
        "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
    std::array<NamedReference, latin1.size() + 11> table{};
    for (std::size_t i = 0; i < latin1.size(); ++i)
        table[i] = {latin1[i], static_cast<char32_t>(0xA0 + i), true};
    // Names are compared with their case, so the capital forms need entries of their own. The
    // number of entries has to equal the room added to the table's size above.
    const std::array<NamedReference, 11> others{{{"amp", '&', true},
                                                 {"AMP", '&', true},
                                                 {"lt", '<', true},
                                                 {"LT", '<', true},
                                                 {"gt", '>', true},
                                                 {"GT", '>', true},
                                                 {"quot", '"', true},
                                                 {"QUOT", '"', true},
                                                 {"COPY", 0xA9, true},
                                                 {"REG", 0xAE, true},
                                                 {"apos", '\'', false}}};
    std::ranges::copy(others, table.begin() + latin1.size());
    return table;
}();

// Comes to 6, as in "brvbar", and follows the table when a longer name is added.
constexpr std::size_t kLongestReferenceName =
    std::ranges::max(kNamedReferences, {}, [](const NamedReference& r) { return r.name.size(); }).name.size();

// What a numeric reference to 0x80..0x9F stands for: the character of Windows-1252 there, where it
// has one.
constexpr std::array<char32_t, 32> kC1Replacements{0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                                   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

struct Reference {
    char32_t codePoint;
    std::size_t length;  // of the reference after its "&", its ";" included
};

std::optional<Reference> numericReference(std::string_view text)
{
    // text begins after "&#".
    const bool hex = !text.empty() && (text.front() == 'x' || text.front() == 'X');
    std::size_t at = hex ? 1 : 0;
    // Tells a reference without digits, such as "&#;" or "&#x;", which stays as text, from one
    // whose value is zero.
    const std::size_t firstDigit = at;
    char32_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = hex ? hexDigitValue(text[at]) : (isAsciiDigit(text[at]) ? text[at] - '0' : -1);
        if (digit < 0)
            break;
        // Beyond Unicode it stays beyond, however many digits follow.
        value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
    }
    if (at == firstDigit)
        return std::nullopt;
    if (at < text.size() && text[at] == ';')
        ++at;
    // Zero, surrogates and anything beyond U+10FFFF become U+FFFD. In the C1 range the table
    // decides: "&#150;" is 0x96, entry 22, and gives U+2013, an en dash.
    if (value == 0 || !isUnicodeScalarValue(value))
        value = kReplacementCharacter;
    else if (value >= 0x80 && value <= 0x9F)
        value = kC1Replacements[value - 0x80];
    // With its "#".
    return Reference{value, at + 1};
}

// text begins after the "&". A name closed by ";" is tried first, and is the only way to get
// "apos"; the length returned counts the ";" in that case alone.
std::optional<Reference> namedReference(std::string_view text)
{
    // The run may go one past the longest name. That is enough to show that no name fits exactly,
    // and it spares reading a long word to its end.
    std::size_t run = 0;
    while (run < text.size() && run <= kLongestReferenceName && isAsciiAlphanumeric(text[run]))
        ++run;
    if (run < text.size() && text[run] == ';') {
        const auto exact = std::ranges::find(kNamedReferences, text.substr(0, run), &NamedReference::name);
        if (exact != kNamedReferences.end())
            return Reference{exact->codePoint, run + 1};
    }
    // The longest old name the letters begin with; in an attribute, not when a letter, a digit or
    // "=" follows it, so that a query string's "&copy=1" stays as it is.
    const NamedReference* longest = nullptr;
    for (const NamedReference& reference : kNamedReferences) {
        if (reference.mayOmitSemicolon && text.substr(0, run).starts_with(reference.name)
            && (!longest || reference.name.size() > longest->name.size()))
            longest = &reference;
    }
    if (!longest)
        return std::nullopt;
    const std::size_t length = longest->name.size();
    if (length < text.size() && (isAsciiAlphanumeric(text[length]) || text[length] == '='))
        return std::nullopt;
    return Reference{longest->codePoint, length};
}

// Elements whose contents hold no tags, up to their own end tag.
constexpr std::array<std::string_view, 9> kRawTextElements{"script",   "style",    "xmp",   "iframe",  "noembed",
                                                           "noframes", "noscript", "title", "textarea"};

// Good for one call of read(), which moves the result out. names_ refers to the caller's list
// without copying its elements, so the object must not outlive the call that made it.
class HtmlTokenizer {
public:
    HtmlTokenizer(std::string_view text, std::initializer_list<std::string_view> names) : text_(text), names_(names) {}

    HtmlReading read()
    {
        while (at_ < text_.size()) {
            const std::size_t open = text_.find('<', at_);
            if (open == std::string_view::npos)
                break;
            // Steps past the "<" before looking further, so each round makes progress; a "<"
            // followed by a blank or a digit is left as plain text.
            at_ = open + 1;
            const char c = peek();
            if (isAsciiLetter(c)) {
                startTag(open);
            } else if (c == '/') {
                // An end tag is read with its attributes, so that a ">" inside quotes does not end
                // it early. "</>" is passed over, and "</" before any other character runs to the
                // next ">".
                ++at_;
                if (isAsciiLetter(peek()))
                    readTag(open, nullptr);
                else if (peek() == '>')
                    ++at_;
                else if (at_ < text_.size())
                    skipPast(">");
            } else if (c == '!') {
                ++at_;
                markupDeclaration();
            } else if (c == '?') {
                skipPast(">");
            }
        }
        return std::move(reading_);
    }

private:
    char peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
    bool atEnd() const { return at_ >= text_.size(); }

    void skipWhitespace()
    {
        while (!atEnd() && isAsciiWhitespace(peek()))
            ++at_;
    }

    // On past the first mark from here, or to the end.
    void skipPast(std::string_view mark)
    {
        const std::size_t found = text_.find(mark, at_);
        at_ = found == std::string_view::npos ? text_.size() : found + mark.size();
    }

    void markupDeclaration()
    {
        if (text_.substr(at_).starts_with("--")) {
            at_ += 2;
            // "<!-->" and "<!--->" are complete, empty comments; a search for "-->" from here
            // would miss their end and swallow what follows.
            if (peek() == '>') {
                ++at_;
            } else if (peek() == '-' && peek(1) == '>') {
                at_ += 2;
            } else {
                const std::size_t plain = text_.find("-->", at_);
                const std::size_t banged = text_.find("--!>", at_);
                // npos is the largest value, so min() gives the nearer mark, or the only one
                // present. "--!>" is one character longer, hence 4 in place of 3.
                const std::size_t end = std::min(plain, banged);
                at_ = end == std::string_view::npos ? text_.size() : end + (end == plain ? 3 : 4);
            }
            return;
        }
        // A doctype, a CDATA section outside foreign content and anything else end at the next ">".
        skipPast(">");
    }

    void startTag(std::size_t open)
    {
        HtmlStartTag tag;
        if (!readTag(open, &tag))
            return;
        // tag.name is in lower case, so the names asked for have to be too. They are tested first,
        // which means that a text-only element among them is listed and its contents are then read
        // as markup.
        if (std::ranges::find(names_, tag.name) != names_.end())
            reading_.tags.push_back(std::move(tag));
        else if (tag.name == "plaintext")
            at_ = text_.size();
        else if (std::ranges::find(kRawTextElements, tag.name) != kRawTextElements.end())
            rawText(tag.name);
    }

    // The element's contents, up to "</name" followed by a blank, "/" or ">", or the end.
    void rawText(const std::string& name)
    {
        const std::size_t from = at_;
        std::size_t end = text_.size();
        for (std::size_t close = text_.find("</", at_); close != std::string_view::npos;
             close = text_.find("</", close + 2)) {
            // The name has to end here, so "</styles>" does not close a style element. Comparing
            // after with the size first is what keeps text_[after] within the text.
            const std::size_t after = close + 2 + name.size();
            if (after <= text_.size() && equalsIgnoringAsciiCase(text_.substr(close + 2, name.size()), name)
                && (after == text_.size() || isAsciiWhitespace(text_[after]) || text_[after] == '/'
                    || text_[after] == '>')) {
                end = close;
                break;
            }
        }
        // This holds without an end tag too: the rest of the text is then the sheet.
        if (name == "style")
            reading_.styles.push_back(text_.substr(from, end - from));
        // Stops on the "</", so that read() handles the end tag in its usual way.
        at_ = end;
    }

    // A tag's name and attributes, from its first letter to past its ">"; false when the text ends
    // first. An end tag's attributes are read and dropped.
    bool readTag(std::size_t open, HtmlStartTag* tag)
    {
        // Expects at_ on the first letter of the name. open is the position of the "<" and serves
        // only for the attributes' offsets.
        std::string name;
        while (!atEnd() && !isAsciiWhitespace(peek()) && peek() != '/' && peek() != '>')
            name += asciiLower(text_[at_++]);
        if (tag)
            tag->name = std::move(name);
        while (true) {
            skipWhitespace();
            if (atEnd())
                return false;
            if (peek() == '>') {
                ++at_;
                return true;
            }
            // A "/" elsewhere in the tag only separates attributes. "/>" ends the tag exactly as
            // ">" does, and the caller is not told which it was, so a script tag written with "/>"
            // still opens a script.
            if (peek() == '/') {
                ++at_;
                if (peek() == '>') {
                    ++at_;
                    return true;
                }
                continue;
            }
            HtmlAttribute attribute;
            if (!readAttribute(attribute, open))
                return false;
            // Repeated attributes are all kept in the order written; choosing between them is up
            // to the reader.
            if (tag)
                tag->attributes.push_back(std::move(attribute));
        }
    }

    bool readAttribute(HtmlAttribute& attribute, std::size_t open)
    {
        // Has to be taken before at_ moves. It counts from the "<": in "<body text=red>" the
        // offset of text is 6.
        attribute.offset = at_ - open;
        // A name may begin with "=", and holds anything up to a blank, "/", ">" or "=".
        attribute.name += asciiLower(text_[at_++]);
        while (!atEnd() && !isAsciiWhitespace(peek()) && peek() != '/' && peek() != '>' && peek() != '=')
            attribute.name += asciiLower(text_[at_++]);
        skipWhitespace();
        // Without a "=" the value stays empty, and at_ is already on whatever comes after the
        // name.
        if (peek() != '=')
            return !atEnd();
        ++at_;
        skipWhitespace();
        if (atEnd())
            return false;
        const char quote = peek();
        // In "a=>" the value is empty, and the ">" is left for readTag() to end the tag with.
        if (quote == '>')
            return true;
        std::size_t from = at_;
        std::size_t end = 0;
        if (quote == '"' || quote == '\'') {
            ++from;
            end = text_.find(quote, from);
            if (end == std::string_view::npos)
                return false;
            at_ = end + 1;
        } else {
            // A "/" is part of an unquoted value: "<a href=x/>" gives "x/".
            while (!atEnd() && !isAsciiWhitespace(peek()) && peek() != '>')
                ++at_;
            if (atEnd())
                return false;
            end = at_;
        }
        // For text="&#35;fff" the raw value is "&#35;fff" and the decoded one "#fff".
        attribute.rawValue = text_.substr(from, end - from);
        attribute.value = decodeAttributeValue(attribute.rawValue);
        return true;
    }

    std::string_view text_;
    std::initializer_list<std::string_view> names_;
    std::size_t at_ = 0;
    HtmlReading reading_;
};

}  // namespace

// Works in one pass and does not look again at what a reference produced: "&amp;lt;" becomes
// "&lt;", not "<".
std::string decodeAttributeValue(std::string_view raw)
{
    std::string value;
    value.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        const char c = raw[at];
        // CR and CR LF both come out as one LF.
        if (c == '\r') {
            value += '\n';
            at += at + 1 < raw.size() && raw[at + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (c == '\0') {
            appendUtf8(value, kReplacementCharacter);
            ++at;
            continue;
        }
        if (c == '&') {
            const std::string_view rest = raw.substr(at + 1);
            const std::optional<Reference> reference = rest.starts_with('#')
                                                           ? numericReference(rest.substr(1))
                                                           : (rest.empty() ? std::nullopt : namedReference(rest));
            if (reference) {
                appendUtf8(value, reference->codePoint);
                // The 1 stands for the "&", which the reference's length leaves out.
                at += 1 + reference->length;
                continue;
            }
        }
        // A "&" that begins no reference is copied here by itself, and the text after it is read
        // as usual: "&&amp;" gives "&&".
        value += c;
        ++at;
    }
    return value;
}

// Each call has a tokenizer of its own, so nothing carries over between texts. With an empty list
// of names only the style contents are gathered.
HtmlReading readHtmlTags(std::string_view text, std::initializer_list<std::string_view> names)
{
    return HtmlTokenizer(text, names).read();
}

}  // namespace tintwell
