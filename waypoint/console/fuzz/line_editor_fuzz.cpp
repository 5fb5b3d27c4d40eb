// Fuzzes the line editor with the key decoding in front of it, as the program drives them. The
// first input byte chooses the keyboard: its low 6 bits, below 32, are the interrupt character
// (32 or more: none), bit 7 makes it a UTF-8 keyboard with a UTF-8 screen and bit 6 makes the
// input text (LF and CR LF end lines, as without a terminal, and without UTF-8 every byte a
// character); a keyboard that is neither is an 8-bit terminal. Wherever the second input byte's
// value occurs in the rest, the keyboard pauses there, so a brief read finds nothing (a lone Esc, a
// cut UTF-8 sequence), and on a terminal a read that waits finds the program continued there, every
// other time after a stop during which the shell wrote on the screen and left the cursor on a fresh
// row; its low 3 bits also give the screen's width: 0 for none known (the editor writes no control
// sequence), else 1 to 7 columns more than 1 (2 to 8). The rest are the bytes typed. The echo goes
// to a model of a terminal's screen: characters written at the cursor, a wide one that does not fit
// in the last column moved to the next row, the wrap held after the last column until the next
// character; the sink's steps back (backspaces), moves to a column and up, and its erasures of the
// rest of the row and of the rest of the screen. Checked, with AddressSanitizer watching every
// access:
// - only printable characters are written, and without a width no move but back and to the
//   left edge, no erasure;
// - the cursor never leaves the line's rows, nor backs up from the row's left edge or from after
//   its last column, where terminals differ;
// - at every line end, what the screen shows up to the cursor is the line returned (a malformed
//   byte, or a character whose width terminals disagree on, shown as U+FFFD on a UTF-8
//   terminal), so it holds at most 126 characters, all
//   printable, and the screen is blank after it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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

class Screen;

class ScriptedBytes final : public ByteSource {
public:
    // `resumes`: a read without a limit that meets a pause finds the program continued there:
    // every other time after a stop, with the shell's lines written on `screen` meanwhile.
    ScriptedBytes(const std::uint8_t* data, std::size_t size, int pause, bool resumes,
                  Screen& screen)
        : data_(data), size_(size), pause_(pause), resumes_(resumes), screen_(screen) {}

    Run Read(Wait wait) override;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    int pause_;
    bool resumes_;
    Screen& screen_;
    std::size_t next_ = 0;
    bool stopped_ = false;
};

constexpr char kReplacement[] = "\xef\xbf\xbd";

// The rows of a screen `columns_` wide (0: one row without end). A cell holds the character
// written there, "" for a blank, or kWideRest for the right half of a wide character.
class Screen final : public EchoSink {
public:
    Screen(bool utf8, int columns) : utf8_(utf8), columns_(columns) {}

    void Write(std::string_view text) override {
        while (!text.empty()) {
            if (text.front() == '\b') {
                // A step back, never from the row's left edge nor from after its last column.
                if (col_ == 0 || (columns_ > 0 && col_ == columns_)) Violation();
                --col_;
                text.remove_prefix(1);
                continue;
            }
            const std::string character = Characters(text.substr(0, 4), utf8_).front();
            text.remove_prefix(character.size());
            Put(character);
        }
    }

    void ToColumn(int column) override {
        if (column < 0 || (columns_ == 0 && column > 0) || (columns_ > 0 && column >= columns_))
            Violation();
        col_ = column;
    }

    void Up(int rows) override {
        if (columns_ == 0 || rows < 1 || rows > row_) Violation();
        row_ -= rows;
    }

    void EraseToEndOfRow() override {
        if (columns_ == 0) Violation();
        for (int c = Col(); c < columns_; ++c)
            Cell(row_, c) = "";
    }

    void EraseBelow() override {
        EraseToEndOfRow();
        rows_.resize(std::min(rows_.size(), static_cast<std::size_t>(row_) + 1));
    }

    // The shell has written on the screen while the program was stopped, and left the cursor at
    // the start of a fresh row: the rows above are no longer the line's.
    void ShellWrote() {
        rows_.clear();
        row_ = col_ = 0;
    }

    void LineEnd() override {
        finished_ = rows_;
        finished_at_ = {row_, col_};
        rows_.clear();
        row_ = col_ = 0;
    }

    // The screen last ended shows `line` up to the cursor, at most 126 characters of it, and
    // nothing after the cursor.
    void CheckFinished(const std::string& line) const {
        std::vector<std::string> shown;
        for (int r = 0; r < static_cast<int>(finished_.size()); ++r) {
            const std::vector<std::string>& row = finished_[static_cast<std::size_t>(r)];
            for (int c = 0; c < static_cast<int>(row.size()); ++c) {
                const std::string& cell = row[static_cast<std::size_t>(c)];
                const bool before =
                    r < finished_at_.first || (r == finished_at_.first && c < finished_at_.second);
                if (!before) {
                    if (!cell.empty() && cell != " ") Violation();
                } else if (!cell.empty() && cell != kWideRest) {
                    shown.push_back(cell);
                }
            }
        }
        if (shown.size() > kMaxLine || !Matches(shown, line)) Violation();
    }

private:
    static constexpr const char* kWideRest = "\x01";

