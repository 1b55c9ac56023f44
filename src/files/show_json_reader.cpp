// The readers of the JSON form: one pass over the text straight into the show model, refusing at
// the first value that cannot be taken, so that no document tree is built and nothing past the
// refusal is read.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/show_json.h"

namespace zeridud {

namespace {

// Lies outside 0..255, so it differs from every byte Peek can return.
constexpr int EndOfText = -1;
// How much of a key or a number a message quotes.
constexpr size_t QuotedLength = 40;
// 20 bytes. The characters of the name are not in it: AddUnit counts those, 2 bytes for each unit.
constexpr size_t FixtureRecordSize = 4 + 4 * 4;  // name length and the four numbers
// Time, fade and one byte per channel: with 48 channels 53 bytes, the same 53 that
// MaxProgramFileSize multiplies by.
constexpr size_t SceneRecordSize = 4 + 1 + ChannelCount;

// A refusal: the complete line for the caller.
struct Refusal {
    // Thrown from wherever the parser stands and caught in Read, which copies it to the caller's
    // `error`.
    std::string message;
};

// Takes an int so that the result of Peek, EndOfText included, can be passed as it is.
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The text as a JSON string, at most `limit` bytes of it (cut at a character's start) and "..."
// after a cut.
std::string Quote(std::string_view text, size_t limit = QuotedLength) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out = "\"";
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut waits for the next
        // start: a 3-byte character beginning at index 39 is quoted whole and the loop stops at
        // 42. The limit counts bytes of the input, not the escapes added.
        if (i >= limit && (c & 0xC0) != 0x80) break;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (i < text.size()) out += "...";
    return out;
}

// The whole text handed over at once.
class TextInput : public JsonInput {
public:
    explicit TextInput(std::string_view text) : text_(text) {}
    bool Next(std::string_view& piece, std::string&) override {
        // The exchange leaves an empty view behind, so the second call returns the empty piece
        // that marks the end.
        piece = std::exchange(text_, std::string_view());
        return true;
    }

private:
    std::string_view text_;
};

// One step of the path to the value being read: a key, or an index in a list.
struct PathStep {
    // Empty for a list index, which is how Fail tells the two kinds of step apart. Otherwise it
    // views one of the key literals given to ReadObject, not the text, so it stays valid when the
    // next piece arrives.
    std::string_view key;
    uint64_t index = 0;
};

// A number as written: its sign, whether it has a fraction or an exponent, its digits (only the
// first few kept) and how it is quoted in a message.
struct NumberText {
    bool negative = false;
    bool whole = true;
    // Counts the integer part alone, without fraction or exponent.
    uint64_t digitCount = 0;
    std::string shown;  // at most QuotedLength characters, then "..."
    // The magnitude of the integer part, without the sign; meaningful only while `fits` is true.
    uint64_t value = 0;
    bool fits = true;  // the magnitude fits in 64 bits
};

// A recursive-descent parser, made by Read for one text and used for one call of ReadProject or
// ReadProgram. Peek shows the next byte without taking it, and `++pos_` takes it. ReadObject and
// ReadList handle brackets, commas and the path, and call back for each value. A refusal is thrown
// from where it is found, which leaves both the parser and the show half done, so neither may be
// used afterwards.
class ShowJsonParser {
public:
    // fileSize_ starts at the size of a file without devices or scenes: 8 bytes, and in a project
    // 4 more for each program slot, so 8 + 4 * 31 = 132.
    ShowJsonParser(JsonInput& input, ShowFileKind kind)
        : input_(input),
          kind_(kind),
          maxText_(MaxJsonSize(kind)),
          maxFile_(MaxFileSize(kind)),
          fileSize_(kind == ShowFileKind::Project ? 8 + 4 * ProgramSlotCount : 8) {}

    void ReadProject(Project& project) {
        SkipByteOrderMark();
        ReadObject({"version", "devices", "programs"}, [&](size_t key) {
            if (key == 0) {
                ReadVersion();
            } else if (key == 1) {
                ReadList([&](uint64_t) {
                    Fixture& device = project.devices.emplace_back();
                    // The fixed part of the record is counted before its keys are read, so a file
                    // that grows too large is refused with this device's index in the path.
                    AddToFile(FixtureRecordSize);
                    ReadDevice(device);
                });
            } else {
                // Slots past the last are still read and checked, so that the message can give the
                // true count: 33 lists end in "expected 31 elements, found 33". Clearing `extra`
                // before each keeps at most one surplus slot in memory.
                Program extra;
                const uint64_t count = ReadList([&](uint64_t slot) {
                    if (slot < project.programs.size()) {
                        ReadScenes(project.programs[slot], slot);
                    } else {
                        extra.scenes.clear();
                        ReadScenes(extra, slot);
                    }
                });
                if (count != project.programs.size())
                    Fail("expected " + std::to_string(project.programs.size()) + " elements, found " +
                         std::to_string(count));
            }
        });
        // Without this check, anything after the closing brace would be ignored.
        ExpectEnd();
    }

