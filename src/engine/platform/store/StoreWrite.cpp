/*
 * Works out what a key holds after a change, purely from the value before it and the change
 * itself, and sorts stored values by type for their readers. Nothing here touches a file or keeps
 * state, so several changes can be replayed by feeding each result into the next call.
 */
#include "platform/store/StoreWrite.h"

#include "platform/Math.h"
#include "platform/Utf8.h"

namespace cf {

int intOf(const StoredValue& value) {
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? *number : 0;
}

std::string stringOf(const StoredValue& value) {
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string{};
}

StoredValue applied(const StoredValue& before, const StoreWrite& write) {
    using Kind = StoreWrite::Kind;
    switch (write.kind) {
        case Kind::SetInt: return write.number;
        case Kind::SetString: return write.text;
        // A missing key or a string counts as 0, so adding 5 to the text "abc" leaves the int 5.
        case Kind::AddInt: return addClamped(intOf(before), write.number);
        // Keeps the larger int: 7 raised to 5 stays 7, raised to 9 it becomes 9. A missing key or
        // a string takes the number even when it is negative; going through intOf() would make 0
        // win over -3.
        case Kind::RaiseInt: {
            const bool holdsInt = before && std::holds_alternative<int>(*before);
            if (holdsInt && std::get<int>(*before) >= write.number) return before;
            return write.number;
        }
        case Kind::Delete: return std::nullopt;
    }
    return before;
}

StoredValue readable(StoredValue value) {
    if (value && std::holds_alternative<std::string>(*value) && !isUtf8(std::get<std::string>(*value)))
        return std::nullopt;
    return value;
}

std::map<std::string, int> intsOf(const std::map<std::string, StoredValue>& values) {
    std::map<std::string, int> result;
    for (const auto& [key, value] : values)
        if (value && std::holds_alternative<int>(*value)) result.emplace(key, std::get<int>(*value));
    return result;
}

std::map<std::string, std::string> stringsOf(const std::map<std::string, StoredValue>& values) {
    std::map<std::string, std::string> result;
    for (const auto& [key, value] : values)
        if (value && std::holds_alternative<std::string>(*value)) result.emplace(key, std::get<std::string>(*value));
    return result;
}

}  // namespace cf
