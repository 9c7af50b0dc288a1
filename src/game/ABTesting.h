#pragma once

#include <utility>
#include <vector>

#include "game/TestingVariable.h"

namespace wimbly {

// The eight economy settings sets; set 0 is the one the game uses.
class ABTesting {
public:
    ABTesting();

    std::vector<TestingVariable> Variables;

    // The set at idx, or null when idx is not below the number of sets (or is negative).
    const TestingVariable* GetSet(int idx) const;
    TestingVariable* GetSet(int idx) {
        return const_cast<TestingVariable*>(std::as_const(*this).GetSet(idx));
    }
    // The index a stored `GameDb::testingSetIdx` stands for: -1, and anything that names no set,
    // read as 0.
    int IndexInUse(int storedIdx) const;
    // The set that a stored index stands for; always a set.
    const TestingVariable& SetInUse(int storedIdx) const {
        return Variables[static_cast<size_t>(IndexInUse(storedIdx))];
    }
    TestingVariable& SetInUse(int storedIdx) {
        return Variables[static_cast<size_t>(IndexInUse(storedIdx))];
    }
};

}  // namespace wimbly
