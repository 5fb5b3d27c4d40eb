#pragma once

// Reads every key a KeyReader gives until the end of input, for tables of key decoding cases.

#include <vector>

#include <gtest/gtest.h>

#include "editor/key_reader.hpp"

namespace waypoint::console::test_support {

inline std::vector<int> ReadAllKeys(KeyReader& reader) {
    std::vector<int> keys;
    for (int i = 0; i < 100; ++i) {
        const int key = reader.ReadKey();
        if (key == kKeyEndOfInput) return keys;
        keys.push_back(key);
    }
    ADD_FAILURE() << "no end of input";
    return keys;
}

}  // namespace waypoint::console::test_support