    void ReadProgram(Program& program) {
        SkipByteOrderMark();
        // The program file has no slot number, so ReadScenes gets none and words its refusal for a
        // program file.
        ReadObject({"version", "scenes"}, [&](size_t key) {
            if (key == 0)
                ReadVersion();
            else
                ReadScenes(program, std::nullopt);
        });
        ExpectEnd();
    }

private:
    // ---- the text, a piece at a time

    int Peek() {
        // May replace the current piece, so no pointer into the text may be kept across a call.
        // The cast below keeps bytes from 0x80 up positive; as a negative char, 0xFF would equal
        // EndOfText.
        if (pos_ == end_ && !Refill()) return EndOfText;
        return static_cast<unsigned char>(*pos_);
    }

    // Must be called only when the current piece is used up, since what is left of it would be
    // dropped. Returns false at the end of the text, and from then on the input is not asked
    // again.
    bool Refill() {
        if (atEnd_) return false;
        // Has to come before begin_ and end_ change, as it adds the length of the old piece:
        // pieces of 100 and 50 bytes start at 0 and 100, and the end is at 150. On the first call
        // both pointers are null and it adds 0.
        pieceStart_ += static_cast<uint64_t>(end_ - begin_);
        std::string_view piece;
        std::string why;
        if (!input_.Next(piece, why)) throw Refusal{"cannot read: " + why};
        begin_ = pos_ = piece.data();
        end_ = piece.data() + piece.size();
        if (piece.empty()) {
            atEnd_ = true;
            return false;
        }
        // The size is known only as the text comes; the caller refuses a larger file before this.
        if (pieceStart_ + piece.size() > maxText_) throw Refusal{DescribeTooLargeJson(kind_, std::nullopt)};
        return true;
    }

    // Counts from the start of the whole text, not of the piece, so that columns stay right when a
    // line is spread over several pieces.
    uint64_t Offset() const { return pieceStart_ + static_cast<uint64_t>(pos_ - begin_); }

    // The one place where lines are counted. That is enough, because a raw newline inside a string
    // is refused and no other token can contain one.
    void SkipWhitespace() {
        for (;;) {
            while (pos_ != end_) {
                const char c = *pos_;
                if (c == '\n') {
                    ++line_;
                    // pos_ is still on the newline here, so the next line starts one byte further.
                    lineStart_ = Offset() + 1;
                } else if (c != ' ' && c != '\t' && c != '\r') {
                    return;
                }
                ++pos_;
            }
            // Whitespace may go on in the next piece, so the scan resumes there until another byte
            // or the end is met.
            if (!Refill()) return;
        }
    }

    // The next byte after whitespace.
    int PeekToken() {
        SkipWhitespace();
        return Peek();
    }

    // Takes the mark EF BB BF one byte at a time, since a piece may end inside it. No JSON value
    // starts with 0xEF, so a text that begins with that byte and goes on differently is refused.
    // Moving lineStart_ makes the first byte after the mark column 1.
    void SkipByteOrderMark() {
        if (Peek() != 0xEF) return;
        ++pos_;
        if (Peek() != 0xBB) SyntaxError("expected a value");
        ++pos_;
        if (Peek() != 0xBF) SyntaxError("expected a value");
        ++pos_;
        lineStart_ = Offset();
    }

    // ---- refusals

    [[noreturn]] void SyntaxError(const std::string& what) {
        // Reports the byte at pos_, so a caller must not have taken the offending byte yet.
        // Columns count bytes from 1: offset 12 in a line that starts at offset 10 is column 3.
        const int c = Peek();
        std::string found;
        if (c == EndOfText)
            found = "end of input";
        else if (c >= 0x20 && c < 0x7F)
            found = std::string("'") + static_cast<char>(c) + "'";
        else
            found = "byte " + HexByte(c);
        throw Refusal{"line " + std::to_string(line_) + ", column " +
                      std::to_string(Offset() - lineStart_ + 1) + ": syntax error: " + what + ", found " +
                      found};
    }

