#pragma once

// Reads every key a KeyReader gives until the end of input, for tables of key decoding cases, in
// which a byte's key is written as the byte itself.

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "editor/key_reader.hpp"

namespace waypoint::console {

inline void PrintTo(const Key& key, std::ostream* out) {
    *out << "{kind " << static_cast<int>(key.kind) << ", code "
         << static_cast<unsigned long>(key.code) << "}";
}

namespace test_support {

// A key of a table: a byte as itself ('a', 0xe9), any other key by name.
struct TableKey {
    Key key;
    constexpr TableKey(int byte) : key(ByteKey(static_cast<unsigned char>(byte))) {}
    constexpr TableKey(Key k) : key(k) {}
    bool operator==(const TableKey&) const = default;
};

inline void PrintTo(const TableKey& key, std::ostream* out) { PrintTo(key.key, out); }

inline std::vector<TableKey> ReadAllKeys(KeyReader& reader) {
    std::vector<TableKey> keys;
    for (int i = 0; i < 100; ++i) {
        const Key key = reader.ReadKey();
        if (key == kKeyEndOfInput) return keys;
        keys.push_back(key);
    }
    ADD_FAILURE() << "no end of input";
    return keys;
}

}  // namespace test_support
}  // namespace waypoint::console
