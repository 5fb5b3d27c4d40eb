#pragma once

#include <cstddef>
#include <string_view>

namespace waypoint::console {

// Where the dialogue's text goes, and the cursor moves and erasures the line editor makes on it:
// the screen in the program, which turns them into what its terminal or console takes; a record
// of them in tests. A row is `columns` wide as the editor was told (LineDisplay); the cursor
// may stand after a row's last column, where a character that filled the row leaves it until
// the next one goes on to the row below.
class EchoSink {
public:
    virtual ~EchoSink() = default;

    // Writes printable text at the cursor as it stands.
    virtual void Write(std::string_view text) = 0;

    // Moves the cursor to the left edge of the next row.
    virtual void LineEnd() = 0;

    // Moves the cursor `columns` columns to the left within its row, as backspaces do; never
    // asked past the row's left edge, nor from after its last column.
    virtual void Back(int columns) = 0;

    // Moves the cursor to `column` (0: the left edge) of its row, from anywhere in the row, even
    // from after its last column. Where the screen's width is not known, only Back and
    // ToColumn(0) are asked, which a carriage return and backspaces do on every terminal.
    virtual void ToColumn(int column) = 0;

    // Moves the cursor up `rows` rows (at least 1), keeping its column.
    virtual void Up(int rows) = 0;

    // Erases the row from the cursor to its end.
    virtual void EraseToEndOfRow() = 0;

    // Erases from the cursor to the end of the screen: the rest of its row and every row below.
    virtual void EraseBelow() = 0;

    // Erases characters before the cursor within its row, the last first, each of `widths[i]`
    // columns (1 or 2), as backspaces, blanks and backspaces do, and leaves the cursor where the
    // first began: for each, the same as those three steps.
    virtual void RubOut(const unsigned char* widths, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            Back(widths[i]);
            Write(widths[i] == 2 ? "  " : " ");
            Back(widths[i]);
        }
    }
};

}  // namespace waypoint::console
