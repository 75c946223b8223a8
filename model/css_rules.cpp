/*
 * Reads a style sheet in two passes: a tokenizer cuts the text into tokens, and a parser walks the
 * token list by index and builds rules from it. A token keeps its text as a view into the sheet,
 * beside its name or contents with escapes resolved; the rules copy what they need into their own
 * strings, so the sheet has to live only until reading ends. One function finds where a block or
 * function ends, and every search for ";" or "{" steps by whole components through it. Broken
 * input raises no error: the piece is dropped or ends with its range, and reading goes on.
 */
#include "model/css_rules.h"

#include "model/ascii.h"
#include "model/utf8.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace tintwell {

namespace {

// ---------------------------------------------------------------------------------------------
// Tokens

struct Token {
    // BadString and BadUrl stay in the list as single tokens, so the parser can step over them. At
    // the top level of a value they become components of kind Other.
    enum class Type {
        Ident,
        Function,
        AtKeyword,
        Hash,
        String,
        BadString,
        Url,
        BadUrl,
        Delim,
        Number,
        Percentage,
        Dimension,
        Whitespace,
        Comment,
        Cdo,
        Cdc,
        Colon,
        Semicolon,
        Comma,
        OpenSquare,
        CloseSquare,
        OpenParen,
        CloseParen,
        OpenCurly,
        CloseCurly,
    };
    Type type;
    std::string value;        // a name, a string's or url's contents, escapes resolved; a delim's character
    std::string_view source;  // as written
};
using Type = Token::Type;

// CR LF is two of these characters, so code that skips a line end checks for the pair and takes it
// as one.
constexpr bool isNewline(char c) { return c == '\n' || c == '\r' || c == '\f'; }

// The reading functions move at_ forward and never back; looking ahead goes through peek() and
// has(), which leave it where it is.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    std::vector<Token> tokens()
    {
        std::vector<Token> tokens;
        // A guess of four characters a token, to save regrowth; the list simply grows when tokens
        // are shorter.
        tokens.reserve(text_.size() / 4);
        while (at_ < text_.size()) {
            const std::size_t from = at_;
            Token token = next();
            // The functions that build tokens leave source empty. It is cut here from the distance
            // at_ moved, so the sources joined in order give the sheet again, blanks and comments
            // included.
            token.source = text_.substr(from, at_ - from);
            tokens.push_back(std::move(token));
        }
        return tokens;
    }

private:
    // Past the end this gives NUL, which a sheet can hold too, so code that must tell the two
    // apart also asks has().
    char peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
    bool has(std::size_t ahead) const { return at_ + ahead < text_.size(); }

    // A "\" before a line end, or as the last character of the sheet, begins no escape. Inside
    // quotes string() handles both cases itself.
    bool validEscape(std::size_t ahead = 0) const
    {
        return has(ahead) && peek(ahead) == '\\' && has(ahead + 1) && !isNewline(peek(ahead + 1));
    }
    bool startsIdent(std::size_t ahead = 0) const
    {
        const char c = peek(ahead);
        if (!has(ahead))
            return false;
        // A "-" needs a name start, a second "-" or an escape after it: "-x" and "--x" begin
        // identifiers, "-5" and a lone "-" do not.
        if (c == '-')
            return (has(ahead + 1) && (isCssNameStart(peek(ahead + 1)) || peek(ahead + 1) == '-'))
                   || validEscape(ahead + 1);
        return isCssNameStart(c) || validEscape(ahead);
    }
    std::size_t numberLength() const { return cssNumberLength(text_.substr(at_)); }
    bool startsNumber() const { return numberLength() > 0; }

    // After a "\": the character it stands for, appended.
    void escape(std::string& into)
    {
        if (!has(0)) {
            appendUtf8(into, kReplacementCharacter);
            return;
        }
        if (isHexDigit(peek())) {
            char32_t value = 0;
            // Six digits at most, then one blank that only ends the number and is swallowed: "\41
            // b" gives "Ab", while "\41b" is the single character U+041B.
            for (int digits = 0; digits < 6 && isHexDigit(peek()); ++digits)
                value = value * 16 + static_cast<char32_t>(hexDigitValue(text_[at_++]));
            if (peek() == '\r' && peek(1) == '\n')
                at_ += 2;
            else if (has(0) && isAsciiWhitespace(peek()))
                ++at_;
            appendUtf8(into, value == 0 ? kReplacementCharacter : value);
            return;
        }
        // Any other character stands for itself. It is copied by its decoded length, so that a
        // character of several bytes is not split.
        const std::size_t length = decodeUtf8(text_.substr(at_)).length;
        into.append(text_.substr(at_, length));
        at_ += length;
    }

