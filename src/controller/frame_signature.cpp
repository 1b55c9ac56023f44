/*
 * Converts the 16 signature bytes to and from hex text. Parsing checks the length before the
 * digits, and text written by FrameSignatureHex parses back to the same bytes.
 */
#include "controller/frame_signature.h"

namespace zeridud {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseFrameSignature(std::string_view text, FrameSignatureBytes& signature, std::string& error) {
    if (text.size() != 2 * signature.size()) {
        error = "the frame signature must be 32 hex digits (16 bytes), not " + std::to_string(text.size()) +
                " characters";
        return false;
    }
    // Digits collect in a local copy, so a bad one leaves the caller's signature untouched;
    // UseFrameSignatureSetting relies on this to keep the default.
    FrameSignatureBytes parsed{};
    for (size_t i = 0; i < text.size(); ++i) {
        const int v = HexValue(text[i]);
        if (v < 0) {
            error = "the frame signature must be 32 hex digits; character " + std::to_string(i + 1) +
                    " is not one";
            return false;
        }
        // High digit first: "4F" makes the byte 4, then 4 << 4 | 15 = 0x4F.
        parsed[i / 2] = static_cast<uint8_t>(parsed[i / 2] << 4 | v);
    }
    signature = parsed;
    return true;
}

std::string FrameSignatureHex(const FrameSignatureBytes& signature) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : signature) {
        text += Hex[b >> 4];
        text += Hex[b & 0x0F];
    }
    return text;
}

}  // namespace zeridud
