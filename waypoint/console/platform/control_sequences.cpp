#include "platform/control_sequences.hpp"

namespace waypoint::console {

namespace {

// CSI n `final`.
void AppendSequence(int n, char final, std::string& text) {
    text += "\x1b[";
    text += std::to_string(n);
    text += final;
}

}  // namespace

void AppendControlSequence(native::Control control, int count, std::string& text) {
    switch (control) {
    case native::Control::kClearScreen:
        // Home, then erase the whole display: the erased cells take the attributes in force,
        // so the screen keeps the colours it had under the cursor.
        text += "\x1b[H\x1b[2J";
        break;
    case native::Control::kToColumn:
        // From the row's left edge, which CR reaches from anywhere in the row, even from after
        // its last column.
        text += '\r';
        if (count > 0) AppendSequence(count, 'C', text);
        break;
    case native::Control::kUp:
        AppendSequence(count, 'A', text);
        break;
    case native::Control::kEraseToEndOfRow:
        text += "\x1b[K";
        break;
    case native::Control::kEraseBelow:
        text += "\x1b[J";
        break;
    }
}

}  // namespace waypoint::console
