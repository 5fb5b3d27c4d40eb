#pragma once

#include <string_view>

namespace waypoint::console {

// Where the dialogue's text goes: the screen in the program, a string in tests.
class EchoSink {
public:
    virtual ~EchoSink() = default;

    // Writes text at the cursor as it stands.
    virtual void Write(std::string_view text) = 0;

    // Moves the cursor to the left edge of the next row.
    virtual void LineEnd() = 0;
};

}  // namespace waypoint::console
