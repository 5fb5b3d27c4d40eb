#pragma once

// Points the program's output stream at a temporary file for the life of the object, so a test
// can compare everything printed byte for byte.

#include <cstdio>
#include <string>

#include "standing.hpp"

class OutputCapture {
public:
    OutputCapture() : file_(std::tmpfile()), saved_(fOutput) { fOutput = file_; }
    ~OutputCapture() {
        fOutput = saved_;
        std::fclose(file_);
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Everything printed so far.
    std::string Text() {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        char chunk[4096];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file_)) > 0) {
            text.append(chunk, got);
        }
        return text;
    }

private:
    std::FILE* file_;
    std::FILE* saved_;
};