    // Stops at the first character that is neither a name character nor an escape, and gives an
    // empty string if that is the first one. It does not check how the name begins, which lets a
    // hash start with a digit, as in "#1E90FF"; callers that need an identifier ask startsIdent()
    // first.
    std::string name()
    {
        std::string name;
        while (has(0)) {
            if (isCssNameCharacter(peek())) {
                name += text_[at_++];
            } else if (validEscape()) {
                ++at_;
                escape(name);
            } else {
                break;
            }
        }
        return name;
    }

    // The digits are not kept in value; they remain in source. What follows them directly decides
    // the kind: "10px" is a Dimension with the value "px", "50%" a Percentage, and "10 px" a
    // Number, a blank and an identifier.
    Token numeric()
    {
        at_ += numberLength();
        if (startsIdent())
            return {Type::Dimension, name(), {}};
        if (peek() == '%') {
            ++at_;
            return {Type::Percentage, {}, {}};
        }
        return {Type::Number, {}, {}};
    }

    // A string still open when the sheet ends counts with what was read so far, but a bare line
    // end inside makes it a BadString and its contents are lost.
    Token string(char quote)
    {
        ++at_;
        std::string value;
        while (has(0)) {
            const char c = peek();
            if (c == quote) {
                ++at_;
                return {Type::String, std::move(value), {}};
            }
            // The line end is not taken, so it begins the next token and reading goes on normally
            // from there.
            if (isNewline(c))
                return {Type::BadString, {}, {}};
            ++at_;
            if (c != '\\') {
                value += c;
            } else if (!has(0)) {
                // A "\" at the end stands for nothing.
            } else if (isNewline(peek())) {
                // An escaped line end continues the string on the next line and adds nothing to
                // its value.
                at_ += peek() == '\r' && peek(1) == '\n' ? 2 : 1;
            } else {
                escape(value);
            }
        }
        return {Type::String, std::move(value), {}};
    }

