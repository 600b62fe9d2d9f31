#!/usr/bin/env bash
# The printer service program on a real X display, used by touch: its first wizard page
# shows, the link test reports the emulator's firmware, "Далее >>" and "<< Назад" move between
# the steps, the head switch step's two checks pass with the emulator's head closed and then
# opened, the LAB step's feed with the head open shows its fault in a box that holds the whole
# wizard, the test print of the test label step reaches the printer emulator, a touch on the
# print offset's track moves the offset one step (kept by the printer when the page is shown
# again), and "Выход" asks before it ends the program.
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
LINK_TEST="400 90"; LINK_RESULT="512x20+252+160"; LINK_VERSION="192x20+252+230"
PAGE_TITLE="520x32+250+20"
LAB_STEP=7; LAB_FEED="350 314"
OFFSET_STEP=10; OFFSET_RESULT="512x24+252+378"
TRACK_NEAR_15="630 252"; TRACK_NEAR_1="290 252"   # the offset slider's track, beside its ends
EXIT="705 488"
# Places in the message box (its own template): its text and buttons.
BOX_TEXT="480x24+20+56"; BOX_YES="165 218"; BOX_NO="355 218"; BOX_CONTINUE="260 218"

# The text of a result field of the wizard's window (WxH+X+Y in the window), read by OCR.
result_text() {
  local w=${1%%x*} rest=${1#*x}
  local h=${rest%%+*} xy=${rest#*+}
  import -window root -crop "${w}x${h}+$((WIN_X + ${xy%%+*}))+$((WIN_Y + ${xy#*+}))" png:- 2>/dev/null |
    convert - -scale 300% png:- | tesseract stdin - -l rus --psm 7 2>/dev/null
}
result_reads() { result_text "$1" | grep -qF "$2"; }
# The message box (titled "Tagrex" as the wizard, told apart by its size): sets BOX_X, BOX_Y.
box_origin() {
  local w geometry
  for w in $(xdotool search --onlyvisible --name '^Tagrex$' 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry --shell "$w")
    grep -qx 'WIDTH=520' <<<"$geometry" && grep -qx 'HEIGHT=260' <<<"$geometry" || continue
    BOX_X=$(sed -n 's/^X=//p' <<<"$geometry")
    BOX_Y=$(sed -n 's/^Y=//p' <<<"$geometry")
    return 0
  done
  return 1
}
box_gone() { ! box_origin; }
box_reads() {
  local w=${1%%x*} rest=${1#*x}
  local h=${rest%%+*} xy=${rest#*+}
  import -window root -crop "${w}x${h}+$((BOX_X + ${xy%%+*}))+$((BOX_Y + ${xy#*+}))" png:- 2>/dev/null |
    convert - -scale 300% png:- | tesseract stdin - -l rus --psm 7 2>/dev/null | grep -qF "$2"
}
touch_in_box() { touch_at $((BOX_X + $1)) $((BOX_Y + $2)); }
# The LAB step's feed with the head open: the fault shows in a box, and while it is open the
# wizard takes no touch ("Далее >>" leaves the LAB step in place).
# The LAB feed touched (again, while the emulator may still be opening its head) until its box
# shows.
lab_feed_opens_box() {
  local i
  touch_in $LAB_FEED
  for i in 1 2 3 4 5 6 7 8 9 10; do
    box_origin && return 0
    sleep 0.1
  done
  return 1
}
check_lab_feed_fault() {
  kill -USR1 "$PRINTER_EMU_PID"
  wait_for "the LAB feed's fault box" lab_feed_opens_box
  wait_for "the fault's text" box_reads "$BOX_TEXT" "Поднят рычаг прижима"
  touch_in $NEXT
  grab 5-lab-fault-box
  touch_in_box $BOX_CONTINUE
  wait_for "the fault box to close" box_gone
  kill -USR2 "$PRINTER_EMU_PID"
  wait_for "the LAB step still shown after \"Далее >>\" was touched under the box" \
    result_reads "$PAGE_TITLE" "Настройка и проверка датчика"
}
# The print offset: a touch beside the thumb moves it one step, and the printer keeps it.
check_offset_track() {
  wait_for "the offset read" result_reads "$OFFSET_RESULT" "Смещение печати 8 (0.00 мм)"
  touch_in $TRACK_NEAR_15
  wait_for "the offset one step up" result_reads "$OFFSET_RESULT" "Смещение печати 9 (0.25 мм)"
  touch_in $BACK
  wait_for "the stability step" result_reads "$PAGE_TITLE" "Проверка стабильности"
  touch_in $NEXT
  wait_for "the offset the printer keeps" result_reads "$OFFSET_RESULT" "Смещение печати 9 (0.25 мм)"
  grab 8-offset
  touch_in $TRACK_NEAR_1
  wait_for "the offset one step down" result_reads "$OFFSET_RESULT" "Смещение печати 8 (0.00 мм)"
}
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
touch_in $LINK_TEST
wait_for "the link test's result" result_reads "$LINK_RESULT" "Ошибок нет"
result_reads "$LINK_VERSION" "3.0" || fail "the link test shows no firmware 3.0"

for ((step = 1; step <= TEST_LABEL_STEP; step++)); do
  before=$(area_signature "$page")
  touch_in $NEXT
  wait_for "step $step" area_differs_from "$page" "$before"
  if [ "$step" = "$HEAD_SWITCH_STEP" ]; then check_head_switch; fi
  if [ "$step" = "$LAB_STEP" ]; then check_lab_feed_fault; fi
done
grab 6-test-label-step
touch_in $TEST_PRINT
label=$SCALE_WORK/labels/label-0001.png
wait_for "the test label" test -s "$label"
grab 7-test-printed
width=$(identify -format '%w' "$label")
[ "$width" = 432 ] || fail "the test label is $width dots wide, the print line 432"

for ((step = TEST_LABEL_STEP + 1; step <= OFFSET_STEP; step++)); do
  before=$(area_signature "$page")
  touch_in $NEXT
  wait_for "step $step" area_differs_from "$page" "$before"
done
check_offset_track

touch_in $EXIT
wait_for "the exit question" box_origin
wait_for "the question's text" box_reads "$BOX_TEXT" "Уверены, что хотите выйти?"
grab 9-exit-question
touch_in_box $BOX_NO
wait_for "the exit question to close" box_gone
window_shown Tagrex || fail "\"Нет\" ended the program"
touch_in $EXIT
wait_for "the exit question again" box_origin
touch_in_box $BOX_YES
wait_for "the program's end" program_ended "$E2E_PROGRAM_PID"
echo "e2e: $E2E_NAME passed"