    // Whether the characters shown are the bytes of `line`: U+FFFD stands for itself, for one
    // malformed byte, or for a whole character whose width terminals disagree on. Tried for
    // every way at once, as the places in `line` each prefix can reach.
    bool Matches(const std::vector<std::string>& shown, const std::string& line) const {
        std::vector<bool> reached(line.size() + 1, false);
        reached[0] = true;
        for (const std::string& c : shown) {
            std::vector<bool> next(line.size() + 1, false);
            for (std::size_t at = 0; at < line.size(); ++at) {
                if (!reached[at]) continue;
                if (line.compare(at, c.size(), c) == 0) next[at + c.size()] = true;
                if (utf8_ && c == kReplacement && static_cast<unsigned char>(line[at]) >= 0x80) {
                    next[at + 1] = true;
                    const std::size_t length = UncertainCharacterAt(line, at);
                    if (length > 0) next[at + length] = true;
                }
            }
            reached = next;
        }
        return reached[line.size()];
    }

    // The length of the well-formed UTF-8 character at `at` in `line` if terminals disagree on
    // its width, else 0.
    static std::size_t UncertainCharacterAt(const std::string& line, std::size_t at) {
        const auto lead = static_cast<unsigned char>(line[at]);
        const auto length = static_cast<std::size_t>(utf8::SequenceLength(lead));
        if (length < 2 || at + length > line.size()) return 0;
        for (std::size_t j = 1; j < length; ++j) {
            if (!utf8::Continues(lead, static_cast<int>(j),
                                 static_cast<unsigned char>(line[at + j])))
                return 0;
        }
        const char32_t character = utf8::Decode(
            reinterpret_cast<const unsigned char*>(line.data() + at), static_cast<int>(length));
        return WidthIsUncertain(character) ? length : 0;
    }

    // The cursor's column; after the last column it is held on it.
    int Col() const { return columns_ > 0 && col_ == columns_ ? col_ - 1 : col_; }

    std::string& Cell(int row, int col) {
        if (rows_.size() <= static_cast<std::size_t>(row)) rows_.resize(row + 1);
        std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)];
        if (cells.size() <= static_cast<std::size_t>(col)) cells.resize(col + 1);
        return cells[static_cast<std::size_t>(col)];
    }

    void Put(const std::string& character) {
        if (!Printable(character)) Violation();
        const int width = Width(character);
        if (width == 0) Violation();
        if (columns_ > 0 && col_ + width > columns_) {
            // The rest of the row stays as it is: a wide character leaves the last column blank.
            ++row_;
            col_ = 0;
        }
        for (int i = 0; i < width; ++i)
            BreakWideCharacterAt(col_ + i);
        Cell(row_, col_) = character;
        if (width == 2) Cell(row_, col_ + 1) = kWideRest;
        col_ += width;
        if (row_ > 2 * static_cast<int>(kMaxLine) ||
            (columns_ == 0 && col_ > 2 * static_cast<int>(kMaxLine) + 2))
            Violation();  // "^C" may follow a full line
    }

    // As on a terminal, writing over either half of a wide character blanks both halves.
    void BreakWideCharacterAt(int col) {
        std::string& cell = Cell(row_, col);
        if (cell == kWideRest) {
            Cell(row_, col - 1) = "";
            Cell(row_, col) = "";
        } else if (std::string& next = Cell(row_, col + 1); next == kWideRest) {
            Cell(row_, col) = "";
            next = "";
        }
    }

    int Width(const std::string& character) const {
        if (character.size() == 1) return 1;
        return ColumnWidth(utf8::Decode(reinterpret_cast<const unsigned char*>(character.data()),
                                        static_cast<int>(character.size())));
    }

    bool utf8_;
    int columns_;
    std::vector<std::vector<std::string>> rows_;
    int row_ = 0;
    int col_ = 0;
    std::vector<std::vector<std::string>> finished_;
    std::pair<int, int> finished_at_{};
};

// The bytes up to the next pause, or what the pause gives.
ByteSource::Run ScriptedBytes::Read(Wait wait) {
    while (next_ < size_ && data_[next_] == pause_) {
        ++next_;
        if (wait == Wait::kBriefly) return {Run::What::kNothingYet};
        if (resumes_) {
            stopped_ = !stopped_;
            if (!stopped_) return {Run::What::kRedraw};
            screen_.ShellWrote();
            return {Run::What::kRedrawBelow};
        }
    }
    if (next_ == size_) return {wait == Wait::kBriefly ? Run::What::kNothingYet : Run::What::kEnd};
    const std::size_t start = next_;
    while (next_ < size_ && data_[next_] != pause_)
        ++next_;
    return {Run::What::kBytes, data_ + start, next_ - start};
}

int g_columns = 0;
int Columns() { return g_columns; }

struct Broke {};
void ThrowBroke() { throw Broke{}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return -1;
    const int interrupt_char = (data[0] & 0x3f) < 32 ? data[0] & 0x3f : -1;
    const InputForm form{.utf8 = (data[0] & 0x80) != 0, .text = (data[0] & 0x40) != 0};
    // Without a terminal there is no screen width, as in the program.
    g_columns = form.text || (data[1] & 7) == 0 ? 0 : (data[1] & 7) + 1;
    Screen screen(form.utf8, g_columns);
    ScriptedBytes bytes(data + 2, size - 2, data[1], !form.text, screen);
    KeyReader keys(bytes, interrupt_char, form);
    // A UTF-8 keyboard goes with a UTF-8 screen, as in the program.
    const CharacterSet characters = form.utf8   ? CharacterSet::kUtf8
                                    : form.text ? CharacterSet::kBytes
                                                : CharacterSet::kEightBit;
    LineEditor editor(keys, screen, ThrowBroke, {.characters = characters, .columns = Columns});
    std::string line;
    try {
        while (editor.ReadLine(line))
            screen.CheckFinished(line);
    } catch (const Broke&) {
        // The break key ends the dialogue; its echo was checked as it was written.
    }
    return 0;
}