    // After "url(" with no quote: the address up to ")", or a bad url up to the ")" that ends it.
    Token url()
    {
        std::string address;
        while (has(0) && isAsciiWhitespace(peek()))
            ++at_;
        while (has(0)) {
            const char c = peek();
            if (c == ')') {
                ++at_;
                return {Type::Url, std::move(address), {}};
            }
            if (isAsciiWhitespace(c)) {
                // Blanks may stand only before the closing ")": "url(a.png )" has an address,
                // "url(a b)" is a bad url.
                while (has(0) && isAsciiWhitespace(peek()))
                    ++at_;
                if (!has(0) || peek() == ')') {
                    at_ += has(0) ? 1 : 0;
                    return {Type::Url, std::move(address), {}};
                }
                return badUrl();
            }
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\'' || c == '(' || byte < 0x09 || byte == 0x0B || (byte >= 0x0E && byte < 0x20)
                || byte == 0x7F)
                return badUrl();
            if (c == '\\') {
                if (!validEscape())
                    return badUrl();
                ++at_;
                escape(address);
                continue;
            }
            address += c;
            ++at_;
        }
        return {Type::Url, std::move(address), {}};
    }

    // An escaped ")" does not end it, hence the extra step over the "\". Everything else up to the
    // ")" is swallowed, ";" and "}" included, so "url(a b;c)" is one token and cannot cut short
    // the declaration it stands in.
    Token badUrl()
    {
        while (has(0) && peek() != ')') {
            if (validEscape())
                ++at_;
            ++at_;
        }
        at_ += has(0) ? 1 : 0;
        return {Type::BadUrl, {}, {}};
    }

    Token identLike()
    {
        std::string value = name();
        if (peek() != '(')
            return {Type::Ident, std::move(value), {}};
        ++at_;
        if (equalsIgnoringAsciiCase(value, "url")) {
            // Looks past the blanks without moving at_. If a quote follows, "url(" stays an
            // ordinary Function, so that the address becomes a String token; componentAt() makes a
            // url of the two later.
            std::size_t ahead = 0;
            while (isAsciiWhitespace(peek(ahead)))
                ++ahead;
            if (peek(ahead) != '"' && peek(ahead) != '\'')
                return url();
        }
        return {Type::Function, std::move(value), {}};
    }

    // The order of the tests carries meaning: a comment comes before a lone "/", a number before a
    // name, and whatever no test claims becomes a Delim.
    Token next()
    {
        const char c = peek();
        if (c == '/' && peek(1) == '*') {
            const std::size_t end = text_.find("*/", at_ + 2);
            at_ = end == std::string_view::npos ? text_.size() : end + 2;
            return {Type::Comment, {}, {}};
        }
        if (isAsciiWhitespace(c)) {
            while (has(0) && isAsciiWhitespace(peek()))
                ++at_;
            return {Type::Whitespace, {}, {}};
        }
        if (c == '"' || c == '\'')
            return string(c);
        if (isAsciiDigit(c) || ((c == '+' || c == '.') && startsNumber()))
            return numeric();
        if (c == '-') {
            if (startsNumber())
                return numeric();
            // Has to come before startsIdent(), which accepts any "--" and would read "-->" as the
            // identifier "--" followed by ">".
            if (peek(1) == '-' && peek(2) == '>') {
                at_ += 3;
                return {Type::Cdc, {}, {}};
            }
        }
        if (startsIdent())
            return identLike();
        if (c == '#' && (isCssNameCharacter(peek(1)) || validEscape(1))) {
            ++at_;
            return {Type::Hash, name(), {}};
        }
        if (c == '@' && startsIdent(1)) {
            ++at_;
            return {Type::AtKeyword, name(), {}};
        }
        if (c == '<' && text_.substr(at_).starts_with("<!--")) {
            at_ += 4;
            return {Type::Cdo, {}, {}};
        }
        static constexpr std::pair<char, Type> kPunctuation[] = {
            {':', Type::Colon},      {';', Type::Semicolon},   {',', Type::Comma},
            {'[', Type::OpenSquare}, {']', Type::CloseSquare}, {'(', Type::OpenParen},
            {')', Type::CloseParen}, {'{', Type::OpenCurly},   {'}', Type::CloseCurly},
        };
        for (const auto& [character, type] : kPunctuation) {
            if (c == character) {
                ++at_;
                return {type, {}, {}};
            }
        }
        // Takes a whole character, so one of several bytes gives one Delim and not one for each
        // byte.
        const std::size_t length = decodeUtf8(text_.substr(at_)).length;
        Token delim{Type::Delim, std::string(text_.substr(at_, length)), {}};
        at_ += length;
        return delim;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Rules

bool isBlank(const Token& token) { return token.type == Type::Whitespace || token.type == Type::Comment; }

// The token that closes a block the token opens, if it opens one.
std::optional<Type> closerOf(const Token& token)
{
    switch (token.type) {
    // A Function token already includes its "(", so it opens a block just as a lone "(" does.
    case Type::Function:
    case Type::OpenParen: return Type::CloseParen;
    case Type::OpenSquare: return Type::CloseSquare;
    case Type::OpenCurly: return Type::CloseCurly;
    default: return std::nullopt;
    }
}

// A name as the colour parser can take it: one that needs no escape.
bool isPlainName(std::string_view name)
{
    // The empty name is ruled out separately because all_of() holds when there are no characters.
    return !name.empty() && std::ranges::all_of(name, [](char c) { return isCssNameCharacter(c); });
}

// The reading functions work on half-open ranges of token indexes and treat the end they are given
// as a hard limit, so reading inside a block cannot run into what follows it. tokens_ does not
// change after construction, which keeps references into it valid.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    std::vector<CssRule> rules()
    {
        std::vector<CssRule> rules;
        std::size_t at = 0;
        const std::size_t end = tokens_.size();
        while (at < end) {
            const Token& token = tokens_[at];
            // The "<!--" and "-->" marks count as blanks between rules only; inside a prelude they
            // are tokens like any other.
            if (isBlank(token) || token.type == Type::Cdo || token.type == Type::Cdc) {
                ++at;
            } else if (token.type == Type::AtKeyword) {
                at = pastAtRule(at + 1, end);
            } else {
                const std::size_t prelude = at;
                // Stepping by components keeps a "{" inside "(" or "[" from being taken for the
                // start of the rule's block.
                while (at < end && tokens_[at].type != Type::OpenCurly)
                    at = pastComponent(at, end).next;
                if (at == end)
                    break;
                const Component block = pastComponent(at, end);
                // Reading up to contentEnd keeps the "}" out of the last declaration; for a block
                // left open it is the end of the sheet.
                CssRule rule{selectors(prelude, at), declarations(at + 1, block.contentEnd)};
                // Each rule returned therefore has at least one declaration.
                if (!rule.declarations.empty())
                    rules.push_back(std::move(rule));
                at = block.next;
            }
        }
        return rules;
    }

private:
    // For a closed block next is contentEnd + 1; for one left open both are the end of the range.
    // text() tells the two cases apart by this.
    struct Component {
        std::size_t next;        // the token after it
        std::size_t contentEnd;  // of a block: its closing token, or the end where none closes it
    };

    // One component value from at: a token, or a block or function with all it holds.
    Component pastComponent(std::size_t at, std::size_t end) const
    {
        const std::optional<Type> closer = closerOf(tokens_[at]);
        if (!closer)
            return {at + 1, at + 1};
        // The closers still awaited, innermost last. A list in place of recursion means that deep
        // nesting uses no call stack.
        std::vector<Type> open{*closer};
        for (std::size_t i = at + 1; i < end; ++i) {
            // Only the innermost closer counts and any other is passed over as content. In "( [ )
            // ] )" the first ")" comes while "]" is awaited, so the block ends at the last ")".
            if (tokens_[i].type == open.back()) {
                open.pop_back();
                if (open.empty())
                    return {i + 1, i};
            } else if (const auto inner = closerOf(tokens_[i])) {
                open.push_back(*inner);
            }
        }
        return {end, end};
    }

    // Starts after the at-keyword and ends past the first ";" or the first "{" block, whichever
    // comes first. "@import url(a.css);" ends at its ";", while "@media print { a { color: red }
    // }" goes as one piece with its inner rules.
    std::size_t pastAtRule(std::size_t at, std::size_t end) const
    {
        while (at < end) {
            if (tokens_[at].type == Type::Semicolon)
                return at + 1;
            if (tokens_[at].type == Type::OpenCurly)
                return pastComponent(at, end).next;
            at = pastComponent(at, end).next;
        }
        return end;
    }

    std::vector<std::string> selectors(std::size_t from, std::size_t to) const
    {
        std::vector<std::string> list(1);
        for (std::size_t at = from; at < to; ++at) {
            const Token& token = tokens_[at];
            if (token.type == Type::Comma) {
                list.emplace_back();
                continue;
            }
            std::string& selector = list.back();
            if (token.type == Type::Comment)
                continue;
            if (token.type == Type::Whitespace) {
                if (!selector.empty() && selector.back() != ' ')
                    selector += ' ';
            } else if (token.type == Type::Ident) {
                std::ranges::transform(token.value, std::back_inserter(selector), asciiLower);
            } else {
                selector += token.source;
            }
        }
        // One pop_back() is enough, since a run of blanks has added a single space.
        for (std::string& selector : list) {
            if (!selector.empty() && selector.back() == ' ')
                selector.pop_back();
        }
        return list;
    }

    // Cuts the block at each ";" that is not nested deeper and lets readDeclaration() judge each
    // piece, so a mistake costs one piece and not the whole block: in "color red; margin: 0" only
    // the first is lost.
    std::vector<CssDeclaration> declarations(std::size_t from, std::size_t to)
    {
        std::vector<CssDeclaration> list;
        std::size_t at = from;
        while (at < to) {
            const Token& token = tokens_[at];
            if (isBlank(token) || token.type == Type::Semicolon) {
                ++at;
                continue;
            }
            if (token.type == Type::AtKeyword) {
                at = pastAtRule(at + 1, to);
                continue;
            }
            // Everything up to the next ";" of this block is one declaration, or one given up on.
            const std::size_t start = at;
            while (at < to && tokens_[at].type != Type::Semicolon)
                at = pastComponent(at, to).next;
            // A piece that begins with anything but a name, such as "*color: red", has already
            // been stepped over and is left out.
            if (token.type == Type::Ident) {
                if (auto declaration = readDeclaration(start, at))
                    list.push_back(std::move(*declaration));
            }
        }
        return list;
    }

    std::optional<CssDeclaration> readDeclaration(std::size_t from, std::size_t to)
    {
        CssDeclaration declaration;
        std::ranges::transform(tokens_[from].value, std::back_inserter(declaration.property), asciiLower);
        std::size_t at = from + 1;
        while (at < to && isBlank(tokens_[at]))
            ++at;
        // Blanks and comments may precede the ":". With anything else there, the piece is no
        // declaration and uses up no order number.
        if (at == to || tokens_[at].type != Type::Colon)
            return std::nullopt;
        ++at;
        // "!important" at the end, with blanks and comments anywhere around its two parts.
        std::size_t end = to;
        std::optional<std::size_t> bang;
        // Important holds only while nothing but blanks and comments follows. Any other token sets
        // the state back to Value, so an "!important" in the middle does not count and stays in
        // the value.
        enum class State { Value, Bang, Important } state = State::Value;
        for (std::size_t i = at; i < to; ++i) {
            const Token& token = tokens_[i];
            if (state == State::Value && token.type == Type::Delim && token.value == "!") {
                state = State::Bang;
                bang = i;
            } else if (state == State::Bang && token.type == Type::Ident
                       && equalsIgnoringAsciiCase(token.value, "important")) {
                state = State::Important;
            } else if (!isBlank(token)) {
                state = State::Value;
            }
        }
        if (state == State::Important) {
            declaration.important = true;
            end = *bang;
        }
        // An empty value, as in "color:;", still gives a declaration, so a reader has to expect an
        // empty list.
        for (std::size_t i = at; i < end;) {
            if (isBlank(tokens_[i])) {
                ++i;
                continue;
            }
            const Component component = pastComponent(i, end);
            declaration.value.push_back(componentAt(i, component));
            i = component.next;
        }
        // The counter runs on across rules and moves only for declarations taken, so the numbers
        // rise without gaps in sheet order.
        declaration.order = order_++;
        return declaration;
    }

    static CssComponent::Kind kindOf(Type type)
    {
        switch (type) {
        case Type::Ident: return CssComponent::Kind::Keyword;
        case Type::Hash: return CssComponent::Kind::Hash;
        case Type::Url: return CssComponent::Kind::Url;
        case Type::Function: return CssComponent::Kind::Function;
        // The unit or "%" is not lost: it remains in the component's text.
        case Type::Number:
        case Type::Percentage:
        case Type::Dimension: return CssComponent::Kind::Number;
        case Type::Comma: return CssComponent::Kind::Comma;
        default: return CssComponent::Kind::Other;
        }
    }

    CssComponent componentAt(std::size_t at, Component extent) const
    {
        const Token& token = tokens_[at];
        CssComponent component{kindOf(token.type), {}, std::string(token.source)};
        if (token.type == Type::Ident || token.type == Type::Url || token.type == Type::Function)
            component.name = token.value;
        // Escapes are written out where the result is a plain name: "r\65 d" becomes "red". A name
        // such as "a\:b" would read differently without its "\", so it keeps its source.
        if (token.type == Type::Ident && isPlainName(token.value))
            component.text = token.value;
        else if (closerOf(token))
            component.text = text(at, extent);
        if (token.type == Type::Function && equalsIgnoringAsciiCase(token.value, "url")) {
            // url("address"): a url as much as url(address) is.
            std::vector<const Token*> arguments;
            for (std::size_t i = at + 1; i < extent.contentEnd; ++i) {
                if (!isBlank(tokens_[i]))
                    arguments.push_back(&tokens_[i]);
            }
            // Only a single string makes it a url; with no argument, or more than one, it stays a
            // Function. In either case text keeps the function form.
            if (arguments.size() == 1 && arguments[0]->type == Type::String) {
                component.kind = CssComponent::Kind::Url;
                component.name = arguments[0]->value;
            }
        }
        return component;
    }

    // A block or function as written, comments as blanks and closed if the sheet left it open.
    std::string text(std::size_t at, Component extent) const
    {
        const Token& opening = tokens_[at];
        // The source of a function token ends in "(", so the parenthesis is added by hand only
        // where the resolved name replaces the source.
        std::string text = opening.type == Type::Function && isPlainName(opening.value) ? opening.value + "("
                                                                                        : std::string(opening.source);
        for (std::size_t i = at + 1; i < extent.contentEnd; ++i) {
            const Token& token = tokens_[i];
            if (token.type == Type::Comment)
                text += ' ';
            else if (token.type == Type::Ident && isPlainName(token.value))
                text += token.value;
            else
                text += token.source;
        }
        // contentEnd lies before next only if a closing token was found. Otherwise the closer is
        // supplied: a sheet that breaks off at "rgb(1,2,3" gives "rgb(1,2,3)".
        if (extent.contentEnd < extent.next)
            text += tokens_[extent.contentEnd].source;
        else
            text += opening.type == Type::OpenSquare ? "]" : opening.type == Type::OpenCurly ? "}" : ")";
        return text;
    }

    std::vector<Token> tokens_;
    std::size_t order_ = 0;
};

}  // namespace

std::vector<CssRule> readStyleSheet(std::string_view sheet) { return Parser(Tokenizer(sheet).tokens()).rules(); }

}  // namespace tintwell
