#pragma once

// What the program shows on a terminal, for the tests that run it on one.

#include <string>
#include <vector>

#include "program_runner.hpp"

namespace waypoint::console::test_support {

inline const std::string kBannerLine =
    "Starwake long-jump navigation utility by Orrin Vale <vale@example.net>\r\n";
inline const std::string kPrompts[4] = {"Departure point (x):\r\n", "Departure point (y):\r\n",
                                        "Destination point (x):\r\n", "Destination point (y):\r\n"};
inline const std::string kExampleResult =
    "\r\nDistance  40.00 l.y.\r\nIntermediate point is [   67,  -47]\r\n";

// The screen of a run: the clear, the banner, each prompt followed by the echo of its answer
// (`echoes`, line ends included), then `rest`.
inline std::string Screen(const std::vector<std::string>& echoes, const std::string& rest) {
    std::string screen = kClear + kBannerLine;
    for (std::size_t i = 0; i < echoes.size(); ++i)
        screen += kPrompts[i] + echoes[i];
    if (echoes.size() < 4) screen += kPrompts[echoes.size()];
    return screen + rest;
}

}  // namespace waypoint::console::test_support
