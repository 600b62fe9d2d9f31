#!/usr/bin/env bash
# The printer service program on a real X display, used by touch: its first wizard page
# shows, "Далее >>" and "<< Назад" move between the steps, the head switch step's two checks
# pass with the emulator's head closed and then opened, and the test print of the test label
# step reaches the printer emulator.
# Usage: tagrex_wizard.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=tagrex-wizard-${1:?none or openbox}
E2E_WM=$1
source "$(dirname "$0")/xsession.sh"

# Places in the wizard's window (its template).
BACK="325 488"; NEXT="485 488"
TEST_PRINT="360 180"         # "Тестовая печать" on the test label step
TEST_LABEL_STEP=8
HEAD_SWITCH_STEP=3
HEAD_CHECK_1="350 110"; HEAD_RESULT_1="520x28+250+166"   # "Проверка 1" (head closed), its result
HEAD_CHECK_2="350 270"; HEAD_RESULT_2="520x28+250+326"   # "Проверка 2" (head open)

# The text of a result field of the wizard's window (WxH+X+Y in the window), read by OCR.
result_text() {
  local w=${1%%x*} rest=${1#*x}
  local h=${rest%%+*} xy=${rest#*+}
  import -window root -crop "${w}x${h}+$((WIN_X + ${xy%%+*}))+$((WIN_Y + ${xy#*+}))" png:- 2>/dev/null |
    convert - -scale 300% png:- | tesseract stdin - -l rus --psm 7 2>/dev/null
}
result_reads() { result_text "$1" | grep -qF "$2"; }
# A check touched (again, while the emulator may still be moving its head) until it passes.
check_passes() { touch_in $1 $2; result_reads "$3" "Ошибок нет"; }
# The head switch checks: the first asks for the head closed, the second for it open; the
# emulator's head is lifted between them and lowered again for the test print.
check_head_switch() {
  command -v tesseract >/dev/null || fail "tesseract is missing (scripts/setup installs it)"
  wait_for "the closed head's check" check_passes $HEAD_CHECK_1 "$HEAD_RESULT_1"
  kill -USR1 "$PRINTER_EMU_PID"
  wait_for "the open head's check" check_passes $HEAD_CHECK_2 "$HEAD_RESULT_2"
  grab 4-head-switch
  kill -USR2 "$PRINTER_EMU_PID"
}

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
  if [ "$step" = "$HEAD_SWITCH_STEP" ]; then check_head_switch; fi
done
grab 5-test-label-step
touch_in $TEST_PRINT
label=$SCALE_WORK/labels/label-0001.png
wait_for "the test label" test -s "$label"
grab 6-test-printed
width=$(identify -format '%w' "$label")
[ "$width" = 432 ] || fail "the test label is $width dots wide, the print line 432"
echo "e2e: $E2E_NAME passed"
