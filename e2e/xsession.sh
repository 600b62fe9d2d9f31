# The shared part of the end-to-end scenarios: a private X display (and window manager when
# asked), a private working folder and network, the programs started as the run command
# starts them, input given only as X events, and results read from the X screen and files.
#
# A scenario script sources this file with E2E_NAME (the scenario's name), E2E_WM ("none"
# or "openbox"), E2E_BIN (the build's programs), E2E_DEMO (its default working folder) and
# E2E_SCREENS (where the screens of each step are saved as PNG).
set -euo pipefail

# Port 22222, the printer link and the X display belong to this scenario alone: it runs in a
# network and mount namespace of its own (as root; otherwise in a user namespace that maps
# it), with a private folder of X sockets, so that the displays of scenarios running side by
# side never share a socket even where they share a display number.
# Where the system refuses such namespaces the scenario shares the machine's network and X
# sockets, and says so.
if [ -z "${E2E_IN_NAMESPACE:-}" ]; then
  mkdir -p /tmp/.X11-unix 2>/dev/null || true
  if [ "$(id -u)" -eq 0 ] && unshare -nm true 2>/dev/null; then
    E2E_IN_NAMESPACE=1 exec unshare -nm "$0" "$@"
  elif unshare -rnm true 2>/dev/null; then
    E2E_IN_NAMESPACE=1 exec unshare -rnm "$0" "$@"
  fi
  echo "e2e: no private network and mount namespace here; sharing the machine's" >&2
  export E2E_IN_NAMESPACE=0
fi
if [ "$E2E_IN_NAMESPACE" = 1 ]; then
  ip link set lo up
  mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
  # The X server compiles its keymap into a file named by its display number; displays of
  # scenarios side by side have the same number, so each keeps that file to itself too.
  if [ -d /var/lib/xkb ]; then mount -t tmpfs tmpfs /var/lib/xkb; fi
fi

for tool in Xvfb xdotool import convert compare identify ZXingReader xwininfo xprop ip tesseract; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/e2e-$E2E_NAME.XXXXXX")
E2E_SCREENS=${E2E_SCREENS:-$E2E_DIR/screens}
mkdir -p "$E2E_SCREENS"
export SCALE_WORK=$E2E_DIR/work SCALE_ROOT=$E2E_DIR/root
export SCALE_BIN=$E2E_BIN SCALE_DEMO=$E2E_DEMO
# The programs leave their windows to the X server; sanitizer leak reports of a killed run say
# nothing about the scenario.
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
# The test build's programs answer repaint checks asked for in this folder (check_repaint).
export SCALE_REPAINT_CHECK=$E2E_DIR/repaint-check
mkdir -p "$SCALE_REPAINT_CHECK"
# The screen is wider than the scale's 1024 x 768 so that the simulator panel sits beside it
# (a scenario may set another size before it sources this file).
SCREEN_W=${SCREEN_W:-1344}
SCREEN_H=${SCREEN_H:-768}
pids=()