    // For errors whose message already names what was found; the place is worked out as in
    // SyntaxError.
    [[noreturn]] void StringError(const std::string& what) {
        throw Refusal{"line " + std::to_string(line_) + ", column " +
                      std::to_string(Offset() - lineStart_ + 1) + ": syntax error: " + what};
    }

    // Gives two digits for a value in 0..255. Callers that want the digits alone cut off the "0x"
    // with substr(2).
    static std::string HexByte(int c) {
        static constexpr char Hex[] = "0123456789ABCDEF";
        return std::string("0x") + Hex[(c >> 4) & 15] + Hex[c & 15];
    }

    // Joins the steps of the path: an index goes in brackets, and a key gets a dot unless it comes
    // first, as in "scenes[3].time". With an empty path the place is "top level".
    [[noreturn]] void Fail(const std::string& message) const {
        std::string where;
        for (const auto& step : path_) {
            if (step.key.empty()) {
                where += "[" + std::to_string(step.index) + "]";
            } else {
                if (!where.empty()) where += '.';
                where += step.key;
            }
        }
        throw Refusal{(where.empty() ? "top level" : where) + ": " + message};
    }

    // The value here is of another kind than expected: refused as such when it is a value at all.
    [[noreturn]] void WrongKind(const char* expected) {
        // Judged by the first byte alone: `true` where a number belongs gives "expected a number",
        // while a stray `}` is a syntax error.
        const int c = Peek();
        if (c == '{' || c == '[' || c == '"' || c == '-' || IsDigit(c) || c == 't' || c == 'f' || c == 'n')
            Fail(std::string("expected ") + expected);
        SyntaxError("expected a value");
    }

    // A file that grows past the largest its readers take is refused where it does.
    void AddToFile(uint64_t bytes) {
        // Called as each device, name unit and scene is read, so the limit also bounds the show
        // held in memory. A file of exactly maxFile_ bytes still passes.
        fileSize_ += bytes;
        if (fileSize_ > maxFile_)
            Fail("the " + std::string(kind_ == ShowFileKind::Project ? "project" : "program") +
                 " file would have more than " + std::to_string(maxFile_) +
                 " bytes, the most the editor and zeridud-cli read");
    }

    // ---- structure

    void Expect(char c, const char* what) {
        if (PeekToken() != static_cast<unsigned char>(c)) SyntaxError(what);
        ++pos_;
    }

    void ExpectEnd() {
        if (PeekToken() != EndOfText) SyntaxError("expected end of input");
    }

    // An object of exactly `keys`, in any order; `read(k)` reads the value of keys[k].
    template <typename ReadValue>
    void ReadObject(std::initializer_list<std::string_view> keys, ReadValue read) {
        // The opening brace is looked for here, so callers need not have peeked at it.
        if (PeekToken() != '{') WrongKind("an object");
        ++pos_;
        // One bit for each entry of `keys`, which therefore may have at most 32. With the keys
        // time, fade and channels, reading "fade" and then "time" sets bits 1 and 0, and the check
        // at the end reports "channels" as missing.
        uint32_t seen = 0;
        // An empty object is settled before the loop, because inside it a key must follow: that is
        // what refuses a comma before the closing brace. It still goes through the check for
        // missing keys.
        if (PeekToken() == '}') {
            ++pos_;
        } else {
            for (;;) {
                if (PeekToken() != '"') SyntaxError("expected a key");
                const std::string key = ReadKey();
                size_t k = 0;
                for (std::string_view known : keys) {
                    if (known == key) break;
                    ++k;
                }
                // The key is not on the path yet, so the message names the object that holds it,
                // and its value is never read.
                if (k == keys.size()) Fail("unknown key " + Quote(key));
                if (seen & (1u << k)) Fail("key " + Quote(key) + " appears twice");
                seen |= 1u << k;
                Expect(':', "expected ':'");
                // Takes the view from `keys` rather than from the local `key`, and only after the
                // colon, so that refusals inside the value name it. The pop is skipped when read()
                // throws, which does no harm as the parser is then given up.
                path_.push_back({keys.begin()[k], 0});
                read(k);
                path_.pop_back();
                const int c = PeekToken();
                if (c != ',' && c != '}') SyntaxError("expected ',' or '}'");
                ++pos_;
                if (c == '}') break;
            }
        }
        // Reports the first missing key in the order of `keys`, whatever the order in the text.
        size_t k = 0;
        for (std::string_view known : keys) {
            if (!(seen & (1u << k))) Fail("missing key " + Quote(known));
            ++k;
        }
    }

