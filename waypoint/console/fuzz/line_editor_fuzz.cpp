// Fuzzes the line editor with the key decoding in front of it, as the program drives them. The
// first input byte chooses the keyboard: its low 6 bits, below 32, are the interrupt character
// (32 or more: none), bit 7 makes it a UTF-8 keyboard and bit 6 makes the input text (LF and
// CR LF end lines). Wherever the second input byte's value occurs in the rest, the keyboard
// pauses there, so a brief read finds nothing (a lone Esc, a cut UTF-8 sequence). The rest are
// the bytes typed. The echo goes to a model of one screen row (a backspace moves the cursor
// left, any other character is put at the cursor; on a UTF-8 keyboard a well-formed sequence
// is one character, which may be two columns wide). Checked, with AddressSanitizer watching
// every access:
// - the cursor never leaves the row's start or goes past the columns of 126 characters (and
//   "^C");
// - only printable characters are echoed;
// - at every line end, what the row shows up to the cursor is the line returned, so it holds at
//   most 126 characters, all printable, and the row is blank after it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/character_width.hpp"
#include "editor/echo_sink.hpp"
#include "editor/key_reader.hpp"
#include "editor/line_editor.hpp"
#include "editor/utf8.hpp"

namespace {

using namespace waypoint::console;

constexpr std::size_t kMaxLine = LineEditor::kMaxLength;

[[noreturn]] void Violation() { __builtin_trap(); }

// Splits text into characters: bytes, or on a UTF-8 keyboard well-formed sequences too.
std::vector<std::string> Characters(std::string_view text, bool utf8) {
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = utf8 ? static_cast<std::size_t>(utf8::SequenceLength(lead)) : 1;
        for (std::size_t j = 1; j < length; ++j) {
            if (i + j >= text.size() || !utf8::Continues(lead, static_cast<int>(j),
                                                         static_cast<unsigned char>(text[i + j])))
                length = 1;
        }
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

bool Printable(const std::string& character) {
    const auto c = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return (c >= 32 && c <= 126) || c >= 128;
    return utf8::Decode(reinterpret_cast<const unsigned char*>(character.data()),
                        static_cast<int>(character.size())) >= 0xa0;
}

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

// Columns of one screen row. A wide character fills its column and the next, which holds "".
class ScreenRow final : public EchoSink {
public:
    explicit ScreenRow(bool utf8) : utf8_(utf8) {}

    void Write(std::string_view text) override {
        for (const std::string& character : Characters(text, utf8_)) {
            if (character == "\b") {
                if (column_ == 0) Violation();
                --column_;
                continue;
            }
            if (!Printable(character)) Violation();
            const std::size_t width = Width(character);
            if (width == 0) Violation();
            for (std::size_t i = 0; i < width; ++i) {
                if (column_ + i == row_.size()) row_.emplace_back(" ");
                BreakWideCharacterAt(column_ + i);
            }
            row_[column_] = character;
            if (width == 2) row_[column_ + 1] = "";
            column_ += width;
            if (column_ > 2 * kMaxLine + 2) Violation();  // "^C" may follow a full line
        }
    }

    void LineEnd() override {
        finished_ = row_;
        finished_column_ = column_;
        row_.clear();
        column_ = 0;
    }

    // The row last ended matches `line`: `line` up to the cursor, which holds at most 126
    // characters and is not in the middle of a wide one, blanks after it. (The line is compared
    // as bytes: a malformed byte and the bytes after it are characters of their own, even where
    // together they would form a sequence.)
    void CheckFinished(const std::string& line) const {
        std::string shown;
        std::size_t characters = 0;
        for (std::size_t i = 0; i < finished_column_; ++i) {
            if (finished_[i].empty()) continue;
            shown += finished_[i];
            ++characters;
        }
        if (characters > kMaxLine || shown != line) Violation();
        for (std::size_t i = finished_column_; i < finished_.size(); ++i) {
            if (finished_[i] != " ") Violation();
        }
    }

private:
    // As on a terminal, writing over either half of a wide character blanks both halves.
    void BreakWideCharacterAt(std::size_t column) {
        if (row_[column].empty()) {
            row_[column - 1] = row_[column] = " ";
        } else if (column + 1 < row_.size() && row_[column + 1].empty()) {
            row_[column] = row_[column + 1] = " ";
        }
    }

    std::size_t Width(const std::string& character) const {
        if (character.size() == 1) return 1;
        return static_cast<std::size_t>(
            ColumnWidth(utf8::Decode(reinterpret_cast<const unsigned char*>(character.data()),
                                     static_cast<int>(character.size()))));
    }

    bool utf8_;
    std::vector<std::string> row_;
    std::size_t column_ = 0;
    std::vector<std::string> finished_;
    std::size_t finished_column_ = 0;
};

struct Broke {};
void ThrowBroke() { throw Broke{}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return -1;
    const int interrupt_char = (data[0] & 0x3f) < 32 ? data[0] & 0x3f : -1;
    const InputForm form{.utf8 = (data[0] & 0x80) != 0, .text = (data[0] & 0x40) != 0};
    ScriptedBytes bytes(data + 2, size - 2, data[1]);
    KeyReader keys(bytes, interrupt_char, form);
    ScreenRow screen(form.utf8);
    LineEditor editor(keys, screen, ThrowBroke);
    std::string line;
    try {
        while (editor.ReadLine(line))
            screen.CheckFinished(line);
    } catch (const Broke&) {
        // The break key ends the dialogue; its echo was checked as it was written.
    }
    return 0;
}