cleanup() {
  local status=$?
  kill "${watchdog:-}" 2>/dev/null || true
  E2E_CLEANING=1
  [ "$status" -eq 0 ] || grab failed || true
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill -TERM "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ "$status" -ne 0 ]; then
    echo "e2e: $E2E_NAME failed; screens in $E2E_SCREENS, working folder in $E2E_DIR" >&2
    tail -n 30 "$E2E_DIR"/*.log >&2 || true
  else
    rm -rf "$E2E_DIR/work" "$E2E_DIR/root"
  fi
  exit "$status"
}
trap cleanup EXIT

fail() { echo "e2e: $E2E_NAME: $*" >&2; exit 1; }

# An X client that hangs (a server too busy to answer) counts as a failed look, so that the
# waits below go on polling and end with their own message instead of blocking the scenario.
for client in xdotool import xprop xwininfo; do
  eval "$client() { timeout 10 $client \"\$@\"; }"
done
# The whole scenario ends well before the test's own time limit, with its screens and logs.
trap 'exit 1' TERM
(
  trap 'kill "$nap" 2>/dev/null; exit 0' TERM
  sleep 240 </dev/null >/dev/null 2>&1 &
  nap=$!
  wait "$nap"
  echo "e2e: $E2E_NAME: still running after 240 s" >&2
  kill -TERM $$
) &
watchdog=$!

# Runs the condition (a command) until it holds or 30 s have passed.
wait_for() {
  local what=$1; shift
  local deadline=$((SECONDS + 30))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "waited in vain for $what"
    sleep 0.1
  done
}

# The X server is tried again when it ends before it names its display (under heavy load its
# keymap compiler may fail once). It never resets itself: by default it does so whenever its
# last client leaves (the checks below connect and go), and a program connecting during the
# reset is refused the display.
xvfb_started() { [ -s "$1" ] || ! kill -0 "$2" 2>/dev/null; }
start_display() {
  local fdfile=$E2E_DIR/display try xvfb
  for try in 1 2 3; do
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset 3>"$fdfile" >"$E2E_DIR/xvfb.log" 2>&1 &
    xvfb=$!
    wait_for "the X display" xvfb_started "$fdfile" "$xvfb"
    [ -s "$fdfile" ] && break
  done
  [ -s "$fdfile" ] || fail "the X server did not start (see xvfb.log)"
  pids+=("$xvfb")
  export DISPLAY=:$(head -n 1 "$fdfile")
  wait_for "the X display to answer" xwininfo -root >/dev/null 2>&1
  if [ "$E2E_WM" = openbox ]; then
    command -v openbox >/dev/null || fail "openbox is missing (scripts/setup installs it)"
    openbox >"$E2E_DIR/openbox.log" 2>&1 &
    pids+=($!)
    wait_for "the window manager" sh -c 'timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
  fi
}

start_orvin() {
  "$top/scripts/start-orvin" >"$E2E_DIR/orvin.log" 2>&1 &
  ORVIN_PID=$!
  E2E_PROGRAM_PID=$!
  pids+=($!)
}
program_ended() { ! kill -0 "$1" 2>/dev/null; }

# The colour of one screen pixel as RRGGBB.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n 1 | tr -d '#'; }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
pixel_is_not() { local p; p=$(pixel "$1" "$2"); [ -n "$p" ] && [ "$p" != "$3" ]; }
# The darkest value (0 to 255) in a screen area WxH+X+Y: 0 where black text is shown.
darkest() { import -window root -crop "$1" -colorspace Gray -depth 8 -format '%[fx:int(255*minima)]' info: 2>/dev/null; }
shows_black_in() { [ "$(darkest "$1")" = 0 ]; }
not_shows_black_in() { local d; d=$(darkest "$1"); [ -n "$d" ] && [ "$d" != 0 ]; }
window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
window_gone() { ! window_shown "$1"; }

# The simulator panel has the keyboard; its load field is touched (again, while the focus
# the touch gives has not come within two seconds) until it has.
panel_focused() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Имитатор весового модуля" ]; }
load_field_focused() {
  touch_at $PANEL_LOAD
  local deadline=$((SECONDS + 2))
  until panel_focused; do [ "$SECONDS" -lt "$deadline" ] || return 1; sleep 0.1; done
}
# The file of a printed label there within the seconds given.
file_within_seconds() {
  local deadline=$((SECONDS + $2))
  until [ -s "$1" ]; do [ "$SECONDS" -lt "$deadline" ] || return 1; sleep 0.1; done
}

# A press and release of the pointer, as a finger on the touch screen gives them.
# (xdotool's own --sync waits for a motion, which never comes when the pointer is there already.)
pointer_at() { [ "$(xdotool getmouselocation | cut -d ' ' -f 1-2)" = "x:$1 y:$2" ]; }
touch_at() {
  xdotool mousemove "$1" "$2"
  wait_for "the pointer at $1,$2" pointer_at "$1" "$2"
  xdotool click 1
}
type_text() { xdotool type --delay 30 "$1"; }

# The screen of a step, checked against the program's own full repaint of it.
grab() {
  import -window root "$E2E_SCREENS/$E2E_NAME-$1.png"
  [ -n "${E2E_CLEANING:-}" ] || check_repaint "$1"
}

# The repaint check of one step. The program (test build) dispatches until idle, compares
# every shown window with a full repaint of it and saves its composed screen; a window unlike
# its repaint fails the step. The X screen, grabbed while the program waits, must then show
# exactly that composed screen over each of the program's windows. Something may still change
# on its own (a window of another thread), so a differing pair is asked for again a few times
# before the step fails.
check_repaint() {
  local step=$1 folder=$SCALE_REPAINT_CHECK try deadline why=""
  for try in 1 2 3 4 5 6 7 8; do
    [ -z "$why" ] || echo "e2e: $E2E_NAME: $step: asked again after: $why" >&2
    rm -f "$folder/check.result" "$folder/check.png" "$folder/check.windows" "$folder"/check-*.png \
      "$folder/check.grabbed"
    : >"$folder/check.request"
    deadline=$((SECONDS + 30))
    until [ -e "$folder/check.result" ]; do
      if [ -z "${E2E_PROGRAM_PID:-}" ] || program_ended "$E2E_PROGRAM_PID"; then
        rm -f "$folder/check.request"
        echo "e2e: $E2E_NAME: $step: no program running, no repaint check" >&2
        return 0
      fi
      [ "$SECONDS" -lt "$deadline" ] || fail "$step: the program did not answer the repaint check"
      sleep 0.02
    done
    # The program dispatches nothing until it is told that the X screen has been grabbed.
    import -window root "$E2E_DIR/check-x.png"
    : >"$folder/check.grabbed"
    if [ "$(head -n 1 "$folder/check.result")" != ok ]; then
      why="windows unlike their full repaint: $(cat "$folder/check.result")"
      local n shot
      for shot in "$folder"/check-*-*.png; do
        [ -e "$shot" ] || continue
        n=${shot##*/check-}
        cp "$shot" "$E2E_SCREENS/$E2E_NAME-$step-$n"
      done
      continue
    fi
    why=$(x_screen_differences "$folder/check.png" "$E2E_DIR/check-x.png" "$folder/check.windows") || true
    [ -n "$why" ] || return 0
    cp "$folder/check.png" "$E2E_SCREENS/$E2E_NAME-$step-program.png"
    cp "$E2E_DIR/check-x.png" "$E2E_SCREENS/$E2E_NAME-$step-x.png"
  done
  fail "$step: $why"
}

