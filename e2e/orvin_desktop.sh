#!/usr/bin/env bash
# Orvin beside other windows on a desktop's X display: a person typing the load into the
# simulator panel keeps the keyboard while Orvin changes its screens on its own (the sale just
# printed in self-service is cleared when the goods are taken off, and the scenario's menu
# comes back); a window of another program keeps the keyboard while Orvin opens and closes a
# window on its own; and when the X server goes away before Orvin, Orvin ends without a crash.
# Usage: orvin_desktop.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=orvin-desktop-${1:?none or openbox}
E2E_WM=$1
source "$(dirname "$0")/xsession.sh"

# Places of the self-service screens (as in orvin_selfservice.sh).
SELF_SERVICE="232 552"; SELF_SERVICE_CAPTION="120x24+60+540"
SCENARIO_AREA="1024x500+0+256"
GROUP_VEGETABLES="722 606"; FIRST_PRODUCT="129 348"
CARD_NAME="300x40+174+300"
SELF_PRINT="352 728"
WEIGHT="250x80+10+40"


start_display
start_orvin
wait_for "the password screen" pixel_is $PASSWORD_FIELD 00FFFF
wait_for "the simulator panel" window_shown "Имитатор весового модуля"
log_in_with 1111

touch_at $MODE_SYSTEM
wait_for "the trolley button's caption" shows_black_in "$SELF_SERVICE_CAPTION"
screen=$(area_signature "$SCENARIO_AREA")
touch_at $SELF_SERVICE
wait_for "the scenario's menu" area_differs_from "$SCENARIO_AREA" "$screen"
menu=$(area_signature "$SCENARIO_AREA")
touch_at $GROUP_VEGETABLES
wait_for "the vegetables' screen" area_differs_from "$SCENARIO_AREA" "$menu"
touch_at $FIRST_PRODUCT
wait_for "the customer's card" shows_black_in "$CARD_NAME"

# The load put on in the panel's field while the scale reports it unstable, then made steady.
weight=$(area_signature "$WEIGHT")
touch_at $PANEL_STABLE
wait_for "the simulator panel's keyboard focus" load_field_focused
xdotool key --clearmodifiers ctrl+a
type_text 1.200
touch_at $PANEL_STABLE
wait_for "the weight" area_differs_from "$WEIGHT" "$weight"
label=$SCALE_WORK/labels/label-0001.png
print_touched() { touch_at $SELF_PRINT; file_within_seconds "$label" 3; }
wait_for "the printed label" print_touched
grab 1-printed
card=$(area_signature "$SCENARIO_AREA")

# The goods are taken off by typing 0 into the panel: Orvin forgets the sale and shows the
# scenario's first screen again while the person is still in the panel's field.
wait_for "the simulator panel's keyboard focus" load_field_focused
xdotool key --clearmodifiers ctrl+a
type_text 0
wait_for "the scenario's menu again" area_differs_from "$SCENARIO_AREA" "$card"
grab 2-menu-again
panel_focused || fail "Orvin took the keyboard from the simulator panel when its screen changed"
# What is typed next still reaches the panel: the weight shows the new load.
weight=$(area_signature "$WEIGHT")
type_text .5
wait_for "the load typed after the screen change" area_differs_from "$WEIGHT" "$weight"
grab 3-typed-on

# The person gives the keyboard to another program's window (beside Orvin's screen). Orvin
# opens and closes a window on its own (the progress window of a loading session the back
# office begins and ends over the loading port) and leaves the keyboard there; a touch on
# Orvin's screen gives Orvin the keyboard again.
xmessage -geometry +1040+460 "another program" &
pids+=($!)
wait_for "the other program's window" window_shown xmessage
other=$(xdotool search --onlyvisible --name '^xmessage$' | head -n 1)
other_focused() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = xmessage ]; }
other_given_keyboard() { xdotool windowfocus "$other" 2>/dev/null; other_focused; }
wait_for "the other program's keyboard focus" other_given_keyboard
exec {link}<>/dev/tcp/127.0.0.1/22222
session_step 00
wait_for "the loading session's progress window" window_shown Orvin
grab 4-progress-other-program
other_focused || fail "Orvin took the keyboard from another program's window when it opened a window"
session_step 02
wait_for "the progress window to go" window_gone Orvin
other_focused || fail "Orvin took the keyboard from another program's window when its window closed"
exec {link}>&-
touch_at 130 80
orvin_given_keyboard() { ! other_focused; }
wait_for "the keyboard back with Orvin after a touch" orvin_given_keyboard

# The X server goes away before Orvin: Orvin ends, with the code of a lost display and no
# crash report.
kill -TERM "${pids[0]}"
wait_for "the end of the program" program_ended "$ORVIN_PID"
status=0
wait "$ORVIN_PID" || status=$?
[ "$status" -eq 1 ] || fail "Orvin ended with $status when its display went away"
if grep -q "AddressSanitizer\|runtime error" "$E2E_DIR/orvin.log"; then fail "Orvin crashed when its display went away"; fi
echo "e2e: $E2E_NAME passed"
