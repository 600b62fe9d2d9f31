#!/usr/bin/env bash
# A customer's sale in self-service, by touch on a real X display: the administrator logs in on
# the keypad and switches the scale into self-service with the system screen's trolley button;
# on the scenario's screens the customer touches a group and then a product; a load goes on
# the scale through the simulator panel; the customer's own ПЕЧАТЬ prints a label whose
# barcode reads back as the sale's; the goods are taken off, and the shop's gesture (the
# weight caption, then within a second the cost caption) leaves self-service for the password
# screen, where the administrator logs in again and ends the program from the system menu.
# The customer's figures, the card's name and the hints are read back from the screen: the cost
# shows before ПЕЧАТЬ, nothing of the sale is left for the next customer, whose piece goods
# show in pieces at their own price until НАЗАД forgets them.
# Usage: orvin_selfservice.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=orvin-selfservice-${1:?none or openbox}
E2E_WM=$1
source "$(dirname "$0")/xsession.sh"

# Places on the scale's 1024 x 768 screens (the windows' own layout) beside the harness's.
SELF_SERVICE="232 552"       # the system screen's trolley button
SELF_SERVICE_CAPTION="120x24+60+540"
# The demonstration scenario's menu of the four groups, and the first product button of the
# vegetables' screen: product 401 "Помидоры", 189.00 a kilogram, no tare.
SCENARIO_AREA="1024x500+0+256"
GROUP_VEGETABLES="722 606"; FIRST_PRODUCT="129 348"
GROUP_DAIRY="722 346"        # its first product: 201 "Молоко 3,2% 1 л", 89.90 a piece
SELF_BACK="120 728"          # НАЗАД beside the customer's ПЕЧАТЬ
CARD_NAME="300x40+174+300"   # the product's name at the top of the customer's card
SELF_PRINT="352 728"         # the customer's ПЕЧАТЬ beside НАЗАД
WEIGHT_CAPTION="136 36"; COST_CAPTION="716 36"
WEIGHT="250x80+10+40"
# What the customer reads: the line of hints below the figures and the name on the card.
SELF_LINE="1008x36+8+140"; CARD_TITLE="616x112+16+264"

# The load put on until the scale's weight shows a change within a few seconds (typing that the
# focus taken away lost is typed again).
weight_changed_within() {
  local deadline=$((SECONDS + $1))
  until area_differs_from "$WEIGHT" "$weight"; do [ "$SECONDS" -lt "$deadline" ] || return 1; sleep 0.1; done
}
load_shown() { put_load "$1"; weight_changed_within 3; }

start_display
start_orvin

wait_for "the password screen" pixel_is $PASSWORD_FIELD 00FFFF
wait_for "the simulator panel" window_shown "Имитатор весового модуля"
grab 1-password
# The administrator is the operator chosen first; the demonstration password is 1111.
log_in_with 1111
grab 2-logged-in

touch_at $MODE_SYSTEM
wait_for "the trolley button's caption" shows_black_in "$SELF_SERVICE_CAPTION"
screen=$(area_signature "$SCENARIO_AREA")
touch_at $SELF_SERVICE
wait_for "the scenario's menu" area_differs_from "$SCENARIO_AREA" "$screen"
grab 3-scenario-menu
expect_reading "the hint of the menu" "$SELF_LINE" text "Положите товар на платформу весов"

screen=$(area_signature "$SCENARIO_AREA")
touch_at $GROUP_VEGETABLES
wait_for "the vegetables' screen" area_differs_from "$SCENARIO_AREA" "$screen"
grab 4-scenario-group

touch_at $FIRST_PRODUCT
wait_for "the customer's card" shows_black_in "$CARD_NAME"
grab 5-product
# The product chosen on the empty pan: its price, no cost yet, and the hint to load the pan.
expect_reading "the card's name" "$CARD_TITLE" text "Помидоры"
expect_figures 0.000 189.00 ""
expect_weighed_heads
expect_reading "the hint" "$SELF_LINE" text "Положите товар на платформу весов"

weight=$(area_signature "$WEIGHT")
wait_for "the weight" load_shown 1.200
grab 6-weighed
# The customer sees the cost before touching ПЕЧАТЬ, and no hint to load the pan any more.
expect_figures 1.200 189.00 226.80
expect_reading "the hint with the goods on the pan" "$SELF_LINE" text ""

# The customer's screen gives no sign of the moment the steady load allows printing: ПЕЧАТЬ is
# touched again while no label has come within a few seconds of the touch before.
label=$SCALE_WORK/labels/label-0001.png
print_touched() { touch_at $SELF_PRINT; file_within_seconds "$label" 3; }
wait_for "the printed label" print_touched
grab 7-printed
# Weighed goods' barcode of the demonstration settings: prefix 20, the product code in four
# digits and the cost in tenths of a rouble in five: 1.200 kg at 189.00 is 226.80.
expected=$(ean13 200401022680)
got=$(ZXingReader -1 -format EAN13 "$label" | sed -n 's/.*"\(.*\)".*/\1/p')
[ "$got" = "$expected" ] || fail "the label reads \"$got\", the sale is $expected"
# After the print the customer is asked to take the goods off.
expect_reading "the hint after the print" "$SELF_LINE" text "Снимите товар с платформы весов"

# The goods are taken off; the two captions touched one after the other, at once (the gesture
# allows a second while the devices are well), leave self-service.
weight=$(area_signature "$WEIGHT")
wait_for "the empty pan" load_shown 0.000
# The next customer finds no product, price or cost of the sale before, and the hint to load
# the pan.
expect_figures 0.000 0.00 ""
expect_reading "the hint for the next customer" "$SELF_LINE" text "Положите товар на платформу весов"
grab 7-lifted
# Goods put on before a product is chosen: the customer is asked to touch the product's picture;
# taken off again, the hint to load the pan comes back.
weight=$(area_signature "$WEIGHT")
wait_for "goods on the pan before a choice" load_shown 0.300
expect_reading "the hint with goods but no product" "$SELF_LINE" text "Для выбора товара нажмите на картинку товара"
weight=$(area_signature "$WEIGHT")
wait_for "the empty pan again" load_shown 0.000
expect_reading "the hint on the empty pan again" "$SELF_LINE" text "Положите товар на платформу весов"

# The next customer chooses piece goods: one piece at its own price, counted in pieces.
screen=$(area_signature "$SCENARIO_AREA")
touch_at $GROUP_DAIRY
wait_for "the dairy screen" area_differs_from "$SCENARIO_AREA" "$screen"
touch_at $FIRST_PRODUCT
expect_reading "the card's name" "$CARD_TITLE" text "Молоко 3,2% 1 л"
expect_piece_heads
expect_figures 1 89.90 89.90
grab 7-piece
# НАЗАД leads back to the group's screen and forgets the product.
screen=$(area_signature "$CARD_TITLE")
touch_at $SELF_BACK
wait_for "the dairy screen again" area_differs_from "$CARD_TITLE" "$screen"
expect_weighed_heads
expect_figures 0.000 0.00 ""
xdotool mousemove $WEIGHT_CAPTION click 1 mousemove $COST_CAPTION click 1
wait_for "the password screen after self-service" pixel_is $PASSWORD_FIELD 00FFFF
grab 8-left

log_in_with 1111
touch_at $MODE_SYSTEM
touch_at $EXIT
wait_for "the question" window_shown Orvin
grab 9-question
touch_at $YES
wait_for "the end of the program" program_ended "$ORVIN_PID"
echo "e2e: $E2E_NAME passed"
