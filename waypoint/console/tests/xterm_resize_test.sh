#!/usr/bin/env bash
# The program on a real xterm, which keeps its rows as they were when it is resized (it does not
# lay wrapped rows out again), under a virtual X server: a line of 130 keys (126 kept) over two
# rows is narrowed to 20 columns and widened again, with a Backspace after each resize. The screen
# is read back by xterm's own print action into a file. The rows of the dialogue above the line
# must stay as they were, and the line must show as held at the new width.
#
#   xterm_resize_test.sh PROGRAM     (exit status 77: Xvfb, xterm, xdotool or xdpyinfo missing)
set -eu
program=$1
for tool in Xvfb xterm xdotool xdpyinfo; do command -v "$tool" >/dev/null || exit 77; done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: the first free number from 170 on.
display=170
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

# Alt-P prints the whole screen, text only, into screen.txt (overwritten at each print).
xterm -geometry 80x24 \
  -xrm "XTerm*printerCommand: cat > $work/screen.txt" -xrm 'XTerm*printAttributes: 0' \
  -xrm 'XTerm*VT100.translations: #override Meta<Key>p: print-everything()' \
  -xrm 'XTerm*allowSendEvents: true' \
  -e sh -c "LC_ALL=C.UTF-8 $program; sleep 1000" 2>/dev/null &
pids+=($!)
window=
for _ in $(seq 200); do
  window=$(xdotool search --pid "${pids[1]}" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "xterm's window did not appear" >&2; exit 1; }

# The screen's rows, trailing blank rows left out.
screen() {
  rm -f "$work/screen.txt"
  xdotool key --window "$window" alt+p 2>/dev/null
  for _ in $(seq 100); do [ -s "$work/screen.txt" ] && break; sleep 0.05; done
  sed -e 's/[[:space:]]*$//' "$work/screen.txt" | awk 'NF { last = NR } { row[NR] = $0 } END { for (i = 1; i <= last; i++) print row[i] }'
}

# Waits until the screen is `expected` (rows joined by newlines); fails showing both if it never is.
expect_screen() {
  local expected=$1 what=$2 shown=
  for _ in $(seq 100); do
    shown=$(screen)
    [ "$shown" = "$expected" ] && return 0
    sleep 0.05
  done
  printf '%s: the screen shows\n%s\ninstead of\n%s\n' "$what" "$shown" "$expected" >&2
  exit 1
}

# Rows of `columns` that the text fills.
wrapped() { printf '%s' "$1" | fold -w "$2"; echo; }

banner="Starwake long-jump navigation utility by Orrin Vale <vale@example.net>"
prompt="Departure point (x):"
line="12 $(printf 'x%.0s' $(seq 123))"  # 126 characters

expect_screen "$banner"$'\n'"$prompt" "at the start"
xdotool type --window "$window" --delay 2 "${line}yyyy" 2>/dev/null
expect_screen "$banner"$'\n'"$prompt"$'\n'"$(wrapped "$line" 80)" "the line typed"

# Narrowed: xterm cuts the rows at 20 columns and keeps the cursor on the line's second row. The
# line is written again from its first row, over seven rows; the two rows above keep what xterm
# left of them.
xdotool windowsize --usehints "$window" 20 24 2>/dev/null
xdotool key --window "$window" BackSpace 2>/dev/null
expect_screen "${banner:0:20}"$'\n'"$prompt"$'\n'"$(wrapped "${line:0:125}" 20)" "narrowed to 20 columns"

# Widened: at 80 columns the line takes two rows, fewer than the seven at 20 that xterm has kept,
# with the cursor on the last: the line is written again from the sixth, and the five before it
# (the start of the line as it was) and the rows above are not touched.
xdotool windowsize --usehints "$window" 80 24 2>/dev/null
xdotool key --window "$window" BackSpace 2>/dev/null
old=$(wrapped "${line:0:125}" 20 | head -5)
expect_screen "${banner:0:20}"$'\n'"$prompt"$'\n'"$old"$'\n'"$(wrapped "${line:0:124}" 80)" \
  "widened to 80 columns"
echo "xterm: the rows above the line untouched after narrowing and widening"