# Where the program's composed screen and the X screen differ, over each of its shown windows
# ("x y width height" a line): one line per differing window, nothing when they agree.
x_screen_differences() {
  local program=$1 x=$2 windows=$3 left top width height pixels
  while read -r left top width height; do
    [ "$width" -gt 0 ] && [ "$height" -gt 0 ] || continue
    convert "$program" -crop "${width}x${height}+${left}+${top}" +repage "$E2E_DIR/crop-program.png"
    convert "$x" -crop "${width}x${height}+${left}+${top}" +repage "$E2E_DIR/crop-x.png"
    pixels=$(compare -metric AE "$E2E_DIR/crop-program.png" "$E2E_DIR/crop-x.png" null: 2>&1) || true
    [ "$pixels" = 0 ] || echo "the X screen differs from the program's in ${pixels} pixels of the window at ${width}x${height}+${left}+${top}"
  done <"$windows"
}

# The one barcode of a printed label, as an independent decoder reads it.
decode_label() { ZXingReader -1 "$1" 2>/dev/null | head -n 1 | sed -e 's/^[^"]*"//' -e 's/"[^"]*$//'; }

# The EAN-13 check digit of twelve digits.
ean13() {
  local digits=$1 sum=0 i
  for ((i = 0; i < 12; i++)); do sum=$((sum + ${digits:i:1} * (i % 2 ? 3 : 1))); done
  echo "$digits$(((10 - sum % 10) % 10))"
}

