#!/usr/bin/env bash
# The printer service program on a real X display, used by touch: its first wizard page
# shows, "Далее >>" and "<< Назад" move between the steps, and the test print of the test
# label step reaches the printer emulator.
# Usage: tagrex_wizard.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=tagrex-wizard-${1:?none or openbox}
E2E_WM=$1
source "$(dirname "$0")/xsession.sh"

# Places in the wizard's window (its template).
BACK="325 488"; NEXT="485 488"
TEST_PRINT="360 180"         # "Тестовая печать" on the test label step
TEST_LABEL_STEP=8

start_display
start_tagrex
wait_for "the wizard" window_shown Tagrex
window_origin Tagrex || fail "the wizard's window has no place"
page="520x440+$((WIN_X + 250))+$((WIN_Y + 10))"   # each step shows its own page
wait_for "the first page" shows_black_in "$page"
grab 1-first-page
first=$(area_signature "$page")

touch_in $NEXT
wait_for "the second step" area_differs_from "$page" "$first"
grab 2-next
touch_in $BACK
wait_for "the first step again" test "$(area_signature "$page")" = "$first"
grab 3-back

for ((step = 1; step <= TEST_LABEL_STEP; step++)); do
  before=$(area_signature "$page")
  touch_in $NEXT
  wait_for "step $step" area_differs_from "$page" "$before"
done
grab 4-test-label-step
touch_in $TEST_PRINT
label=$SCALE_WORK/labels/label-0001.png
wait_for "the test label" test -s "$label"
grab 5-test-printed
width=$(identify -format '%w' "$label")
[ "$width" = 432 ] || fail "the test label is $width dots wide, the print line 432"
echo "e2e: $E2E_NAME passed"
