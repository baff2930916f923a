#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace cf {

// A 64-bit digest of values fed in order, to tell cheaply whether a state is
// the one seen before (the picture on the screen).
class Fingerprint {
public:
    void add(uint64_t v) {
        // One multiply-and-shift round per word: fast, and every bit of the
        // input reaches the whole state.
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void add(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add(uint64_t(bits));
    }
    void add(bool v) { add(uint64_t(v ? 1 : 2)); }
    void add(int v) { add(uint64_t(uint32_t(v))); }
    void add(const void* p) { add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    void add(std::string_view s) {
        add(uint64_t(s.size()));
        size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            add(w);
        }
        uint64_t tail = 0;
        if (i < s.size()) std::memcpy(&tail, s.data() + i, s.size() - i);
        add(tail);
    }
    // A plain struct of 32-bit words (floats), two words a round.
    template <class T>
    void addWords(const T& v) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
        constexpr size_t n = sizeof(T) / 4;
        uint32_t w[n];
        std::memcpy(w, &v, sizeof(T));
        size_t i = 0;
        for (; i + 2 <= n; i += 2) add(uint64_t(w[i]) | (uint64_t(w[i + 1]) << 32));
        if (i < n) add(uint64_t(w[i]));
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace cf
