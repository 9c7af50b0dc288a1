#pragma once

#include <cstddef>
#include <string_view>

namespace wimbly::utf8 {

// The number of bytes of the character that starts with `lead`; a stray byte counts as one.
inline size_t CharacterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

inline size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += CharacterLength(text[i])) ++count;
    return count;
}

}  // namespace wimbly::utf8
