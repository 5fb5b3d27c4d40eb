#pragma once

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

    // Writes printable text at the cursor as it stands. A backspace among it moves the cursor
    // one column to the left within its row; never asked at the row's left edge, nor after its
    // last column.
    virtual void Write(std::string_view text) = 0;

    // Moves the cursor to the left edge of the next row.
    virtual void LineEnd() = 0;

    // Moves the cursor to `column` (0: the left edge) of its row, from anywhere in the row, even
    // from after its last column. Where the screen's width is not known, only backspaces and
    // ToColumn(0) are asked, which a carriage return does on every terminal.
    virtual void ToColumn(int column) = 0;

    // Moves the cursor up `rows` rows (at least 1), keeping its column.
    virtual void Up(int rows) = 0;

    // Erases the row from the cursor to its end.
    virtual void EraseToEndOfRow() = 0;

    // Erases from the cursor to the end of the screen: the rest of its row and every row below.
    virtual void EraseBelow() = 0;
};

}  // namespace waypoint::console
