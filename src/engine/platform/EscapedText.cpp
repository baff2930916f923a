/*
 * Copies text byte by byte or sequence by sequence, replacing whatever a terminal could act on or
 * not decode. Printable ASCII and valid UTF-8 beyond the C1 range pass unchanged; the rest goes
 * through appendEscaped.
 */
#include "platform/EscapedText.h"

#include "platform/Utf8.h"

namespace cf {

namespace {

void appendEscaped(std::string& out, unsigned char byte) {
    static const char hex[] = "0123456789ABCDEF";
    out += "\\x";
    // High half first: byte 0x1B gives 1 and 11, written as \x1B.
    out += hex[byte >> 4];
    out += hex[byte & 15];
}

// Bytes in the UTF-8 sequence that starts `text`; 0 when it is not one.
std::size_t sequenceLength(std::string_view text) {
    // Expects non-empty text whose first byte is 0x80 or more. The lead only suggests a length,
    // 0xE2 giving 3; isUtf8 decides whether the bytes really form a sequence.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t n = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() < n || !isUtf8(text.substr(0, n))) return 0;
    return n;
}

}  // namespace

std::string escapedForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            appendEscaped(out, c);
            ++i;
        } else if (c < 0x80) {
            out += char(c);
            ++i;
        } else if (std::size_t n = sequenceLength(text.substr(i)); n == 0) {
            appendEscaped(out, c);
            // Steps over one byte only, so a valid character right after a broken one is still
            // kept.
            ++i;
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080..U+009F: the eight-bit controls, CSI among them.
            appendEscaped(out, c);
            appendEscaped(out, static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace cf
