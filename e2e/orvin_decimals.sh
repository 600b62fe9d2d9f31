#!/usr/bin/env bash
# The decimals of prices and costs chosen on the settings dialog, by touch on a real X display
# 2048 pixels high (the customer window beside the scale's screens): the administrator logs in
# and chooses 3 decimals on the general page; a weighed product on a load then shows its price
# and cost with three decimals on the operator's screen and in the customer window, on the
# product card and, once in the basket, in the basket's row and total; its label is printed and
# read back (the demonstration's templates print two decimals whatever the setting, while the
# barcode carries the cost as the screen shows it). Then 0 decimals and back to 2: every figure
# is read again, and the repaint check after each step shows no character of a longer text left
# beside a shorter one. The item left in the basket across a change keeps the figures it was
# sold with, while the basket's total follows the new decimals at once. The customer's own card
# in self-service shows its price with the chosen decimals too.
# Usage: orvin_decimals.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=orvin-decimals-${1:?none or openbox}
E2E_WM=$1
# The customer window is shown on a screen of 2048 rows; the simulator panel stands to the
# right of it.
SCREEN_W=2368
SCREEN_H=2048
source "$(dirname "$0")/xsession.sh"

# Places on the scale's 1024 x 768 screens (the windows' own layout) beside the harness's.
MODE_HOT_KEYS="108 728"; MODE_CARD="324 728"; MODE_BASKET="396 728"; PRINT="808 728"
HOT_KEY_1="144 336"          # 101 "Яблоки Гала", 129.90 a kilogram, in a tray of 0.010 kg
HOT_PAGE_BACK="984 440"; HOT_PAGE_NUMBER="50x40+958+492"
PRODUCT_NAME="180x30+356+202"
PRINT_CAPTION="100x24+758+716"
BASKET_MODE="956 216"        # the basket toggle beside the product's name
# The two lines of ПЕЧАТЬ's caption ("В КОРЗИНУ +" and "ПЕЧАТЬ" in basket mode, "ПЕЧАТЬ" and
# "КОРЗИНЫ" on the basket screen).
PRINT_LINE_1="120x24+748+704"; PRINT_LINE_2="120x24+748+728"
BASKET_BUTTON_INK="396 720"  # the trolley on the basket screen's button, shown in basket mode
BASKET_REMOVE="984 336"      # "Убрать товар" of the basket screen
BASKET_TOTAL="108x28+330+642"
basket_row() {
  local y=$((306 + 36 * $1))
  echo "92x32+9+$y 108x32+105+$y 108x32+217+$y 108x32+329+$y 452x32+441+$y"
}
CARD_PRICE_FIELD="156x28+138+410"   # the card's own "Цена" field
SETTINGS="488 624"; SETTINGS_CONTINUE="131 675"
GENERAL_MARK="380x28+16+60"
HELP_CAPTION="120x24+60+612"
# The general page's radio buttons "Число десятичных знаков цены и стоимости" 0 to 3.
decimals_radio() { echo "$((650 + 90 * $1)) 334"; }
decimals_radio_mark() { echo "24x24+$((640 + 90 * $1))+322"; }
# Self-service: the system screen's trolley button, the scenario's fruit group and its first
# product, and the price on the customer's card.
SELF_SERVICE="232 552"; SCENARIO_AREA="1024x500+0+256"
GROUP_FRUIT="300 346"; FIRST_PRODUCT="129 348"
SELF_CARD_PRICE="156x28+474+386"

BASKET_KINDS="figures figures figures figures text"

# A touch at a point that changes what an area shows (waited for).
touch_changing() {
  local what=$1 area=$2 before
  shift 2
  before=$(area_signature "$area")
  touch_at "$@"
  wait_for "$what" area_differs_from "$area" "$before"
}