# A signature of what a screen area shows, to see it change.
area_signature() { import -window root -crop "$1" -format '%#' info: 2>/dev/null; }
area_differs_from() { local now; now=$(area_signature "$1"); [ -n "$now" ] && [ "$now" != "$2" ]; }

# What a person reads in a screen area WxH+X+Y, as one line of text. The area is grabbed,
# scaled up three times and cut to black and white at half brightness; light text on a dark
# field is inverted so that the text is black; whatever touches the area's edge (the field's
# frame, a neighbour's edge) is dropped. Kind "figures" reads digits, point and minus only,
# "text" reads Russian words. An area that shows nothing reads as an empty line; a read that
# does not finish within a few seconds fails.
read_area() {
  local area=$1 kind=${2:-text} png=$E2E_DIR/read-$$.png
  local dark blank invert=()
  import -window root -crop "$area" +repage "$png" 2>/dev/null || return 1
  dark=$(timeout 5 convert "$png" -colorspace Gray -resize 300% -threshold 50% -write "$png" \
    -format '%[fx:mean<0.5]' info:) || return 1
  [ "$dark" = 1 ] && invert=(-negate)
  blank=$(timeout 5 convert "$png" "${invert[@]}" -bordercolor black -border 1 -fill white \
    -draw 'color 0,0 floodfill' -shave 1x1 -write "$png" -format '%[fx:minima]' info:) || return 1
  [ "$blank" = 0 ] || { echo; return 0; }
  local options=(-l rus)
  [ "$kind" = figures ] && options=(-c tessedit_char_whitelist=0123456789.-)
  local text
  text=$(OMP_THREAD_LIMIT=1 timeout 5 tesseract "$png" - --psm 7 "${options[@]}" 2>/dev/null) || return 1
  # The reader takes no text from dashes alone (a field's overflow mark "-----"): black shapes
  # that are all flat bars read as that many dashes.
  if [ "$kind" = figures ] && [ -z "${text//[[:space:]]/}" ]; then text=$(dashes_in "$png") || return 1; fi
  # One line, blanks at its ends and doubled blanks left out.
  tr '\n\f' '  ' <<<"$text" | sed -e 's/  */ /g' -e 's/^ //' -e 's/ $//'
}
# Readings are compared without their blanks: the reader may miss the narrow gap before a
# one-letter word ("1 л"), which says nothing about what the screen shows.
# The number of flat black bars in a black-and-white picture as dashes; nothing when any black
# shape is not such a bar.
dashes_in() {
  timeout 5 convert "$1" -define connected-components:verbose=true -connected-components 8 null: |
    awk '$NF == "gray(0)" { split($2, size, /[x+]/); if (size[1] * 10 < size[2] * 13) bars = -1000; else bars++ }
         END { for (i = 0; i < bars; i++) printf "-" }'
}
reads_as() { local got; got=$(read_area "$1" "$2") && [ "${got// /}" = "${3// /}" ]; }
# Waits (at most 30 s, as wait_for) until the area reads as expected; a failure says what it
# read last.
expect_reading() {
  local what=$1 area=$2 kind=$3 expected=$4 got=""
  local deadline=$((SECONDS + 30))
  until got=$(read_area "$area" "$kind") && [ "${got// /}" = "${expected// /}" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what reads \"$got\" on the screen, not \"$expected\""
    sleep 0.1
  done
}

# The sale's fields of the commodity window (0,16 of the screen), inside their frames: the big
# figures, their captions, the tare, the product's name.
WEIGHT_FIGURE="272x96+0+40"; PRICE_FIGURE="280x96+272+40"; COST_FIGURE="360x96+536+40"
WEIGHT_HEAD="272x24+0+24"; PRICE_HEAD="280x24+272+24"; COST_HEAD="352x24+536+24"
TARE_FIGURE="136x48+888+44"; TARE_HEAD="136x24+888+24"
NAME_FIELD="632x64+128+184"
# The figures a person reads on the sale screen: weight (or quantity), price and cost; an
# empty figure is a field that shows nothing.
expect_figures() {
  expect_reading "the weight" "$WEIGHT_FIGURE" figures "$1"
  expect_reading "the price" "$PRICE_FIGURE" figures "$2"
  expect_reading "the cost" "$COST_FIGURE" figures "$3"
}
# The captions over the weight and the price by the product's type, and the cost's.
expect_heads() {
  expect_reading "the weight's caption" "$WEIGHT_HEAD" text "$1"
  expect_reading "the price's caption" "$PRICE_HEAD" text "$2"
  expect_reading "the cost's caption" "$COST_HEAD" text "СТОИМОСТЬ, руб"
}
expect_weighed_heads() { expect_heads "МАССА, кг" "ЦЕНА, руб/кг"; }
expect_piece_heads() { expect_heads "КОЛИЧЕСТВО, шт" "ЦЕНА, руб/шт"; }
# The tare field with its caption, or neither where no tare is shown.
expect_tare() {
  expect_reading "the tare" "$TARE_FIGURE" figures "$1"
  expect_reading "the tare's caption" "$TARE_HEAD" text "${1:+ТАРА, кг}"
}
expect_name() { expect_reading "the product's name" "$NAME_FIELD" text "$1"; }

# Tagrex against the printer emulator, as its README starts it.
start_tagrex() {
  mkdir -p "$SCALE_WORK/labels" "$SCALE_ROOT"
  "$E2E_BIN/scale-regsvr" -s Etikon.dll || fail "Etikon's control could not be registered"
  "$E2E_BIN/printer-emu" --folder "$SCALE_WORK/labels" --link "$SCALE_WORK/printer" >"$E2E_DIR/printer-emu.log" 2>&1 &
  PRINTER_EMU_PID=$!   # SIGUSR1 opens its print head, SIGUSR2 closes it
  pids+=($!)
  wait_for "the printer emulator" test -e "$SCALE_WORK/printer"
  (cd "$SCALE_WORK" && exec env ETIKON_PRINTER_DEVICE="$SCALE_WORK/printer" "$E2E_BIN/tagrex") >"$E2E_DIR/tagrex.log" 2>&1 &
  E2E_PROGRAM_PID=$!
  pids+=($!)
}

# Where the window of that title stands: sets WIN_X and WIN_Y.
window_origin() {
  local geometry
  geometry=$(xdotool search --onlyvisible --name "^$1\$" getwindowgeometry --shell | head -n 3)
  WIN_X=$(sed -n 's/^X=//p' <<<"$geometry")
  WIN_Y=$(sed -n 's/^Y=//p' <<<"$geometry")
  [ -n "$WIN_X" ] && [ -n "$WIN_Y" ]
}
# A touch at a point of that window's client area.
touch_in() { touch_at $((WIN_X + $1)) $((WIN_Y + $2)); }

# A number typed on the search keypad (7 8 9 / 4 5 6 / 1 2 3 / ← 0 . in keys of 64 pixels).
search_keys() {
  local i digit
  for ((i = 0; i < ${#1}; i++)); do
    digit=${1:i:1}
    if [ "$digit" = 0 ]; then touch_at 918 568; continue; fi
    touch_at $((854 + 64 * ((digit - 1) % 3))) $((376 + 64 * ((9 - digit) / 3)))
  done
}
# Rows of 36 pixels of the lists: the database view's code and name columns, the search
# results' code and name columns.
db_row() { echo "92x32+9+$((394 + 36 * $1)) 436x32+457+$((394 + 36 * $1))"; }
search_row() { echo "151x32+17+$((306 + 36 * $1)) 384x32+177+$((306 + 36 * $1))"; }
# Each column of a list row reads as expected: the columns' kinds and areas, then the texts
# (a text left out: that column shows nothing in the row).
expect_row() {
  local what=$1 kinds=($2) areas=($3) i
  shift 3
  local expected=("$@")
  for ((i = 0; i < ${#areas[@]}; i++)); do
    expect_reading "$what, column $((i + 1))" "${areas[i]}" "${kinds[i]}" "${expected[i]:-}"
  done
}

# Places of Orvin's 1024 x 768 screens that every scenario uses (the windows' own layout).
PASSWORD_FIELD="600 210"     # the cyan field of the password screen
KEY_ENTER="671 544"          # ВВОД of the password keypad
MODE_SYSTEM="36 728"; EXIT="232 336"
YES="402 494"                # "Да" of a question
# The simulator panel stands at the right edge of the screen, 8 pixels in.
PANEL_LOAD="$((SCREEN_W - 8 - 300 + 190)) 61"
PANEL_STABLE="$((SCREEN_W - 8 - 300 + 16)) 96"

# The load on the pan, typed while the scale reports it unstable so that nothing is printed
# before the whole weight is on.
put_load() {
  touch_at $PANEL_STABLE
  wait_for "the simulator panel's keyboard focus" load_field_focused
  xdotool key --clearmodifiers ctrl+a
  type_text "$1"
  touch_at $PANEL_STABLE
}
# The load put on until the panel's load field reads it (typing that a focus taken away lost
# is typed again).
PANEL_LOAD_FIELD="96x24+$((SCREEN_W - 8 - 300 + 192))+50"
load_put() { put_load "$1"; reads_as "$PANEL_LOAD_FIELD" figures "$1"; }
set_load() { wait_for "the load $1 on the simulator panel" load_put "$1"; }

# A key of the password keypad: 7 8 9 / 4 5 6 / 1 2 3 in keys of 64 pixels from 544,248.
key_at() {
  local digit=$1
  local row=$(((9 - digit) / 3)) column=$(((digit - 1) % 3))
  echo "$((576 + 64 * column)) $((280 + 64 * row))"
}
# The password typed on the keypad and ВВОД, for the operator chosen in the list; waits for the
# password screen to go.
log_in_with() {
  local password=$1 i
  for ((i = 0; i < ${#password}; i++)); do touch_at $(key_at "${password:i:1}"); done
  touch_at $KEY_ENTER
  wait_for "the end of the login" pixel_is_not $PASSWORD_FIELD 00FFFF
}

# On a screen 2048 pixels high the customer window stands beside the scale's screens: an area
# of the commodity window (WxH+X+Y) as the same field of the customer window, 1024 pixels to
# the right.
beside() { local size=${1%%+*} rest=${1#*+}; echo "$size+$((${rest%%+*} + 1024))+${rest#*+}"; }
# The customer's weight, price and cost alone, while the operator's screens cover the sale's.
expect_customer() {
  expect_reading "the customer's weight" "$(beside "$WEIGHT_FIGURE")" figures "$1"
  expect_reading "the customer's price" "$(beside "$PRICE_FIGURE")" figures "$2"
  expect_reading "the customer's cost" "$(beside "$COST_FIGURE")" figures "$3"
}
# The operator's screen shows the figures given, and the customer window the same.
expect_both() {
  expect_figures "$1" "$2" "$3"
  expect_customer "$1" "$2" "$3"
}

# A session step of the loading protocol ("00" begins, "02" ends) on the connection open on
# descriptor $link, and its answer: the frame's class and command, then the result 0.
session_step() {
  printf "\\x02\\x41\\x$1\\x00" >&"$link"
  local answer
  answer=$(timeout 10 head -c 4 <&"$link" | od -An -tx1 | tr -d ' \n')
  [ "$answer" = 02410000 ] || fail "the loading session's step $1 was answered '$answer'"
}