    // A list; `read(i)` reads element i. Returns the number of elements.
    template <typename ReadElement>
    uint64_t ReadList(ReadElement read) {
        if (PeekToken() != '[') WrongKind("a list");
        ++pos_;
        // An empty list is settled here, because in the loop an element must follow: in `[1,]` the
        // reader of the second element meets `]` and refuses it.
        if (PeekToken() == ']') {
            ++pos_;
            return 0;
        }
        uint64_t count = 0;
        for (;;) {
            // The empty key marks the step as an index.
            path_.push_back({{}, count});
            read(count);
            path_.pop_back();
            ++count;
            const int c = PeekToken();
            if (c != ',' && c != ']') SyntaxError("expected ',' or ']'");
            ++pos_;
            if (c == ']') return count;
        }
    }

    // ---- numbers

    NumberText ReadNumberText() {
        // Reads byte by byte through Peek, so a number may be split between pieces. Only the start
        // of the text and a 64-bit value are kept, so a number of a million digits takes no more
        // memory than a short one.
        NumberText n;
        auto take = [&](int c) {
            if (n.shown.size() < QuotedLength) n.shown += static_cast<char>(c);
            ++pos_;
        };
        auto digits = [&](bool integerPart) {
            if (!IsDigit(Peek())) SyntaxError("expected a digit");
            for (int c = Peek(); IsDigit(c); c = Peek()) {
                if (integerPart) {
                    ++n.digitCount;
                    const auto d = static_cast<uint64_t>(c - '0');
                    // Tests for overflow before multiplying. The largest value is
                    // 18446744073709551615, so after 1844674407370955161 a digit 5 still fits and
                    // a 6 does not. Once `fits` is false the value stays frozen, but the remaining
                    // digits are still taken and counted.
                    if (n.value > (std::numeric_limits<uint64_t>::max() - d) / 10) n.fits = false;
                    if (n.fits) n.value = n.value * 10 + d;
                }
                take(c);
            }
        };
        if (Peek() == '-') {
            n.negative = true;
            take('-');
        }
        // JSON has no leading zeros, so after a 0 the integer part ends. In `007` the second 0 is
        // left for the caller, which refuses it for want of a comma or bracket.
        if (Peek() == '0') {
            take('0');
            n.digitCount = 1;
        } else {
            digits(true);
        }
        // Fraction and exponent are checked for form but not evaluated. Either one makes the
        // number count as not whole, so `1.0` and `1e3` are refused by ReadNumber too.
        if (Peek() == '.') {
            n.whole = false;
            take('.');
            digits(false);
        }
        if (Peek() == 'e' || Peek() == 'E') {
            n.whole = false;
            take(Peek());
            if (Peek() == '+' || Peek() == '-') take(Peek());
            digits(false);
        }
        if (n.shown.size() >= QuotedLength) {
            n.shown += "...";
            // The count is left out when there is a fraction or exponent, as it would not cover
            // their digits.
            if (n.whole) n.shown += " (" + std::to_string(n.digitCount) + " digits)";
        }
        return n;
    }

    // A whole number within the range of the field it is stored in.
    template <typename T>
    T ReadNumber() {
        const int c = PeekToken();
        if (c != '-' && !IsDigit(c)) WrongKind("a number");
        const NumberText n = ReadNumberText();
        if (!n.whole) Fail("expected a whole number");
        // Keeps both limits of T, and the negation of the lower one, within int64_t.
        static_assert(sizeof(T) <= 4, "every field fits in 32 bits");
        constexpr int64_t min = std::numeric_limits<T>::min();
        constexpr int64_t max = std::numeric_limits<T>::max();
        // Compares magnitudes, since the sign is kept apart. For int32_t a negative number may
        // reach 2147483648 and a positive one 2147483647. For unsigned fields -min is 0, so `-0`
        // is taken as 0 and `-1` is refused.
        const bool inside = n.fits && (n.negative ? n.value <= static_cast<uint64_t>(-min)
                                                  : n.value <= static_cast<uint64_t>(max));
        if (!inside) Fail(n.shown + " is outside " + std::to_string(min) + ".." + std::to_string(max));
        // After the range check the magnitude is below 2^32, so neither the cast nor the negation
        // changes it.
        const auto value = static_cast<int64_t>(n.value);
        return static_cast<T>(n.negative ? -value : value);
    }

