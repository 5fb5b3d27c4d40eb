#pragma once

// Extended values in test messages, as their fields: sign and exponent, then the significand,
// both in hexadecimal ("3FFF:8000000000000000" is 1).

#include <cstdio>
#include <ostream>

#include "extended/extended.hpp"

namespace waypoint {

inline std::ostream& operator<<(std::ostream& out, const Extended& e) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", e.SignExponent(),
                  static_cast<unsigned long long>(e.Significand()));
    return out << text;
}

}  // namespace waypoint
