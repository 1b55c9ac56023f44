/*
 * Turns projects and single programs into JSON text and reads such text back. The writing half is
 * plain functions that append to one string, from the document down to scenes and names. The
 * reading half is JsonReader, a one-pass recursive parser: Object and Array hand their members and
 * elements to lambdas that lead down to Number and String. Its methods share the position pos_ and
 * the location path_. The first failure stores its message through Fail and returns false up the
 * whole chain, and Read then drops the half-filled value.
 */
#include "config/show_json.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace zeridud {

namespace {

void AppendEscapedUnit(std::string& out, char16_t unit) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

bool IsHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Escapes what String would refuse or misread in raw form: the quote, the backslash, units below
// 0x20 and surrogates without a partner. The rest goes out as UTF-8.
void AppendQuoted(std::string& out, const std::u16string& text) {
    out += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        // Both halves of a pair must be converted together, since UTF-8 has no form for one half.
        // The extra step over the low half keeps the next round from writing it again as a lone
        // surrogate.
        if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
            out += ToUtf8(text.substr(i, 2));
            ++i;
        } else if (IsHigh(unit) || IsLow(unit)) {
            // String refuses a surrogate encoded as UTF-8, but takes it as an escape and restores
            // the exact unit.
            AppendEscapedUnit(out, unit);
        } else if (unit == u'"') {
            out += "\\\"";
        } else if (unit == u'\\') {
            out += "\\\\";
        } else if (unit == u'\n') {
            out += "\\n";
        } else if (unit == u'\r') {
            out += "\\r";
        } else if (unit == u'\t') {
            out += "\\t";
        } else if (unit < 0x20) {
            AppendEscapedUnit(out, unit);
        } else {
            out += ToUtf8(std::u16string(1, unit));
        }
    }
    out += '"';
}

void AppendScene(std::string& out, const KyScene& scene) {
    out += "{\"time\": " + std::to_string(scene.time) + ", \"fade\": " + std::to_string(scene.fade) +
           ", \"channels\": [";
    for (size_t i = 0; i < scene.channels.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(scene.channels[i]);
    }
    out += "]}";
}

// `indent` is the indentation of the list's own brackets.
void AppendScenes(std::string& out, const KySequence& program, const std::string& indent) {
    if (program.scenes.empty()) {
        out += "[]";
        return;
    }
    // The opening bracket follows text the caller has already placed, so only the scene lines and
    // the closing bracket get an indent. With the four spaces from ProjectToJson, scenes start
    // after six.
    out += "[\n";
    for (size_t i = 0; i < program.scenes.size(); ++i) {
        out += indent + "  ";
        AppendScene(out, program.scenes[i]);
        // A comma after the last scene would make Array look for one more object and fail.
        out += i + 1 < program.scenes.size() ? ",\n" : "\n";
    }
    out += indent + "]";
}

// Reads exactly the documents that the writer above produces, in any layout and key order.
class JsonReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader.
    explicit JsonReader(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // byte-order mark of some editors
    }

    // The key given to the lambda is the position of the name in the list passed to Object, so
    // list and lambda must change together. As keys may come in any order, the version may be
    // checked after devices or programs were filled; a wrong one still fails the whole read.
    bool Project(KyAll& project) {
        return Document([&] {
            return Object({"version", "devices", "programs"}, [&](int key) {
                if (key == 0) return Version();
                if (key == 1)
                    return Array([&](size_t i) {
                        // Index i is the element just added only if the list was empty before the
                        // first call. Object protects this by refusing a second "devices" key.
                        project.devices.emplace_back();
                        return Device(project.devices[i]);
                    });
                return Array(
                    [&](size_t i) {
                        // Must come before the index is used, because Array compares the exact
                        // count only after the whole list was read.
                        if (i >= project.programs.size())
                            return Fail("a project has " + std::to_string(project.programs.size()) +
                                        " programs");
                        return Scenes(project.programs[i]);
                    },
                    project.programs.size());
            });
        });
    }

    bool Program(KySequence& program) {
        return Document([&] {
            return Object({"version", "scenes"},
                          [&](int key) { return key == 0 ? Version() : Scenes(program); });
        });
    }

    const std::string& Error() const { return error_; }

