/*
 * Checks a byte string for well-formed UTF-8 in one pass without decoding code points: the lead
 * byte fixes the sequence length and which second bytes may follow.
 */
#include "platform/Utf8.h"

namespace cf {

bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) extra = 1;
        else if (lead == 0xE0) extra = 2, low = 0xA0;
        else if (lead >= 0xE1 && lead <= 0xEC) extra = 2;
        else if (lead == 0xED) extra = 2, high = 0x9F;
        else if (lead >= 0xEE && lead <= 0xEF) extra = 2;
        else if (lead == 0xF0) extra = 3, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) extra = 3;
        else if (lead == 0xF4) extra = 3, high = 0x8F;
        else return false;
        // Cut off at the end: E2 82 alone has n - i = 2 with extra = 2, so its third byte is
        // missing.
        if (n - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            // E0 80 fails here because low is A0, and ED A0, a surrogate, because high is 9F.
            const unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
            if (c < lo || c > hi) return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace cf
