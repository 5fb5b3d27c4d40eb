/*
 * Serves a list of strings in order through one cursor, which doubles as the count of lines read.
 */
#pragma once

// A line source over fixed text, for tests.

#include <cstddef>
#include <string>
#include <vector>

#include "core/line_source.hpp"

namespace waypoint::test_support {

class StringLines : public LineSource {
public:
    explicit StringLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // At the end, returns false and leaves both `line` and the cursor unchanged.
    bool ReadLine(std::string& line) override {
        if (next_ >= lines_.size()) return false;
        line = lines_[next_++];
        return true;
    }

    std::size_t LinesRead() const { return next_; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

}  // namespace waypoint::test_support
