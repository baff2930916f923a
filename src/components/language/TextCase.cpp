#include "language/TextCase.h"

namespace cf::game {

namespace {

// In UTF-8 the accented letters are 0xC3 followed by one byte; the capital's
// byte is the small letter's minus 0x20.
constexpr unsigned char kLatinLead = 0xC3;
constexpr unsigned char kCaseStep = 0x20;

bool isItalianSmall(unsigned char second) {
    switch (second) {
        case 0xA0:  // à
        case 0xA8:  // è
        case 0xA9:  // é
        case 0xAC:  // ì
        case 0xAD:  // í
        case 0xAE:  // î
        case 0xB2:  // ò
        case 0xB3:  // ó
        case 0xB9:  // ù
        case 0xBA:  // ú
            return true;
        default: return false;
    }
}

std::string mapCase(std::string_view text, bool upper) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            if (upper && c >= 'a' && c <= 'z') out[i] = char(c - kCaseStep);
            if (!upper && c >= 'A' && c <= 'Z') out[i] = char(c + kCaseStep);
            continue;
        }
        if (c != kLatinLead || i + 1 >= out.size()) continue;
        const auto second = static_cast<unsigned char>(out[i + 1]);
        if ((second & 0xC0) != 0x80) continue;  // not a letter's second byte: left for the loop
        if (upper && isItalianSmall(second)) out[i + 1] = char(second - kCaseStep);
        if (!upper && isItalianSmall(static_cast<unsigned char>(second + kCaseStep)))
            out[i + 1] = char(second + kCaseStep);
        ++i;  // the pair is one letter
    }
    return out;
}

}  // namespace

std::string toUpperText(std::string_view text) { return mapCase(text, true); }
std::string toLowerText(std::string_view text) { return mapCase(text, false); }

}  // namespace cf::game
