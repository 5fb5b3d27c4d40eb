#pragma once

// Every check site of waypoint, each with its own constant place, printed in a run-time error
// report as SSSS:OOOO after the site's error number. The segment names the area, the offset the
// site within it. These values are part of the program's interface to its users: a report
// quoted back to us names exactly one check, so never renumber a site; add new ones at new
// offsets.

#include "core/run_error.hpp"

namespace waypoint::places {

// The run-time errors the sites report.
inline constexpr int kInvalidNumber = 106;    // an answer that is no number, or no answer
inline constexpr int kRangeCheck = 201;       // an integer outside the range it must lie in
inline constexpr int kRealOverflow = 205;     // a value too large for the 6-byte real
inline constexpr int kIntegerOverflow = 215;  // integer arithmetic beyond its type

// Segment 0001: reading the four answers.
//   offset 0001..0004  error 106: the departure x, departure y, destination x or destination y
//                      answer is malformed, beyond the extended range, has an exponent outside
//                      -4998..4998, or input ended while waiting for it
//   offset 0011..0014  error 205: that answer does not fit the 6-byte real
inline constexpr Place kMalformedDepartureX{kInvalidNumber, 0x0001, 0x0001};
inline constexpr Place kMalformedDepartureY{kInvalidNumber, 0x0001, 0x0002};
inline constexpr Place kMalformedDestinationX{kInvalidNumber, 0x0001, 0x0003};
inline constexpr Place kMalformedDestinationY{kInvalidNumber, 0x0001, 0x0004};
inline constexpr Place kStoreDepartureX{kRealOverflow, 0x0001, 0x0011};
inline constexpr Place kStoreDepartureY{kRealOverflow, 0x0001, 0x0012};
inline constexpr Place kStoreDestinationX{kRealOverflow, 0x0001, 0x0013};
inline constexpr Place kStoreDestinationY{kRealOverflow, 0x0001, 0x0014};

// Segment 0002: the distance.
//   offset 0001  error 205: storing D squared
//   offset 0002  error 205: storing D (cannot fail once D squared is stored; kept for the store)
inline constexpr Place kStoreDistanceSquared{kRealOverflow, 0x0002, 0x0001};
inline constexpr Place kStoreDistance{kRealOverflow, 0x0002, 0x0002};

// Segment 0003: the leg computation, checks in the order they run.
//   offset 0001  error 215: the truncated D / 660 plus 1 overflows a signed 32-bit integer
//   offset 0002  error 201: N = that sum lies outside 0..65535 (also when D / 660 was too
//                           large for a signed 32-bit integer)
//   offset 0003  error 215: L = N x 660 exceeds 65535
//   offset 0004  error 215: L squared exceeds 2147483647
//   offset 0005  error 215: 2 x L squared exceeds 2147483647
inline constexpr Place kLegCountOverflow{kIntegerOverflow, 0x0003, 0x0001};
inline constexpr Place kLegCountRange{kRangeCheck, 0x0003, 0x0002};
inline constexpr Place kLegLengthOverflow{kIntegerOverflow, 0x0003, 0x0003};
inline constexpr Place kLegSquareOverflow{kIntegerOverflow, 0x0003, 0x0004};
inline constexpr Place kLegDoubleSquareOverflow{kIntegerOverflow, 0x0003, 0x0005};

// Segment 0004: stores of the leg computation (error 205; they cannot fail for the values the
// program reaches, but each store names its own place all the same).
//   0001 u   0002 ArcCos result   0003 alpha   0004 beta   0005 phi   0006 theta
//   0007 delta X   0008 delta Y   0009 X   000A Y
inline constexpr Place kStoreCosine{kRealOverflow, 0x0004, 0x0001};
inline constexpr Place kStoreArcCos{kRealOverflow, 0x0004, 0x0002};
inline constexpr Place kStoreApexAngle{kRealOverflow, 0x0004, 0x0003};
inline constexpr Place kStoreBaseAngle{kRealOverflow, 0x0004, 0x0004};
inline constexpr Place kStoreHeading{kRealOverflow, 0x0004, 0x0005};
inline constexpr Place kStoreLegHeading{kRealOverflow, 0x0004, 0x0006};
inline constexpr Place kStoreOffsetX{kRealOverflow, 0x0004, 0x0007};
inline constexpr Place kStoreOffsetY{kRealOverflow, 0x0004, 0x0008};
inline constexpr Place kStorePointX{kRealOverflow, 0x0004, 0x0009};
inline constexpr Place kStorePointY{kRealOverflow, 0x0004, 0x000A};

}  // namespace waypoint::places