# The settings dialog opened from the system menu, the decimals chosen on its general page,
# and the dialog left with "Продолжение работы" and "Да" to keep the change.
choose_decimals() {
  local n=$1 mark
  touch_at $MODE_SYSTEM
  touch_at $SETTINGS
  wait_for "the settings dialog" window_shown "Конфигурация"
  wait_for "the general page" shows_black_in "$GENERAL_MARK"
  mark=$(area_signature "$(decimals_radio_mark "$n")")
  touch_at $(decimals_radio "$n")
  wait_for "the radio button of $n decimals" area_differs_from "$(decimals_radio_mark "$n")" "$mark"
  grab "$2-settings"
  touch_at $SETTINGS_CONTINUE
  wait_for "the question whether to keep the change" window_shown Orvin
  touch_at $YES
  wait_for "the settings dialog to close" window_gone "Конфигурация"
  wait_for "the system menu" shows_black_in "$HELP_CAPTION"
  basket_mode=off
}

# The fruit chosen by its hot key on the load already on the pan.
choose_fruit() {
  touch_at $MODE_HOT_KEYS
  reads_as "$HOT_PAGE_NUMBER" figures 1 || touch_at $HOT_PAGE_BACK
  expect_reading "the hot-key page" "$HOT_PAGE_NUMBER" figures 1
  touch_at $HOT_KEY_1
  wait_for "the product's name" shows_black_in "$PRODUCT_NAME"
  expect_name "Яблоки Гала"
}

# Basket mode ("В корзину" beside the product's name, a toggle) switched on or off; the
# application of the settings switches it off. In basket mode the basket screen's button shows.
basket_mode=off
basket_mode_now() { [ "$basket_mode" = "$1" ] || touch_at $BASKET_MODE; basket_mode=$1; }
basket_mode_on() {
  basket_mode_now on
  wait_for "the basket screen's button" pixel_is $BASKET_BUTTON_INK 102040
}
basket_mode_off() {
  basket_mode_now off
  wait_for "the basket screen's button to go" pixel_is_not $BASKET_BUTTON_INK 102040
}

# The next label's file.
next_label() { printf '%s/labels/label-%04d.png' "$SCALE_WORK" $(($(find "$SCALE_WORK/labels" -name 'label-*.png' | wc -l) + 1)); }

# The label just printed, read back: its barcode carries the cost's digits as the screen shows
# them (prefix 20, the code in four digits, the cost's digits in six), while the demonstration's
# template prints price and cost with two decimals whatever the setting.
# Arguments: the label's file, the step, the cost's digits, the price and the cost printed.
check_label() {
  local label=$1 step=$2 expected got printed figure
  cp "$label" "$E2E_SCREENS/$E2E_NAME-$step-label.png"
  expected=$(ean13 "200101$(printf '%06d' "$3")")
  got=$(ZXingReader -1 -format EAN13 "$label" | sed -n 's/.*"\(.*\)".*/\1/p')
  [ "$got" = "$expected" ] || fail "the label's barcode reads \"$got\", the sale is $expected"
  printed=$(convert "$label" -scale 300% png:- | tesseract stdin - -l rus 2>/dev/null | tr -s ' ')
  for figure in "$4" "$5"; do
    grep -qF "$figure" <<<"$printed" || fail "the label lacks \"$figure\"; it reads: $printed"
  done
}

