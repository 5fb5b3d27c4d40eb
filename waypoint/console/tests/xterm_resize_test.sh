#!/usr/bin/env bash
# The program on a real xterm, which keeps its rows as they were when it is resized (it does not
# lay wrapped rows out again), under a virtual X server: a line of 130 keys (126 kept) over two
# rows is narrowed to 20 columns and widened again, with a Backspace after each resize, then
# resized back and forth between 40 and 25 columns. The rows of the dialogue above the line must
# stay as they were, the line must show once, as held, at the new width, and the run must take
# the number the screen shows.
#
#   xterm_resize_test.sh PROGRAM     (exit status 77: Xvfb, xterm, xdotool or xdpyinfo missing)
set -eu
program=$1
source "$(dirname "$0")/xterm_session.sh"

banner="Starwake long-jump navigation utility by Orrin Vale <vale@example.net>"
prompt="Departure point (x):"
line="12 $(printf 'x%.0s' $(seq 123))"  # 126 characters

start_xterm 80 24
expect_screen "$banner"$'\n'"$prompt" "at the start"
type_text "${line}yyyy"
expect_screen "$banner"$'\n'"$prompt"$'\n'"$(wrapped "$line" 80)" "the line typed"

# Narrowed: xterm cuts the rows at 20 columns and keeps the cursor on the line's second row. The
# line is written again from its first row, over seven rows; the two rows above keep what xterm
# left of them.
xdotool windowsize --usehints "$window" 20 24 2>/dev/null
press BackSpace
expect_screen "${banner:0:20}"$'\n'"$prompt"$'\n'"$(wrapped "${line:0:125}" 20)" "narrowed to 20 columns"

# Widened: at 80 columns the line takes two rows, with the cursor on the last of the seven that
# xterm has kept: the line is written again from the first of them, and the five rows after the
# new layout's two are erased.
xdotool windowsize --usehints "$window" 80 24 2>/dev/null
press BackSpace
expect_screen "${banner:0:20}"$'\n'"$prompt"$'\n'"$(wrapped "${line:0:124}" 80)" \
  "widened to 80 columns"

# A storm of resizes, each shown at once or not, then a Backspace at 40 columns.
for _ in $(seq 10); do
  xdotool windowsize --usehints "$window" 25 24 2>/dev/null
  xdotool windowsize --usehints "$window" 40 24 2>/dev/null
done
press BackSpace
expect_screen "${banner:0:20}"$'\n'"$prompt"$'\n'"$(wrapped "${line:0:123}" 40)" \
  "resized between 40 and 25 columns"
xdotool windowsize --usehints "$window" 80 24 2>/dev/null
expect_last_rows "$(wrapped "${line:0:123}" 80)" "widened again"
finish_and_compare "${line:0:123}" 0 3 4

# Closing the terminal in the middle of a run hangs it up: the program ends with 129.
start_xterm 80 24
expect_screen "$banner"$'\n'"$prompt" "started again"
type_text "12"
close_and_expect_hang_up
echo "xterm: the rows above the line untouched and the line shown once after narrowing and widening"
