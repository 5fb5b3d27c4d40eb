#pragma once

// Points the program's output stream at a temporary file for the life of the object, so a test
// can compare everything printed byte for byte.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "standing.hpp"

class OutputCapture {
public:
    OutputCapture() : file_(Open()), saved_(fOutput) { fOutput = file_; }
    ~OutputCapture() {
        fOutput = saved_;
        std::fclose(file_);
        if (!name_.empty()) std::remove(name_.c_str());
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
    // A temporary file; where the C library cannot make one (Windows' tmpfile, under Wine, can
    // fail while the prefix's temporary folder is still being set up), a file of this run's own
    // in the working folder, removed again at the end.
    std::FILE* Open() {
        if (std::FILE* file = std::tmpfile()) return file;
        static unsigned made = 0;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        name_ = "output-capture-" + std::to_string(now) + "-" + std::to_string(++made) + ".tmp";
        if (std::FILE* file = std::fopen(name_.c_str(), "w+b")) return file;
        std::fprintf(stderr, "no temporary file for the output\n");
        std::abort();
    }

    std::string name_;
    std::FILE* file_;
    std::FILE* saved_;
};