# One round at the decimals chosen: the price on an empty pan; price and cost on a load on
# both screens and on the card; a label; and the item added to the basket, its row below the
# item left there from the round before (if any) and the total.
# Arguments: step prefix, price, cost, the cost's digits, the label's price and cost, the
# basket's row before.
sale_round() {
  local step=$1 price=$2 cost=$3 digits=$4 label_price=$5 label_cost=$6 row=${7:-0} label
  set_load 0.000
  choose_fruit
  expect_both -0.010 "$price" ""
  grab "$step-empty-pan"
  set_load 1.234
  wait_for "printing to be allowed" shows_black_in "$PRINT_CAPTION"
  expect_both 1.224 "$price" "$cost"
  grab "$step-weighed"
  touch_at $MODE_CARD
  expect_reading "the card's price" "$CARD_PRICE_FIELD" figures "$price"
  grab "$step-card"
  touch_at $MODE_HOT_KEYS
  basket_mode_off
  label=$(next_label)
  touch_at $PRINT
  wait_for "the printed label" test -s "$label"
  check_label "$label" "$step" "$digits" "$label_price" "$label_cost"
  expect_both 1.224 "$price" "$cost"
  grab "$step-printed"
  basket_mode_on
  wait_for "adding to be allowed" shows_black_in "$PRINT_LINE_2"
  label=$(next_label)
  touch_at $PRINT
  wait_for "the label of the item added" test -s "$label"
  touch_at $MODE_BASKET
  expect_reading "the basket print's caption" "$PRINT_LINE_2" text "КОРЗИНЫ"
  expect_row "the basket's item" "$BASKET_KINDS" "$(basket_row "$row")" 101 1.224 "$price" "$cost" "Яблоки Гала"
  expect_reading "the basket's total" "$BASKET_TOTAL" figures "$cost"
  grab "$step-basket"
}

# The basket after a change of the decimals: the item of the round before keeps the figures it
# was sold with, while the total follows the decimals chosen; the item is then removed.
# Arguments: step, the item's price and cost, the total now, the empty basket's total.
basket_after_change() {
  basket_mode_on
  touch_at $MODE_BASKET
  expect_row "the item kept in the basket" "$BASKET_KINDS" "$(basket_row 0)" 101 1.224 "$2" "$3" "Яблоки Гала"
  expect_reading "the basket's total in the new decimals" "$BASKET_TOTAL" figures "$4"
  grab "$1-basket-kept"
  touch_at $BASKET_REMOVE
  expect_row "the basket's row of the removed item" "$BASKET_KINDS" "$(basket_row 0)"
  expect_reading "the total of the empty basket" "$BASKET_TOTAL" figures "$5"
  grab "$1-basket-removed"
}

start_display
start_orvin
wait_for "the password screen" pixel_is $PASSWORD_FIELD 00FFFF
# The administrator is the operator chosen first; the demonstration password is 1111.
log_in_with 1111
wait_for "the simulator panel" window_shown "Имитатор весового модуля"
expect_both 0.000 0.00 ""
grab 1-logged-in

# Three decimals: 1.234 kg less the tray's 0.010 kg at 129.900 is 158.9976, shown 158.998;
# the label prints 129.90 and 159.00.
choose_decimals 3 2
expect_both 0.000 0.000 ""
grab 2-applied
sale_round 3 129.900 158.998 158998 129.90 159.00

# No decimals: the price 129.90 shows 130 (halves away from zero) and the cost is taken from
# the figures shown: 130 x 1.224 = 159.12, shown 159.
choose_decimals 0 4
expect_both 1.234 0 ""
grab 4-applied
basket_after_change 4 129.900 158.998 159 0
sale_round 5 130 159 159 130.00 159.00

# Two decimals again: the figures of the demonstration, nothing left of the longer texts.
choose_decimals 2 6
expect_both 1.234 0.00 ""
grab 6-applied
basket_after_change 6 130 159 159.00 0.00
sale_round 7 129.90 159.00 15900 129.90 159.00

# The customer's own card in self-service shows the price with the chosen decimals as well:
# three decimals, then the fruit chosen on the scenario's fruit screen.
choose_decimals 3 8
set_load 0.000
touch_at $MODE_SYSTEM
touch_changing "the scenario's menu" "$SCENARIO_AREA" $SELF_SERVICE
touch_changing "the fruit screen" "$SCENARIO_AREA" $GROUP_FRUIT
touch_at $FIRST_PRODUCT
expect_reading "the customer's card's price" "$SELF_CARD_PRICE" figures 129.900
grab 9-self-service-card
echo "e2e: $E2E_NAME passed"
