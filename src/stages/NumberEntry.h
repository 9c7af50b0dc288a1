#pragma once

#include <string>
#include <string_view>

namespace wimbly {

class InputField;

// How the number-entry stages read what the player typed.
struct NumberEntry {
    // A whole decimal number, blanks around it and one leading sign allowed. Anything else (the
    // empty text, a word, a decimal point, a number that does not fit 32 bits) counts as 0, which
    // is then simply a wrong answer.
    static int ReadNumber(std::string_view text);
    // The first `count` characters of a UTF-8 text, never a part of one; fewer when it is shorter.
    static std::string FirstCharacters(std::string_view text, size_t count);
    // The field's value, or "" when the stage has no field.
    static std::string ValueOf(const InputField* field);
};

}  // namespace wimbly
