# Sourced by the xterm tests: the program on a real xterm under a virtual X server of its own,
# its screen read back by xterm's own print action. Needs $program; exits with status 77 where
# Xvfb, xterm, xdotool or xdpyinfo is missing.
for tool in Xvfb xterm xdotool xdpyinfo; do command -v "$tool" >/dev/null || exit 77; done

work=$(mktemp -d)
pids=()
# Ends the process `pid` (SIGTERM, then SIGKILL) and waits, bounded, until it has gone.
end_process() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  kill -KILL "$1" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
}
cleanup() {
  # The program first, should it still run: nothing the test started outlives it.
  if [ -s "$work/pid" ]; then end_process "$(cat "$work/pid")"; fi
  for pid in "${pids[@]}"; do end_process "$pid"; done
  rm -rf "$work"
}
trap cleanup EXIT

# What xterm runs: the program, started by a shell that notes its process number and, once it
# has ended, its status, in the file `status` and on the screen (the shell itself outlives the
# hang-up that ends the program). The shell then keeps the screen as it is until the test's
# folder is removed, so that it ends with the test.
cat >"$work/run.sh" <<'EOF'
trap : HUP
sh -c 'echo $$ >"$1/pid"; LC_ALL=C.UTF-8 exec "$0"' "$1" "$2"
status=$?
echo "$status" >"$2/status"
echo "[status $status]"
while [ -d "$2" ]; do sleep 0.1; done
EOF

# A display of its own: Xvfb takes the first number that no other server holds and writes it
# once it takes connections, so that two tests started at once never share one.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

# Starts the program on an xterm of `columns`x`rows`, then the status it ends with. Alt-P prints
# the screen as it shows (not the rows scrolled off its top), text only, into screen.txt
# (overwritten at each print).
# An xterm whose window does not appear within the bound (on a loaded machine) is ended and
# started again, up to three times in all.
start_xterm() {
  window=
  for _ in 1 2 3; do
    rm -f "$work/pid" "$work/status"
    xterm -geometry "$1x$2" \
      -xrm "XTerm*printerCommand: cat > '$work/screen.txt'" -xrm 'XTerm*printAttributes: 0' \
      -xrm 'XTerm*VT100.translations: #override Meta<Key>p: print()' \
      -xrm 'XTerm*allowSendEvents: true' \
      -e sh "$work/run.sh" "$program" "$work" 2>/dev/null &
    xterm_pid=$!
    pids+=("$xterm_pid")
    for _ in $(seq 400); do
      window=$(xdotool search --pid "$xterm_pid" 2>/dev/null | head -1)
      [ -n "$window" ] && return 0
      kill -0 "$xterm_pid" 2>/dev/null || break
      sleep 0.05
    done
    echo "xterm's window did not appear; starting it again" >&2
    if [ -s "$work/pid" ]; then end_process "$(cat "$work/pid")"; fi
    end_process "$xterm_pid"
  done
  echo "xterm's window did not appear" >&2
  exit 1
}

# The screen's rows, trailing blank rows left out.
screen() {
  rm -f "$work/screen.txt"
  xdotool key --window "$window" alt+p 2>/dev/null
  for _ in $(seq 100); do [ -s "$work/screen.txt" ] && break; sleep 0.05; done
  sed -e 's/[[:space:]]*$//' "$work/screen.txt" |
    awk 'NF { last = NR } { row[NR] = $0 } END { for (i = 1; i <= last; i++) print row[i] }'
}

# Waits until the screen is `expected` (rows joined by newlines); fails showing both if it never
# is. The wait is bounded only so that a fault ends the test.
expect_screen() {
  local expected=$1 what=$2 shown=
  for _ in $(seq 200); do
    shown=$(screen)
    [ "$shown" = "$expected" ] && return 0
    sleep 0.05
  done
  printf '%s: the screen shows\n%s\ninstead of\n%s\n' "$what" "$shown" "$expected" >&2
  exit 1
}

# Waits until the screen's last rows are `expected`.
expect_last_rows() {
  local expected=$1 what=$2 shown= count
  count=$(printf '%s\n' "$expected" | wc -l)
  for _ in $(seq 200); do
    shown=$(screen | tail -n "$count")
    [ "$shown" = "$expected" ] && return 0
    sleep 0.05
  done
  printf '%s: the screen ends with\n%s\ninstead of\n%s\n' "$what" "$shown" "$expected" >&2
  exit 1
}

# Sends a key by its X name, or types text.
press() { xdotool key --window "$window" "$1" 2>/dev/null; }
type_text() { xdotool type --window "$window" --delay 2 "$1" 2>/dev/null; }

# Rows of `columns` that the text fills.
wrapped() { printf '%s' "$1" | fold -w "$2"; echo; }

# The results of the answers given (one a line) as a run without a terminal prints them.
results_of() {
  printf '%s\n' "$@" "" | setsid --wait "$program" 2>/dev/null | tr -d '\r' |
    grep -E '^(Distance|Intermediate|Runtime error)' || true
}

# Ends the dialogue with the answers given after the one being typed (Enter for it first), and
# checks that the results on the screen are those of `answers`, the line being typed the first:
# the number the run took is the one the screen showed.
finish_and_compare() {
  local first=$1 shown=
  shift
  press Return
  for answer in "$@"; do type_text "$answer"; press Return; done
  press Return
  for _ in $(seq 200); do
    shown=$(screen)
    case $shown in *"[status "*) break ;; esac
    sleep 0.05
  done
  shown=$(printf '%s\n' "$shown" | grep -E '^(Distance|Intermediate|Runtime error)' || true)
  [ "$shown" = "$(results_of "$first" "$@")" ] && return 0
  printf 'the results of "%s": the screen shows\n%s\ninstead of\n%s\n' "$first" "$shown" \
    "$(results_of "$first" "$@")" >&2
  exit 1
}

# Closes xterm, which hangs its terminal up: the program must end with status 129.
close_and_expect_hang_up() {
  end_process "$xterm_pid"
  for _ in $(seq 200); do [ -s "$work/status" ] && break; sleep 0.05; done
  local status
  status=$(cat "$work/status" 2>/dev/null || echo "still running")
  [ "$status" = 129 ] || { echo "xterm closed: the program's end: $status" >&2; exit 1; }
}