    // ---- strings

    static bool IsHigh(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
    static bool IsLow(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

    uint32_t ReadHexUnit() {
        uint32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = Peek();
            int v = -1;
            if (IsDigit(c))
                v = c - '0';
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            if (v < 0) StringError("'\\u' must be followed by 4 hex digits");
            unit = unit * 16 + static_cast<uint32_t>(v);
            ++pos_;
        }
        return unit;
    }

    // The rest of a UTF-8 sequence whose lead byte `lead` was taken; the code point.
    uint32_t ReadUtf8Tail(int lead) {
        // The lead byte gives the number of bytes to come and the top bits: E2 82 AC starts with
        // 2, becomes 0x82 and then 0x20AC. The narrower ranges for the first byte after E0 and F0
        // shut out overlong forms, and the one after F4 shuts out code points above 0x10FFFF. C0,
        // C1 and F5 to FF start no valid sequence.
        int more = 0;
        uint32_t cp = 0;
        int low = 0x80;
        int high = 0xBF;  // the range of the byte after the lead
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            cp = static_cast<uint32_t>(lead & 0x1F);
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            cp = static_cast<uint32_t>(lead & 0x0F);
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;  // no encoded surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            cp = static_cast<uint32_t>(lead & 0x07);
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // Steps back so that the column is that of the lead byte. This stays inside the piece
            // because the caller has just taken that byte and nothing was peeked since.
            --pos_;
            StringError("ill-formed UTF-8: byte " + HexByte(lead));
        }
        for (int i = 0; i < more; ++i) {
            const int c = Peek();
            // EndOfText is below `low`, so a sequence cut off by the end of the text is refused
            // here as well.
            if (c < low || c > high) StringError("ill-formed UTF-8 after byte " + HexByte(lead));
            cp = cp << 6 | static_cast<uint32_t>(c & 0x3F);
            ++pos_;
            // The narrowed range holds for one byte only; those after it may be anything in
            // 0x80..0xBF.
            low = 0x80;
            high = 0xBF;
        }
        return cp;
    }

