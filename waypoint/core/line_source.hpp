#pragma once

#include <string>

namespace waypoint {

// Where answers come from: the line editor on the terminal in the program, plain text in tests.
class LineSource {
public:
    virtual ~LineSource() = default;

    // Reads one finished line into `line`, without its line end. Returns false at the end of
    // input, when no further line can be had.
    virtual bool ReadLine(std::string& line) = 0;
};

}  // namespace waypoint
