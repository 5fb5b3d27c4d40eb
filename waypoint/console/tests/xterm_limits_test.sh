#!/usr/bin/env bash
# The program on a real xterm at the limits of its screen, the screen checked after every key and
# the number the run then takes checked against the screen:
#   one column    the line laid out in one column (the screen tests type a wide character there,
#                 which xdotool cannot)
#   five rows     a line of seven rows at 20x5, whose first rows scroll off the screen's top,
#                 erased back into them
#
#   xterm_limits_test.sh PROGRAM     (exit status 77: Xvfb, xterm, xdotool or xdpyinfo missing)
set -eu
program=$1
source "$(dirname "$0")/xterm_session.sh"

# One column: each key and the rows below the prompt's last, ":".
start_xterm 1 24
expect_last_rows ":" "one column, at the start"
shown=()
for key in 1 2 3 BackSpace 4 5 BackSpace BackSpace 7 Escape 8 9 BackSpace 6; do
  case $key in
    BackSpace) unset 'shown[${#shown[@]}-1]' ;;
    Escape) shown=() ;;
    *) shown+=("$key") ;;
  esac
  press "$key"
  expect_last_rows "$(printf '%s\n' ":" "${shown[@]}")" "one column, after $key"
done
# Widened, the line is written again at 80 columns, where the results fit in their rows.
xdotool windowsize --usehints "$window" 80 24 2>/dev/null
expect_last_rows "86" "widened from one column"
finish_and_compare 86 0 3 4
kill "${pids[1]}"

# Five rows: 126 characters over seven rows of 20, a letter for each row, so that a row left of
# an old layout shows. After each edit the screen holds the end of the line and nothing else.
start_xterm 20 5
line=$(for row in a b c d e f g; do printf "$row%.0s" $(seq 20); done | cut -c1-126)
expect_last_rows "Departure point (x):" "five rows, at the start"
type_text "$line"
expect_screen "$(wrapped "$line" 20 | tail -5)" "five rows, the line typed"
press Escape
expect_screen "" "five rows, Esc"
type_text 57
expect_screen "57" "five rows, 57 typed after Esc"
# Made 80x24 for the results, which then fit in their rows.
xdotool windowsize --usehints "$window" 80 24 2>/dev/null
expect_last_rows "57" "five rows, made 80x24"
finish_and_compare 57 0 3 4
kill "${pids[2]}"

start_xterm 20 5
expect_last_rows "Departure point (x):" "five rows again, at the start"
type_text "$line"
expect_screen "$(wrapped "$line" 20 | tail -5)" "five rows again, the line typed"
# Backspaces, and the rows then shown: those of the line from the screen's top row, which shows
# the line's third row until the erasure reaches the rows above it; then the row where the line
# ends, written again on the top row.
row() { printf "$1%.0s" $(seq "$2"); }
kept=$line
for step in "6:$(printf '%s\n' "$(row c 20)" "$(row d 20)" "$(row e 20)" "$(row f 20)")" \
  "20:$(printf '%s\n' "$(row c 20)" "$(row d 20)" "$(row e 20)")" \
  "20:$(printf '%s\n' "$(row c 20)" "$(row d 20)")" "20:$(row c 20)" "20:" "20:" "4:$(row a 16)"; do
  count=${step%%:*}
  for _ in $(seq "$count"); do press BackSpace; done
  kept=${kept:0:${#kept}-count}
  expect_screen "$(printf '%s' "${step#*:}" | sed '/^$/d')" "five rows, ${#kept} characters left"
done
type_text 7
expect_screen "${kept}7" "five rows, 7 typed after the Backspaces"
xdotool windowsize --usehints "$window" 80 24 2>/dev/null
expect_last_rows "${kept}7" "five rows again, made 80x24"
finish_and_compare "${kept}7" 0 3 4
echo "xterm: one column and five rows show the line as it is after every key"