    // A JSON string, its opening quote next; `add(codePoint)` takes each character. A lone surrogate
    // cannot be a character, so a \u escape of one is refused.
    template <typename Add>
    void ReadString(Add add) {
        // Takes the opening quote without looking, so the caller must have seen it with PeekToken.
        // Characters reach `add` as they are read, before it is known whether the string ends
        // properly.
        ++pos_;
        for (;;) {
            // The plain run up to the next quote, backslash, control or non-ASCII byte.
            while (pos_ != end_) {
                const auto c = static_cast<unsigned char>(*pos_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                add(c);
                ++pos_;
            }
            // The run above may also have stopped at the end of a piece. Peek then fetches the
            // next one, whose first byte can be a plain character: the last branch below takes it.
            const int c = Peek();
            if (c == EndOfText) SyntaxError("expected '\"' at the end of the string");
            ++pos_;
            if (c == '"') return;
            if (c < 0x20) {
                // Back onto the control character, so that the column is its own.
                --pos_;
                StringError("control character U+00" + HexByte(c).substr(2) +
                            " must be written as an escape");
            }
            if (c >= 0x80) {
                add(ReadUtf8Tail(c));
            } else if (c == '\\') {
                add(ReadEscape());
            } else {
                add(static_cast<uint32_t>(c));
            }
        }
    }

    uint32_t ReadEscape() {
        const int c = Peek();
        switch (c) {
            case '"':
            case '\\':
            case '/':
                ++pos_;
                return static_cast<uint32_t>(c);
            case 'b':
                ++pos_;
                return '\b';
            case 'f':
                ++pos_;
                return '\f';
            case 'n':
                ++pos_;
                return '\n';
            case 'r':
                ++pos_;
                return '\r';
            case 't':
                ++pos_;
                return '\t';
            case 'u':
                break;
            default:
                // Also reached when the text ends right after the backslash. The byte has not been
                // taken, so the column points at it.
                StringError("forbidden character after backslash");
        }
        ++pos_;
        const uint32_t unit = ReadHexUnit();
        // A low unit cannot come first, and a high one needs another escape directly after it.
        // Once these cases are gone, a unit that is not high is a whole character.
        if (IsLow(unit) || (IsHigh(unit) && Peek() != '\\')) LoneSurrogate(unit);
        if (!IsHigh(unit)) return unit;
        ++pos_;
        if (Peek() != 'u') LoneSurrogate(unit);
        ++pos_;
        const uint32_t low = ReadHexUnit();
        if (!IsLow(low)) LoneSurrogate(unit);
        // Each half carries 10 bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    [[noreturn]] void LoneSurrogate(uint32_t unit) {
        StringError("lone surrogate \\u" + HexByte(static_cast<int>(unit >> 8)).substr(2) +
                    HexByte(static_cast<int>(unit & 0xFF)).substr(2) +
                    " in a string; a name holding one is written as {\"utf16\": [code units]}");
    }

    // A key in UTF-8, kept only as far as a message quotes it: every known key is shorter.
    std::string ReadKey() {
        std::string key;
        ReadString([&](uint32_t cp) {
            // What lies beyond the limit is dropped but still read and checked. The longest known
            // key, "startAddress", has 12 bytes, so a key cut here cannot match one.
            if (key.size() > QuotedLength) return;
            if (cp < 0x80) {
                key += static_cast<char>(cp);
                return;
            }
            static constexpr uint32_t Lead[] = {0, 0xC0, 0xE0, 0xF0};
            const int tail = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
            key += static_cast<char>(Lead[tail] | (cp >> (6 * tail)));
            for (int i = tail - 1; i >= 0; --i) key += static_cast<char>(0x80 | ((cp >> (6 * i)) & 0x3F));
        });
        return key;
    }

    // ---- the show

    void ReadVersion() {
        // Keys may come in any order, so a wrong version written last is refused only after the
        // rest has been read.
        const auto version = ReadNumber<uint32_t>();
        if (version != 1) Fail("version " + std::to_string(version) + " is not supported (only 1)");
    }

    // Callers pass units of at most 0xFFFF, so the cast loses nothing. The size is counted before
    // the unit is added, which stops an endless name at the file limit.
    void AddUnit(std::u16string& name, uint32_t unit) {
        AddToFile(2);
        name += static_cast<char16_t>(unit);
    }

    void ReadName(std::u16string& name) {
        const int c = PeekToken();
        if (c == '"') {
            ReadString([&](uint32_t cp) {
                if (cp >= 0x10000) {
                    // Splits a character above 0xFFFF into its two units, each counted as 2 bytes:
                    // 0x1F600 less 0x10000 is 0xF600, which gives D83D and DE00.
                    AddUnit(name, 0xD800 + ((cp - 0x10000) >> 10));
                    AddUnit(name, 0xDC00 + ((cp - 0x10000) & 0x3FF));
                } else {
                    AddUnit(name, cp);
                }
            });
            return;
        }
        if (c != '{') WrongKind("a string");
        // The uint16_t range check is the only one made on these units. Pairing is not examined,
        // because this form exists to carry names with lone surrogates.
        ReadObject({"utf16"},
                   [&](size_t) { ReadList([&](uint64_t) { AddUnit(name, ReadNumber<uint16_t>()); }); });
    }

    void ReadDevice(Fixture& device) {
        ReadObject({"name", "startAddress", "endAddress", "deviceType", "vizIndex"}, [&](size_t key) {
            // The cases are positions in the key list above, so the two must be changed together.
            // ReadObject passes only positions within the list, which leaves vizIndex for the
            // default.
            switch (key) {
                case 0:
                    ReadName(device.name);
                    break;
                case 1:
                    device.startAddress = ReadNumber<uint32_t>();
                    break;
                case 2:
                    device.endAddress = ReadNumber<uint32_t>();
                    break;
                case 3:
                    device.deviceType = ReadNumber<int32_t>();
                    break;
                default:
                    device.vizIndex = ReadNumber<uint32_t>();
                    break;
            }
        });
    }

    // The scenes of program slot `slot`, or of the program file.
    void ReadScenes(Program& program, std::optional<uint64_t> slot) {
        ReadList([&](uint64_t k) {
            // Indexes start at 0, so this is the element after the last one allowed; it is refused
            // before it is read or stored.
            if (k == MaxScenesInFile) {
                // Drops the element's index, so that the message names the whole list, such as
                // "programs[2]". The path is then out of step with ReadList, which does not matter
                // because both branches below throw.
                path_.pop_back();
                const std::string most = std::to_string(MaxScenesInFile);
                if (slot)
                    Fail("program " + std::to_string(*slot + 1) + " has more than " + most +
                         " scenes, the most a program may have in a project or program file");
                Fail("the program has more than " + most + " scenes, the most a program file may have");
            }
            AddToFile(SceneRecordSize);
            // The reference from emplace_back holds while the scene is read, as the next one is
            // added only afterwards.
            ReadScene(program.scenes.emplace_back());
        });
    }

    void ReadScene(Scene& scene) {
        ReadObject({"time", "fade", "channels"}, [&](size_t key) {
            if (key == 0) {
                scene.time = ReadNumber<uint32_t>();
            } else if (key == 1) {
                scene.fade = ReadNumber<uint8_t>();
            } else {
                const uint64_t count = ReadList([&](uint64_t i) {
                    const auto value = ReadNumber<uint8_t>();
                    // Values past the last channel are checked and counted but not stored. A list
                    // of 50 numbers is thus refused with its true length, and a short list by the
                    // same comparison.
                    if (i < scene.channels.size()) scene.channels[i] = value;
                });
                if (count != scene.channels.size())
                    Fail("expected " + std::to_string(scene.channels.size()) + " elements, found " +
                         std::to_string(count));
            }
        });
    }

    // Held by reference, so the input must outlive the parser.
    JsonInput& input_;
    const ShowFileKind kind_;
    const uint64_t maxText_;
    const uint64_t maxFile_;
    uint64_t fileSize_;  // of the file being built so far

    // These point into text that belongs to the input, and Refill replaces all three together.
    // pos_ stays between begin_ and end_.
    const char* begin_ = nullptr;  // the current piece
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    uint64_t pieceStart_ = 0;  // offset of begin_ in the text
    bool atEnd_ = false;
    uint64_t line_ = 1;
    uint64_t lineStart_ = 0;  // offset of the current line's first byte

    // Grows and shrinks around each value in ReadObject and ReadList. At a refusal it still holds
    // the way to the value at fault, from which Fail builds the place.
    std::vector<PathStep> path_;
};

template <typename T, typename ReadFn>
std::optional<T> Read(JsonInput& input, ShowFileKind kind, std::string* error, ReadFn read) {
    // The show is built in a local value, so a refusal halfway drops it and the caller gets
    // nothing of it. `error` is left untouched on success. Only Refusal is caught; other
    // exceptions, such as a failed allocation, pass through to the caller.
    try {
        T value;
        ShowJsonParser parser(input, kind);
        (parser.*read)(value);
        return value;
    } catch (const Refusal& refusal) {
        if (error) *error = refusal.message;
    }
    return std::nullopt;
}

}  // namespace

uint64_t MaxJsonSize(ShowFileKind kind) {
    // Any kind other than Program gets the limit for projects.
    return kind == ShowFileKind::Program ? MaxProgramJsonSize : MaxProjectJsonSize;
}

std::string DescribeTooLargeJson(ShowFileKind kind, std::optional<uint64_t> size) {
    // Refill passes no size, because it finds the excess while the text is still coming, and the
    // message then says "more than" the limit.
    return "too large: " + (size ? std::to_string(*size) : "more than " + std::to_string(MaxJsonSize(kind))) +
           " bytes, the JSON of a " + (kind == ShowFileKind::Program ? "program" : "project") +
           " may have at most " + std::to_string(MaxJsonSize(kind));
}

std::optional<Project> ProjectFromJsonInput(JsonInput& input, std::string* error) {
    return Read<Project>(input, ShowFileKind::Project, error, &ShowJsonParser::ReadProject);
}

std::optional<Program> ProgramFromJsonInput(JsonInput& input, std::string* error) {
    return Read<Program>(input, ShowFileKind::Program, error, &ShowJsonParser::ReadProgram);
}

std::optional<Project> ProjectFromJson(std::string_view text, std::string* error) {
    // The text is viewed, not copied, and arrives as a single piece. One that is too long is
    // therefore refused at the first Peek, before any of it is parsed.
    TextInput input(text);
    return ProjectFromJsonInput(input, error);
}

std::optional<Program> ProgramFromJson(std::string_view text, std::string* error) {
    TextInput input(text);
    return ProgramFromJsonInput(input, error);
}

}  // namespace zeridud
