/*
 * Turns file names and messages into text fit for a terminal and prints them on standard error.
 * Printable walks the bytes, has Utf8Length judge those above ASCII and AppendHex write out those
 * that must not go out raw. PrintError applies it line by line; AboutFile and WithPrintableNames
 * apply it to names earlier, before PrintError splits the message at its line breaks.
 */
#include "cli/messages.h"

#include <cstdio>

#include "files/file_io.h"
#include "ui/words/words.h"

namespace zeridud::cli {

std::string English(const Report& report) { return Word(report, Language::English); }

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
size_t Utf8Length(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // `text` must not be empty: its first byte is read before the size is looked at.
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed ranges keep out overlong forms (E0 80 80), surrogates (ED A0 80) and values
        // above U+10FFFF (F4 90 80 80).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0 || length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if (byte(i) < low || byte(i) > high) return 0;
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

void AppendHex(std::string& out, unsigned char c) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += Hex[c >> 4];
    out += Hex[c & 15];
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            AppendHex(out, c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t length = Utf8Length(text.substr(i));
        // U+0080..U+009F, the C1 controls, are C2 80..C2 9F.
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (length == 0 || c1) {
            // A bad byte is escaped alone and the scan resumes at the next one, so good text
            // behind it survives. A C1 control goes as a pair: the bytes C2 9B become \xC2\x9B.
            const size_t bytes = c1 ? 2 : 1;
            for (size_t k = 0; k < bytes; ++k) AppendHex(out, static_cast<unsigned char>(text[i + k]));
            i += bytes;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void PrintError(const char* command, std::string_view message) {
    for (;;) {
        const size_t end = message.find('\n');
        const std::string line = Printable(message.substr(0, end));
        std::fprintf(stderr, "zeridud-cli %s: %s\n", command, line.c_str());
        // A final line break adds no empty line; an empty message still prints the prefix once.
        if (end == std::string_view::npos || end + 1 == message.size()) return;
        message.remove_prefix(end + 1);
    }
}

std::string AboutFile(std::string_view file, std::string_view message) {
    return Printable(file) + ": " + std::string(message);
}

std::string WithPrintableNames(std::string message, std::initializer_list<std::string_view> files) {
    for (std::string_view file : files) {
        const std::string shown = Printable(file);
        // An empty name would be found at every position.
        if (file.empty() || shown == file) continue;
        // The search goes on behind the inserted text, so a replacement is not searched again for
        // the same name.
        for (size_t at = message.find(file); at != std::string::npos;
             at = message.find(file, at + shown.size()))
            message.replace(at, file.size(), shown);
    }
    return message;
}

}  // namespace zeridud::cli
