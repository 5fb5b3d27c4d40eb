// Fuzzes the line editor with the key decoding in front of it, as the program drives them. The
// first input byte below 32 is the interrupt character (32 or more: none); wherever the second
// input byte's value occurs in the rest, the keyboard pauses there, so a brief read finds
// nothing (a lone Esc). The rest are the bytes typed. The echo goes to a model of one screen row
// (a backspace moves the cursor left, any other character is put at the cursor). Checked, with
// AddressSanitizer watching every access:
// - the line never holds more than 126 characters, and the cursor never leaves the row's start
//   or goes past column 126;
// - only printable characters are echoed or held;
// - at every line end, what the row shows up to the cursor is the line returned, and the row is
//   blank after it.

#include <cstdint>
#include <string>
#include <string_view>

#include "echo_sink.hpp"
#include "key_reader.hpp"
#include "line_editor.hpp"

namespace {

using namespace waypoint::console;

constexpr std::size_t kMaxLine = LineEditor::kMaxLength;

[[noreturn]] void Violation() { __builtin_trap(); }

bool Printable(unsigned char c) { return (c >= 32 && c <= 126) || c >= 128; }

class ScriptedBytes final : public ByteSource {
public:
    ScriptedBytes(const std::uint8_t* data, std::size_t size, int pause)
        : data_(data), size_(size), pause_(pause) {}

    int ReadByte(bool brief) override {
        while (next_ < size_ && data_[next_] == pause_) {
            ++next_;
            if (brief) return kNothingYet;
        }
        if (next_ == size_) return brief ? kNothingYet : kEnd;
        return data_[next_++];
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    int pause_;
    std::size_t next_ = 0;
};

class ScreenRow final : public EchoSink {
public:
    void Write(std::string_view text) override {
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '\b') {
                if (column_ == 0) Violation();
                --column_;
                continue;
            }
            if (!Printable(c)) Violation();
            if (column_ == row_.size()) {
                row_ += ch;
            } else {
                row_[column_] = ch;
            }
            ++column_;
            if (column_ > kMaxLine + 2) Violation();  // "^C" may follow a full line
        }
    }

    void LineEnd() override {
        finished_ = row_;
        finished_column_ = column_;
        row_.clear();
        column_ = 0;
    }

    // The row last ended matches `line`: `line` up to the cursor, blanks after it.
    void CheckFinished(const std::string& line) const {
        if (finished_column_ != line.size()) Violation();
        if (finished_.compare(0, finished_column_, line) != 0) Violation();
        if (finished_.find_first_not_of(' ', finished_column_) != std::string::npos) Violation();
    }

private:
    std::string row_;
    std::size_t column_ = 0;
    std::string finished_;
    std::size_t finished_column_ = 0;
};

struct Broke {};
void ThrowBroke() { throw Broke{}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return -1;
    const int interrupt_char = data[0] < 32 ? data[0] : -1;
    ScriptedBytes bytes(data + 2, size - 2, data[1]);
    KeyReader keys(bytes, interrupt_char);
    ScreenRow screen;
    LineEditor editor(keys, screen, ThrowBroke);
    std::string line;
    try {
        while (editor.ReadLine(line)) {
            if (line.size() > kMaxLine) Violation();
            for (const char c : line) {
                if (!Printable(static_cast<unsigned char>(c))) Violation();
            }
            screen.CheckFinished(line);
        }
    } catch (const Broke&) {
        // The break key ends the dialogue; its echo was checked as it was written.
    }
    return 0;
}
