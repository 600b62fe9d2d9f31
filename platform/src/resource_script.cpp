// Reader of resource scripts: dialog templates, string tables and picture resources.
//
// The script is a sequence of statements made of tokens (numbers, "strings", words and the
// punctuation , | = { }). Commas between fields are optional. Comments run from // to the end
// of the line or between /* and */. Texts are UTF-8 in the script and stored in cp1251; a
// character the code page cannot hold is an error, as is anything the grammar does not know:
// a resource that silently lost a control or a flag would fail far from its cause.
#include <cctype>
#include <charconv>
#include <cstdio>
#include <set>

#include "platform/resource.h"
#include "platform/text.h"

namespace platform {

// Turns the text of a resource script into a ResourceScript in two passes. Lexer reads the whole
// source into a list of tokens closed by an End token, converting texts to cp1251 on the way;
// Parser then walks that list statement by statement and fills one ResourceScript. Tables of
// keywords, window classes and flag words decide which fields and flags a control takes. Both
// passes stop at the first error by throwing ResourceError, whose message starts with the file and
// line, so a caller gets a complete script or none.
ResourceError::ResourceError(std::string file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(std::move(file)),
      line_(line) {}

// Linear search that returns the first match, or null when there is none. The id -1 may be shared
// by several controls, so looking it up yields just the first of them. The pointer refers into
// this template's own list.
const ControlTemplate* DialogTemplate::Find(int controlId) const {
    for (const ControlTemplate& c : controls)
        if (c.id == controlId) return &c;
    return nullptr;
}

namespace {

enum class TokenType { Number, String, Word, Punct, End };

struct Token {
    TokenType type = TokenType::End;
    std::string text;  // Word / Punct: as written; String: cp1251 contents
    long long number = 0;
    // Line on which the token starts. It serves more than error messages: ControlFlags compares it
    // to decide whether a word still belongs to the control before it.
    int line = 0;
};

// ---------------------------------------------------------------------------------------------
// Tokens
// ---------------------------------------------------------------------------------------------
class Lexer {
public:
    // Both views are kept without copying, so the source and the file name must outlive the lexer.
    // The tokens own their text and do not need the source afterwards.
    Lexer(std::string_view src, std::string_view file) : src_(src), file_(file) {}

    // The list ends with one End token even for an empty source, and the parser's Peek and Next
    // depend on that. The first character alone picks the token type. A '-' always starts a
    // number, so 10-5 gives the two numbers 10 and -5.
    std::vector<Token> Run() {
        std::vector<Token> out;
        for (;;) {
            SkipSpaceAndComments();
            Token t;
            t.line = line_;
            if (pos_ >= src_.size()) {
                out.push_back(t);
                return out;
            }
            // The tests below cast c to unsigned char because a UTF-8 byte above 0x7F can be
            // negative as a plain char, which isdigit and isalpha do not accept.
            char c = src_[pos_];
            if (c == '"') {
                t.type = TokenType::String;
                t.text = ReadString();
            } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
                t.type = TokenType::Number;
                t.number = ReadNumber();
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                t.type = TokenType::Word;
                while (pos_ < src_.size() &&
                       (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_'))
                    t.text += src_[pos_++];
            } else if (c == ',' || c == '|' || c == '=' || c == '{' || c == '}') {
                t.type = TokenType::Punct;
                t.text = std::string(1, c);
                ++pos_;
            } else {
                Fail(std::string("unexpected character '") + c + "'");
            }
            out.push_back(std::move(t));
        }
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw ResourceError(std::string(file_), line_, message);
    }

    void SkipSpaceAndComments() {
        while (pos_ < src_.size()) {
            char c = src_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (src_.substr(pos_, 2) == "//") {
                while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
            } else if (src_.substr(pos_, 2) == "/*") {
                std::size_t end = src_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) Fail("comment not closed");
                // Newlines inside the comment still count, or every later token would carry too
                // small a line number.
                for (std::size_t i = pos_; i < end; ++i)
                    if (src_[i] == '\n') ++line_;
                pos_ = end + 2;
            } else if (pos_ == 0 && src_.substr(0, 3) == "\xEF\xBB\xBF") {
                pos_ = 3;  // UTF-8 byte-order mark
            } else {
                return;
            }
        }
    }

    // Reads an optional minus, an optional 0x and the digits, and applies the sign last: -0x10 is
    // read as 16 in base 16 and returned as -16. The magnitude may not exceed 0x7FFFFFFF, so the
    // result fits an int with either sign.
    long long ReadNumber() {
        std::size_t start = pos_;
        if (src_[pos_] == '-') ++pos_;
        int base = 10;
        if (src_.substr(pos_, 2) == "0x" || src_.substr(pos_, 2) == "0X") {
            base = 16;
            pos_ += 2;
        }
        std::size_t digits = pos_;
        while (pos_ < src_.size() && std::isxdigit(static_cast<unsigned char>(src_[pos_]))) ++pos_;
        // A letter or underscore right after the digits makes the number malformed instead of
        // starting a new word. For 10px the digits end before the p, and the message quotes '10p',
        // including the character that broke it.
        if (pos_ < src_.size() && (std::isalpha(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_'))
            Fail("malformed number '" + std::string(src_.substr(start, pos_ - start + 1)) + "'");
        long long value = 0;
        // The scan above accepts hex digits in either base, so the check that from_chars consumed
        // everything is what rejects 12ab: base 10 stops at the a. An empty digit run catches a
        // lone minus or a bare 0x.
        auto r = std::from_chars(src_.data() + digits, src_.data() + pos_, value, base);
        if (digits == pos_ || r.ec != std::errc() || r.ptr != src_.data() + pos_ ||
            value > 0x7FFFFFFFLL)
            Fail("malformed number '" + std::string(src_.substr(start, pos_ - start)) + "'");
        return src_[start] == '-' ? -value : value;
    }

    // A "..." text: \n \t \\ \" and "" (a quote, as in Windows scripts); UTF-8 to cp1251.
    std::string ReadString() {
        // Steps over the opening quote. The bytes are gathered first and converted as a whole at
        // the end, because one character may span several of them. Since a doubled quote stands
        // for a quote, "a""b" is the single text a"b; two separate texts need a comma or space
        // between them.
        ++pos_;
        std::string utf8;
        for (;;) {
            if (pos_ >= src_.size() || src_[pos_] == '\n') Fail("text not closed by '\"'");
            char c = src_[pos_++];
            if (c == '"') {
                if (pos_ < src_.size() && src_[pos_] == '"') {
                    utf8 += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            if (c == '\\') {
                if (pos_ >= src_.size()) Fail("text not closed by '\"'");
                char e = src_[pos_++];
                switch (e) {
                    case 'n': utf8 += '\n'; break;
                    case 't': utf8 += '\t'; break;
                    case 'r': utf8 += '\r'; break;
                    case '\\': utf8 += '\\'; break;
                    case '"': utf8 += '"'; break;
                    default: Fail(std::string("unknown escape '\\") + e + "'");
                }
                continue;
            }
            utf8 += c;
        }
        return ToCp1251(utf8);
    }

    std::string ToCp1251(const std::string& utf8) const {
        std::string out;
        std::size_t i = 0;
        while (i < utf8.size()) {
            // DecodeUtf8 has to move i past the character it read, since nothing else in this loop
            // advances it.
            char32_t cp = detail::DecodeUtf8(utf8.data(), utf8.size(), i);
            if (cp == 0xFFFFFFFF) Fail("text is not valid UTF-8");
            int byte = detail::Cp1251ByteOf(cp);
            if (byte < 0) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
                Fail(std::string("character ") + hex + " is not in code page 1251");
            }
            out += static_cast<char>(byte);
        }
        return out;
    }

    std::string_view src_;
    std::string_view file_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// ---------------------------------------------------------------------------------------------
// Control kinds: the statement word, what it reads and which flags it takes
// ---------------------------------------------------------------------------------------------
constexpr DWORD kCommonFlags = RS_HIDDEN | RS_DISABLED;

// One row of the grammar. Control reads the text, picture id and control id as the row says, then
// the geometry, then the flags. A flag in implied is not automatically in allowed: CTEXT centres
// by itself, and writing CENTER after it is an error.
struct ControlKeyword {
    const char* word;
    ControlKind kind;
    bool hasText;      // "text" before the id
    bool hasPicture;   // picture resource id before the id
    DWORD implied;     // flags the word itself gives
    DWORD allowed;     // flags the script may add
    bool takesLimit;   // LIMIT=n
};

// Control finds a row by its word, GenericControl by its kind with implied equal to 0. A kind
// listed in kControlClasses therefore needs a row without implied flags; Static reaches LTEXT that
// way, never CTEXT or RTEXT.
constexpr ControlKeyword kControlKeywords[] = {
    {"LTEXT", ControlKind::Static, true, false, 0, kCommonFlags | RS_BORDER, false},
    {"CTEXT", ControlKind::Static, true, false, RS_CENTER, kCommonFlags | RS_BORDER, false},
    {"RTEXT", ControlKind::Static, true, false, RS_RIGHT, kCommonFlags | RS_BORDER, false},
    {"ICON", ControlKind::Picture, false, true, 0, kCommonFlags | RS_BORDER, false},
    {"BITMAP", ControlKind::Picture, false, true, 0, kCommonFlags | RS_BORDER, false},
    {"GROUPBOX", ControlKind::GroupBox, true, false, 0, kCommonFlags, false},
    {"PUSHBUTTON", ControlKind::PushButton, true, false, 0, kCommonFlags | RS_DEFAULT, false},
    {"DEFPUSHBUTTON", ControlKind::PushButton, true, false, RS_DEFAULT, kCommonFlags, false},
    {"CHECKBOX", ControlKind::CheckBox, true, false, 0, kCommonFlags | RS_PUSHLIKE, false},
    {"AUTOCHECKBOX", ControlKind::CheckBox, true, false, 0, kCommonFlags | RS_PUSHLIKE, false},
    {"RADIOBUTTON", ControlKind::RadioButton, true, false, 0, kCommonFlags | RS_GROUP, false},
    {"AUTORADIOBUTTON", ControlKind::RadioButton, true, false, 0, kCommonFlags | RS_GROUP, false},
    {"EDITTEXT", ControlKind::Edit, false, false, 0,
     kCommonFlags | RS_PASSWORD | RS_NUMBER | RS_READONLY | RS_MULTILINE | RS_CENTER | RS_RIGHT, true},
    {"LISTBOX", ControlKind::ListBox, false, false, 0, kCommonFlags | RS_SORT, false},
    {"COMBOBOX", ControlKind::ComboBox, false, false, 0, kCommonFlags | RS_SORT | RS_DROPDOWN, true},
    {"TABCONTROL", ControlKind::Tab, false, false, 0, kCommonFlags, false},
    {"PROGRESS", ControlKind::Progress, false, false, 0, kCommonFlags, false},
    {"SLIDER", ControlKind::Slider, false, false, 0, kCommonFlags | RS_VERTICAL, false},
};

// CONTROL "text", id, "class", ...: the window classes a Windows script would name.
struct ControlClass {
    const char* name;
    ControlKind kind;
};
// Names must match exactly, including case. A class only selects a kind here; its fields, flags
// and LIMIT rule come from the matching row of kControlKeywords.
constexpr ControlClass kControlClasses[] = {
    {"Static", ControlKind::Static},          {"Button", ControlKind::PushButton},
    {"Edit", ControlKind::Edit},              {"ListBox", ControlKind::ListBox},
    {"ComboBox", ControlKind::ComboBox},      {"SysTabControl32", ControlKind::Tab},
    {"msctls_progress32", ControlKind::Progress}, {"msctls_trackbar32", ControlKind::Slider},
};

struct FlagWord {
    const char* word;
    DWORD flag;
};
// DROPDOWNLIST carries no bit, so it leaves the flags unchanged. Flags tests it separately,
// because masking a zero flag against the allowed set would reject it everywhere.
constexpr FlagWord kFlagWords[] = {
    {"CENTER", RS_CENTER},     {"RIGHT", RS_RIGHT},       {"DEFAULT", RS_DEFAULT},
    {"GROUP", RS_GROUP},       {"HIDDEN", RS_HIDDEN},     {"DISABLED", RS_DISABLED},
    {"PASSWORD", RS_PASSWORD}, {"NUMBER", RS_NUMBER},     {"READONLY", RS_READONLY},
    {"MULTILINE", RS_MULTILINE}, {"SORT", RS_SORT},       {"DROPDOWN", RS_DROPDOWN},
    {"DROPDOWNLIST", 0},       {"VERTICAL", RS_VERTICAL}, {"BORDER", RS_BORDER},
    {"CHILD", RS_CHILD},       {"NOENTER", RS_NOENTER},   {"NOESCAPE", RS_NOESCAPE},
    {"VISIBLE", RS_VISIBLE},   {"PUSHLIKE", RS_PUSHLIKE},
};
constexpr DWORD kDialogFlags = RS_CHILD | RS_NOENTER | RS_NOESCAPE | RS_VISIBLE;

// Custom controls are named by a class id: {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}.
bool IsClassId(const std::string& s) {
    // The length is 36 characters plus two braces. With the opening brace at index 0, groups of 8,
    // 4, 4, 4 and 12 hex digits put the dashes at 9, 14, 19 and 24.
    if (s.size() != 38 || s.front() != '{' || s.back() != '}') return false;
    for (std::size_t i = 1; i < 37; ++i) {
        bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------------------------
class Parser {
public:
    // Expects the lexer's list with its closing End token; an empty vector would break Peek and
    // Next. The file name is only viewed and must outlive the parser.
    Parser(std::vector<Token> tokens, std::string_view file) : t_(std::move(tokens)), file_(file) {}

    // Moves the finished script out of the parser, so a parser is good for one run.
    ResourceScript Run() {
        while (Peek().type != TokenType::End) Statement();
        return std::move(script_);
    }

private:
    // Looking past the end gives the End token again, so a two-token lookahead needs no bounds
    // check by the caller.
    const Token& Peek(std::size_t ahead = 0) const {
        std::size_t i = std::min(pos_ + ahead, t_.size() - 1);
        return t_[i];
    }
    // Stays on the End token once it is reached, so a loop that consumes tokens has to stop or
    // fail on End itself. The reference remains valid after further reads, because the token list
    // is not changed during parsing.
    const Token& Next() {
        const Token& t = t_[pos_];
        if (pos_ + 1 < t_.size()) ++pos_;
        return t;
    }
    bool IsWord(const Token& t, const char* w) const { return t.type == TokenType::Word && t.text == w; }
    bool IsPunct(const Token& t, char c) const {
        return t.type == TokenType::Punct && t.text.size() == 1 && t.text[0] == c;
    }

    [[noreturn]] void Fail(const Token& at, const std::string& message) const {
        throw ResourceError(std::string(file_), at.line, message);
    }
    static std::string Describe(const Token& t) {
        switch (t.type) {
            case TokenType::Number: return "number " + std::to_string(t.number);
            case TokenType::String: return "a text";
            case TokenType::Word: return "'" + t.text + "'";
            case TokenType::Punct: return "'" + t.text + "'";
            case TokenType::End: return "the end of the script";
        }
        return "?";
    }

    // Skips one comma at most. A field may thus follow with or without a comma, while two commas
    // in a row leave one behind for the field's own check to reject.
    void SkipComma() {
        if (IsPunct(Peek(), ',')) Next();
    }
    // Reads a number field after an optional comma. The range is checked before the narrowing
    // cast, and callers keep lo and hi within int. By default -32768 is the lowest value, so an x
    // of -40000 is an error.
    int Number(const char* what, long long lo = -32768, long long hi = 0x7FFFFFFF) {
        SkipComma();
        const Token& t = Next();
        if (t.type != TokenType::Number) Fail(t, std::string("expected ") + what + ", found " + Describe(t));
        if (t.number < lo || t.number > hi)
            Fail(t, std::string(what) + " " + std::to_string(t.number) + " is out of range");
        return static_cast<int>(t.number);
    }
    // Ids are 16-bit values, plus -1 for a control that needs no id of its own. Dialog and Picture
    // refuse the -1 themselves.
    int Id(const char* what) { return Number(what, -1, 0xFFFF); }
    std::string Text(const char* what) {
        SkipComma();
        const Token& t = Next();
        if (t.type != TokenType::String) Fail(t, std::string("expected ") + what + ", found " + Describe(t));
        return t.text;
    }
    // BEGIN and '{' are interchangeable, and so are END and '}' in AtClose. The pair is not
    // matched up, so a block opened by '{' may be closed by END.
    void Open(const char* what) {
        const Token& t = Next();
        if (!IsWord(t, "BEGIN") && !IsPunct(t, '{')) Fail(t, std::string("expected BEGIN or '{' after ") + what);
    }
    bool AtClose() const { return IsWord(Peek(), "END") || IsPunct(Peek(), '}'); }

    // A dialog's id may stand on either side of its keyword: DIALOG 100 and 100 DIALOG both work,
    // which is why a number needs the lookahead to the next token. ICON and BITMAP mean picture
    // files only at this level; inside a dialog they are controls.
    void Statement() {
        const Token& t = Peek();
        if (IsWord(t, "STRINGTABLE")) {
            Next();
            StringTable();
        } else if (IsWord(t, "DIALOG") || IsWord(t, "DIALOGEX")) {
            Next();
            Dialog(Id("dialog id"), t);
        } else if (IsWord(t, "ICON") || IsWord(t, "BITMAP")) {
            Next();
            Picture(t);
        } else if (t.type == TokenType::Number && (IsWord(Peek(1), "DIALOG") || IsWord(Peek(1), "DIALOGEX"))) {
            int id = Id("dialog id");
            Dialog(id, Next());
        } else {
            Fail(t, "expected DIALOG, STRINGTABLE, ICON or BITMAP, found " + Describe(t));
        }
    }

    // ICON id "file" / BITMAP id "file": a picture file beside the script.
    void Picture(const Token& at) {
        int id = Id("picture id");
        std::string file = Text("the picture's file name");
        if (id < 0) Fail(at, "picture id must not be negative");
        if (file.empty()) Fail(at, "picture " + std::to_string(id) + " has no file name");
        // emplace leaves an existing entry alone and reports it, so a repeated id is an error and
        // not a silent replacement. Icons and bitmaps share one map: ICON 5 and BITMAP 5 collide.
        if (!script_.pictures.emplace(id, std::move(file)).second)
            Fail(at, "picture " + std::to_string(id) + " defined twice");
    }

    void StringTable() {
        Open("STRINGTABLE");
        while (!AtClose()) {
            const Token& at = Peek();
            // Without this test an unclosed table would still fail, but in Id, with a message
            // about a missing string id.
            if (at.type == TokenType::End) Fail(at, "STRINGTABLE not closed by END");
            int id = Id("string id");
            std::string text = Text("the string's text");
            if (!script_.strings.emplace(id, std::move(text)).second)
                Fail(at, "string " + std::to_string(id) + " defined twice");
        }
        Next();
    }

    // Builds the template locally and stores it only after its closing END. The at token is the
    // DIALOG word; its line becomes the template's line and is where a bad or repeated id is
    // reported.
    void Dialog(int id, const Token& at) {
        if (id < 0) Fail(at, "dialog id must not be negative");
        DialogTemplate d;
        d.id = id;
        d.line = at.line;
        d.x = Number("x");
        d.y = Number("y");
        d.width = Number("width", 0);
        d.height = Number("height", 0);
        DialogOptions(d);
        Open("the dialog's options");
        while (!AtClose()) {
            if (Peek().type == TokenType::End) Fail(Peek(), "dialog " + std::to_string(id) + " not closed by END");
            Control(d);
        }
        Next();
        // The repeated id is noticed only here, so an error inside the second dialog's body is
        // reported first.
        if (!script_.dialogs.emplace(id, std::move(d)).second)
            Fail(at, "dialog " + std::to_string(id) + " defined twice");
    }

    // Options are optional and come in any order. A second CAPTION or FONT overwrites the first,
    // while several STYLE lists add up. The first token that is no option ends the loop unread,
    // and Open then decides whether it may stand there.
    void DialogOptions(DialogTemplate& d) {
        for (;;) {
            const Token& t = Peek();
            if (IsWord(t, "CAPTION")) {
                Next();
                d.caption = Text("the caption");
            } else if (IsWord(t, "FONT")) {
                Next();
                d.fontHeight = Number("font height", 1, 500);
                d.fontFace = Text("the font face");
                // Weight and italic are optional, and italic can only follow a weight. In FONT 8,
                // "Sans", 700, 1 the comma after the face leads to 700 as the weight, and the next
                // comma to 1 as italic.
                if (IsPunct(Peek(), ',') || Peek().type == TokenType::Number) {
                    d.fontWeight = Number("font weight", 0, 1000);
                    if (IsPunct(Peek(), ',') || Peek().type == TokenType::Number)
                        d.fontItalic = Number("italic (0 or 1)", 0, 1) != 0;
                }
            } else if (IsWord(t, "STYLE")) {
                Next();
                // Only fills the parameter: dialogs pass takesLimit as false, so Flags rejects
                // LIMIT before writing to it.
                int dummyLimit = 0;
                d.flags |= Flags(kDialogFlags, false, dummyLimit, "DIALOG", true);
            } else {
                return;
            }
        }
    }

    const ControlKeyword* FindKeyword(const std::string& w) const {
        for (const ControlKeyword& k : kControlKeywords)
            if (w == k.word) return &k;
        return nullptr;
    }

    // Reads one control in a fixed order: the leading fields its keyword calls for, the geometry,
    // then the flags. It joins the dialog only after all checks pass.
    void Control(DialogTemplate& d) {
        const Token& at = Next();
        if (at.type != TokenType::Word) Fail(at, "expected a control, found " + Describe(at));
        ControlTemplate c;
        c.line = at.line;
        ControlKeyword k{};
        if (at.text == "CONTROL") {
            k = GenericControl(c);
        } else if (const ControlKeyword* found = FindKeyword(at.text)) {
            k = *found;
            if (k.hasText) c.text = Text("the control's text");
            if (k.hasPicture) c.resourceId = Id("picture id");
            c.id = Id("control id");
        } else {
            Fail(at, "unknown control kind '" + at.text + "'");
        }
        // Must be set before Geometry, which checks the kind to see whether the size may be
        // missing.
        c.kind = k.kind;
        Geometry(c);
        c.flags = k.implied | ControlFlags(k, c, at.text);
        // Tested before the control is added, so it cannot match itself. The id -1 is exempt and
        // may appear any number of times.
        if (c.id != -1 && d.Find(c.id))
            Fail(at, "control " + std::to_string(c.id) + " appears twice in dialog " + std::to_string(d.id));
        d.controls.push_back(std::move(c));
    }

    // Fills in text, id and class name, and returns the row that governs the flags. A class id
    // gives a Custom control that takes only the common flags. "Button" maps to PushButton, and
    // the search settles on PUSHBUTTON because DEFPUSHBUTTON has an implied flag.
    ControlKeyword GenericControl(ControlTemplate& c) {
        c.text = Text("the control's text");
        c.id = Id("control id");
        SkipComma();
        const Token& cls = Next();
        if (cls.type != TokenType::String) Fail(cls, "expected the control's class, found " + Describe(cls));
        ControlKeyword k{"CONTROL", ControlKind::Custom, true, false, 0, kCommonFlags, false};
        if (IsClassId(cls.text)) {
            c.className = cls.text;
            return k;
        }
        for (const ControlClass& cc : kControlClasses) {
            if (cls.text == cc.name) {
                for (const ControlKeyword& kw : kControlKeywords)
                    if (kw.kind == cc.kind && kw.implied == 0) return kw;
            }
        }
        Fail(cls, "unknown control class \"" + cls.text + "\"");
    }

    // For a picture, a size is read only if a number comes next, directly or after a comma. In
    // ICON 5, 10, 0, 0, BORDER the comma after y is followed by a word, so the method returns with
    // that comma unread and ControlFlags finds it.
    void Geometry(ControlTemplate& c) {
        c.x = Number("x");
        c.y = Number("y");
        // Pictures may leave out their size: they then take the picture's own.
        if (c.kind == ControlKind::Picture && !(IsPunct(Peek(), ',') && Peek(1).type == TokenType::Number) &&
            Peek().type != TokenType::Number)
            return;
        c.width = Number("width", 0);
        c.height = Number("height", 0);
    }

    DWORD ControlFlags(const ControlKeyword& k, ControlTemplate& c, const std::string& word) {
        // Flags follow a comma, or stand on the control's own line.
        bool flagsFollow = IsPunct(Peek(), ',') ||
                           (Peek().type == TokenType::Word && Peek().line == t_[pos_ - 1].line);
        // Without a comma, a word on a later line belongs to the next statement, so END or another
        // control must start a new line. A comma always announces flags, even if they continue on
        // the line below.
        if (!flagsFollow) return 0;
        SkipComma();
        return Flags(k.allowed, k.takesLimit, c.limit, word, false);
    }

    // FLAG | FLAG | LIMIT=n ...
    DWORD Flags(DWORD allowed, bool takesLimit, int& limit, const std::string& owner, bool dialog) {
        DWORD flags = 0;
        for (;;) {
            // At least one flag is required here, so a comma or '|' with nothing suitable after it
            // is an error.
            const Token& t = Next();
            if (t.type != TokenType::Word) Fail(t, "expected a flag, found " + Describe(t));
            // LIMIT is handled apart from the flag table because it carries a value: it fills
            // limit and adds no bit to the result.
            if (t.text == "LIMIT") {
                if (!takesLimit) Fail(t, "flag LIMIT does not apply to " + owner);
                if (!IsPunct(Next(), '=')) Fail(t, "expected LIMIT=n");
                limit = Number("limit", 0, 0x7FFFFFFF);
            } else {
                const FlagWord* f = nullptr;
                for (const FlagWord& fw : kFlagWords)
                    if (t.text == fw.word) f = &fw;
                if (!f) Fail(t, "unknown flag '" + t.text + "'");
                // A flag with a bit must be in the allowed set. The zero entry, DROPDOWNLIST,
                // passes only for a control that could also take DROPDOWN, which in the keyword
                // table is COMBOBOX.
                bool applies = f->flag ? (allowed & f->flag) != 0 : (!dialog && (allowed & RS_DROPDOWN));
                if (!applies) Fail(t, "flag " + t.text + " does not apply to " + owner);
                flags |= f->flag;
            }
            // Anything but '|' ends the list and stays unread for the caller.
            if (!IsPunct(Peek(), '|')) return flags;
            Next();
        }
    }

    std::vector<Token> t_;
    std::string_view file_;
    std::size_t pos_ = 0;
    ResourceScript script_;
};

}  // namespace

// The lexer finishes the whole source before parsing starts, so a malformed token near the end is
// reported ahead of a grammar error near the top. Both arguments need to stay valid only during
// the call.
ResourceScript ParseResourceScript(std::string_view utf8, std::string_view fileName) {
    Lexer lexer(utf8, fileName);
    Parser parser(lexer.Run(), fileName);
    return parser.Run();
}

}  // namespace platform
