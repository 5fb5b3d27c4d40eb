#pragma once

#include <string>

#include "platform/native_console.hpp"

namespace waypoint::console {

// Appends to `text` the ECMA-48 form of `control` (native::Control, with its `count`), as a
// terminal in raw mode takes it: CR and CSI n C to a column, CSI n A up, CSI K and CSI J to
// erase, CSI H CSI 2 J to clear. For the platforms whose terminal takes control sequences
// (native::ControlForm::kSequences): a POSIX terminal, the page's terminal widget.
void AppendControlSequence(native::Control control, int count, std::string& text);

}  // namespace waypoint::console