private:
    template <typename F>
    bool Document(F&& body) {
        if (!body()) return false;
        // Space after the closing brace is accepted, such as the final line break from the writer.
        // Other text is refused, so two documents pasted together do not pass as the first one.
        SkipSpace();
        if (pos_ != text_.size()) return Fail("unexpected text after the end of the document");
        return true;
    }

    bool Version() {
        uint32_t version = 0;
        if (!Number(version)) return false;
        if (version != 1) return Fail("version " + std::to_string(version) + " is not supported (only 1)");
        return true;
    }

    bool Device(KyClubDevice& device) {
        return Object({"name", "startAddress", "endAddress", "deviceType", "vizIndex"}, [&](int key) {
            switch (key) {
                case 0:
                    return String(device.name);
                case 1:
                    return Number(device.startAddress);
                case 2:
                    return Number(device.endAddress);
                case 3:
                    return Number(device.deviceType);
                // Only index 4 gets here, as Object passes no index beyond its key list.
                default:
                    return Number(device.vizIndex);
            }
        });
    }

    bool Scenes(KySequence& program) {
        return Array([&](size_t i) {
            program.scenes.emplace_back();
            return Scene(program.scenes[i]);
        });
    }

    bool Scene(KyScene& scene) {
        return Object({"time", "fade", "channels"}, [&](int key) {
            if (key == 0) return Number(scene.time);
            if (key == 1) return Number(scene.fade);
            return Array(
                [&](size_t i) {
                    if (i >= scene.channels.size())
                        return Fail("a scene has " + std::to_string(scene.channels.size()) + " channels");
                    return Number(scene.channels[i]);
                },
                scene.channels.size());
        });
    }

    // Calls `element(index)` for each element; with `exactCount` the list must have that many.
    template <typename F>
    bool Array(F&& element, std::optional<size_t> exactCount = std::nullopt) {
        if (!Expect('[', "a list")) return false;
        size_t count = 0;
        // Next does not skip space itself, so without this a list written as [ ] would not count
        // as empty.
        SkipSpace();
        if (!Next(']')) {
            do {
                // Pushed before the element is read so that Fail can name it. It is popped only on
                // success; after a failure the message is already built and the leftover parts are
                // not used again.
                path_.push_back("[" + std::to_string(count) + "]");
                if (!element(count)) return false;
                path_.pop_back();
                ++count;
                SkipSpace();
            } while (Next(','));
            if (!Expect(']', "',' or ']'")) return false;
        }
        // The last index is off path_ by now, so the message names the list itself.
        if (exactCount && count != *exactCount)
            return Fail("expected " + std::to_string(*exactCount) + " elements, found " +
                        std::to_string(count));
        return true;
    }

    // Calls `member(index in keys)` for each member; every key must appear exactly once.
    template <typename F>
    bool Object(std::initializer_list<const char*> keys, F&& member) {
        if (!Expect('{', "an object")) return false;
        std::vector<bool> seen(keys.size(), false);
        SkipSpace();
        if (!Next('}')) {
            do {
                SkipSpace();
                std::u16string key16;
                if (!String(key16)) return false;
                std::string key = ToUtf8(key16);
                int index = 0;
                while (index < int(keys.size()) && key != keys.begin()[index]) ++index;
                if (index == int(keys.size())) return Fail("unknown key \"" + key + "\"");
                if (seen[size_t(index)]) return Fail("key \"" + key + "\" appears twice");
                seen[size_t(index)] = true;
                if (!Expect(':', "':'")) return false;
                // The parts join to a location such as programs[3][0].fade: the first key gets no
                // dot, and indices bring their own brackets.
                path_.push_back((path_.empty() ? "" : ".") + key);
                if (!member(index)) return false;
                path_.pop_back();
                SkipSpace();
            } while (Next(','));
            if (!Expect('}', "',' or '}'")) return false;
        }
        // Also reached for {}, which fails on the first key of the list. A field absent from the
        // text thus cannot slip through with its default value.
        for (size_t i = 0; i < keys.size(); ++i)
            if (!seen[i]) return Fail(std::string("missing key \"") + keys.begin()[i] + "\"");
        return true;
    }

    // A whole number within the range of the field it is stored in.
    template <typename T>
    bool Number(T& out) {
        // The limits follow the type of the field, so changing that type changes the accepted
        // range too. For a uint8_t, 255 passes and 256 is reported as outside 0..255.
        int64_t value = 0;
        if (!Integer(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value)) return false;
        out = static_cast<T>(value);
        return true;
    }

    bool Integer(int64_t min, int64_t max, int64_t& out) {
        SkipSpace();
        size_t start = pos_;
        bool negative = Next('-');
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) {
            pos_ = start;
            return Fail("expected a number");
        }
        bool leadingZero = text_[pos_] == '0';
        uint64_t magnitude = 0;
        // Stays set once it trips. That happens at the first magnitude above 2^40, well before 64
        // bits can wrap, so a long run of digits that wraps round to a small number is still
        // refused.
        bool tooBig = false;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            magnitude = magnitude * 10 + uint64_t(text_[pos_++] - '0');
            tooBig = tooBig || magnitude > (uint64_t(1) << 40);
        }
        // The allowed length is one digit plus the sign, if there is one. 0 and -0 pass with
        // lengths 1 and 2, while 05 has length 2 against 1 and fails.
        if (leadingZero && pos_ - start > size_t(1 + negative)) return Fail("a number may not start with 0");
        // Without this check 1.5 would be read as 1, and the caller would then complain about a
        // missing comma or bracket.
        if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E'))
            return Fail("expected a whole number");
        int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
        if (tooBig || value < min || value > max) {
            return Fail(std::string(text_.substr(start, pos_ - start)) + " is outside " +
                        std::to_string(min) + ".." + std::to_string(max));
        }
        out = value;
        return true;
    }

    // A JSON string as UTF-16 code units; \uXXXX gives that unit as it is, lone surrogates included.
    bool String(std::u16string& out) {
        if (!Expect('"', "a string")) return false;
        out.clear();
        for (;;) {
            if (pos_ >= text_.size()) return Fail("the string does not end");
            // Where char is signed, a UTF-8 byte such as 0xC4 would be negative without the cast
            // and be taken for a control character below.
            auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) return Fail("control character inside a string (write it as \\u00XX)");
            if (c == '\\') {
                if (!Escape(out)) return false;
                continue;
            }
            char32_t cp = 0;
            if (!Utf8(cp)) return Fail("the string is not valid UTF-8");
            // Code points past 0xFFFF need two units. For U+1F600 the remainder is 0xF600; its
            // upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
            if (cp >= 0x10000) {
                out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
                out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                out += char16_t(cp);
            }
        }
    }

    bool Escape(std::u16string& out) {
        ++pos_;
        if (pos_ >= text_.size()) return Fail("the string does not end");
        char c = text_[pos_++];
        switch (c) {
            case '"':
                out += u'"';
                return true;
            case '\\':
                out += u'\\';
                return true;
            case '/':
                out += u'/';
                return true;
            case 'b':
                out += u'\b';
                return true;
            case 'f':
                out += u'\f';
                return true;
            case 'n':
                out += u'\n';
                return true;
            case 'r':
                out += u'\r';
                return true;
            case 't':
                out += u'\t';
                return true;
            case 'u':
                break;
            default:
                return Fail(std::string("unknown escape \\") + c);
        }
        char16_t unit = 0;
        for (int i = 0; i < 4; ++i, ++pos_) {
            if (pos_ >= text_.size()) return Fail("\\u needs four hexadecimal digits");
            char h = text_[pos_];
            int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
            if (digit < 0) return Fail("\\u needs four hexadecimal digits");
            // Each digit moves the earlier ones up by four bits: 0105 goes through 0x0, 0x1 and
            // 0x10 to 0x105.
            unit = char16_t(unit << 4 | digit);
        }
        // Surrogates are not checked or joined here. The escapes for a high and a low half add two
        // units in a row, which already form a pair in UTF-16.
        out += unit;
        return true;
    }

    // One well-formed UTF-8 sequence: no overlong forms, no encoded surrogates, nothing past U+10FFFF.
    bool Utf8(char32_t& cp) {
        auto lead = static_cast<unsigned char>(text_[pos_]);
        size_t length = lead < 0x80             ? 1
                        : (lead & 0xE0) == 0xC0 ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
        // Length 0 means a stray continuation byte or a lead byte from 0xF8 up. The bounds test
        // must precede the loop, which reads the following bytes.
        if (length == 0 || pos_ + length > text_.size()) return false;
        static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        cp = lead & leadMask[length];
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text_[pos_ + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = cp << 6 | (next & 0x3F);
        }
        // The minimum per length catches overlong forms: C0 80 decodes to 0, below the 0x80 where
        // two-byte forms begin. pos_ moves only past a good sequence.
        if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        pos_ += length;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    bool Next(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Skips space first, so the line number in a failure is that of the offending token and not of
    // the end of the previous one.
    bool Expect(char c, const char* what) {
        SkipSpace();
        if (Next(c)) return true;
        return Fail(std::string("expected ") + what);
    }

    bool Fail(const std::string& message) {
        size_t line = 1;
        for (size_t i = 0; i < pos_ && i < text_.size(); ++i) line += text_[i] == '\n';
        std::string where;
        for (const auto& part : path_) where += part;
        error_ =
            "line " + std::to_string(line) + ", " + (where.empty() ? "top level" : where) + ": " + message;
        return false;
    }

    std::string_view text_;
    size_t pos_ = 0;
    std::vector<std::string> path_;
    std::string error_;
};

// The value leaves only after the whole text was accepted. Its default construction also fixes how
// many programs the reader demands, as Project takes the count from it.
template <typename T, typename Parse>
std::optional<T> Read(std::string_view text, std::string* error, Parse parse) {
    T value;
    JsonReader reader(text);
    if (parse(reader, value)) return value;
    if (error) *error = reader.Error();
    return std::nullopt;
}

}  // namespace

std::string ProjectToJson(const KyAll& project) {
    std::string out = "{\n  \"version\": 1,\n  \"devices\": [";
    for (size_t i = 0; i < project.devices.size(); ++i) {
        const auto& d = project.devices[i];
        out += i == 0 ? "\n    {\"name\": " : ",\n    {\"name\": ";
        AppendQuoted(out, d.name);
        out += ", \"startAddress\": " + std::to_string(d.startAddress) +
               ", \"endAddress\": " + std::to_string(d.endAddress) +
               ", \"deviceType\": " + std::to_string(d.deviceType) +
               ", \"vizIndex\": " + std::to_string(d.vizIndex) + "}";
    }
    out += project.devices.empty() ? "],\n" : "\n  ],\n";
    out += "  \"programs\": [\n";
    // Each slot is written, an empty one as [], because the position in the list is the slot
    // number and the reader insists on the full count.
    for (size_t slot = 0; slot < project.programs.size(); ++slot) {
        out += "    ";
        AppendScenes(out, project.programs[slot], "    ");
        out += slot + 1 < project.programs.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

std::string ProgramToJson(const KySequence& program) {
    std::string out = "{\n  \"version\": 1,\n  \"scenes\": ";
    AppendScenes(out, program, "  ");
    out += "\n}\n";
    return out;
}

std::optional<KyAll> ProjectFromJson(std::string_view text, std::string* error) {
    return Read<KyAll>(text, error, [](JsonReader& r, KyAll& v) { return r.Project(v); });
}

std::optional<KySequence> ProgramFromJson(std::string_view text, std::string* error) {
    return Read<KySequence>(text, error, [](JsonReader& r, KySequence& v) { return r.Program(v); });
}

}  // namespace zeridud
