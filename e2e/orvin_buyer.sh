#!/usr/bin/env bash
# What the customer sees at the counter, on a real X display 2048 pixels high: there the
# customer window stands beside the scale's screens (at 1024,0), and it must show the sale
# as the operator's screen shows it at every step. A product chosen on an empty pan, a load
# put on, the scale keyboard's tare, the print and the load lifted, piece goods, an overload
# and the product cleared: after each, the weight, price, cost and tare, their captions and
# the product's name are read off the customer window and compared with the operator's
# screen, and the repaint check compares every window (the customer's too) with a full
# repaint of it. On the password screen and in help, where the scale reads no weight, the
# customer must not read a weight from before when the load changes.
# Usage: orvin_buyer.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=orvin-buyer-${1:?none or openbox}
E2E_WM=$1
# The customer window is shown on a screen of 2048 rows; the simulator panel stands to the
# right of it.
SCREEN_W=2368
SCREEN_H=2048
source "$(dirname "$0")/xsession.sh"

MODE_HOT_KEYS="108 728"; PRINT="808 728"
HOT_KEY_1="144 336"          # 101 "Яблоки Гала" on page 1, 201 "Молоко 3,2% 1 л" on page 2
HOT_PAGE_NEXT="984 574"; HOT_PAGE_BACK="984 440"; HOT_PAGE_NUMBER="50x40+958+492"
CLEAR_PRODUCT="856 216"
PRODUCT_NAME="180x30+356+202"
PRINT_CAPTION="100x24+758+716"
MODE_SYSTEM="36 728"; CHANGE_OPERATOR="232 480"; OPERATOR_ROW_1="466 266"
HELP="232 624"; HELP_CLOSE="984 80"
PANEL_OVERLOAD="$((SCREEN_W - 8 - 300 + 16)) 122"
PANEL_TARE="$((SCREEN_W - 8 - 300 + 222)) 345"   # "Тара" of the panel's scale keyboard

# The customer window's fields, 1024 pixels to the right of the commodity window's own.
BUYER_X=1024
BUYER_WEIGHT=$(beside "$WEIGHT_FIGURE"); BUYER_PRICE=$(beside "$PRICE_FIGURE"); BUYER_COST=$(beside "$COST_FIGURE")
BUYER_WEIGHT_HEAD=$(beside "$WEIGHT_HEAD"); BUYER_PRICE_HEAD=$(beside "$PRICE_HEAD")
BUYER_TARE=$(beside "$TARE_FIGURE"); BUYER_TARE_HEAD=$(beside "$TARE_HEAD")
BUYER_NAME="688x80+$((BUYER_X + 320))+168"
# The customer's tare mark (the letter of its picture), and the window's ground there.
BUYER_TARE_MARK="$((BUYER_X + 980)) 108"; BUYER_GROUND=0E2248

expect_both_heads() {
  expect_heads "$1" "$2"
  expect_reading "the customer's weight caption" "$BUYER_WEIGHT_HEAD" text "$1"
  expect_reading "the customer's price caption" "$BUYER_PRICE_HEAD" text "$2"
}
expect_both_tare() {
  expect_tare "$1"
  expect_reading "the customer's tare" "$BUYER_TARE" figures "$1"
  expect_reading "the customer's tare caption" "$BUYER_TARE_HEAD" text "${1:+ТАРА, кг}"
}
expect_both_names() {
  expect_name "$1"
  expect_reading "the customer's product name" "$BUYER_NAME" text "$1"
}

start_display
start_orvin
wait_for "the password screen" pixel_is $PASSWORD_FIELD 00FFFF
wait_for "the simulator panel" window_shown "Имитатор весового модуля"
log_in_with 1111
expect_both 0.000 0.00 ""
grab 1-logged-in

# The fruit on an empty pan: its tray is the tare.
touch_at $MODE_HOT_KEYS
touch_at $HOT_KEY_1
wait_for "the product's name" shows_black_in "$PRODUCT_NAME"
expect_both_names "Яблоки Гала"
expect_both_heads "МАССА, кг" "ЦЕНА, руб/кг"
expect_both -0.010 129.90 ""
expect_both_tare 0.010
grab 2-product

set_load 1.234
wait_for "printing to be allowed" shows_black_in "$PRINT_CAPTION"
expect_both 1.224 129.90 159.00
grab 3-weighed

# The scale keyboard's tare takes the whole load as the tare.
touch_at $PANEL_TARE
expect_both_tare 1.234
expect_both 0.000 129.90 ""
grab 4-tared
set_load 1.734
expect_both 0.500 129.90 64.95

touch_at $PRINT
wait_for "the printed label" test -s "$SCALE_WORK/labels/label-0001.png"
# The print forgets the product; the tare stays until the keyboard's tare on the empty pan
# takes it off.
set_load 0.000
expect_both_names ""
expect_both -1.234 0.00 ""
expect_both_tare 1.234
grab 5-lifted
touch_at $PANEL_TARE
expect_both_tare ""
expect_both 0.000 0.00 ""

# Piece goods: the quantity and the price a piece, no tare.
touch_at $MODE_HOT_KEYS
touch_at $HOT_PAGE_NEXT
expect_reading "the hot-key page" "$HOT_PAGE_NUMBER" figures 2
touch_at $HOT_KEY_1
expect_both_names "Молоко 3,2% 1 л"
expect_both_heads "КОЛИЧЕСТВО, шт" "ЦЕНА, руб/шт"
expect_both 1 89.90 89.90
expect_both_tare ""
grab 6-piece

touch_at $CLEAR_PRODUCT
expect_both_names ""
expect_both_heads "МАССА, кг" "ЦЕНА, руб/кг"
expect_both 0.000 0.00 ""
grab 7-cleared

# An overload: the overflow mark stands in the weight on both screens, and no cost.
set_load 2.000
touch_at $PANEL_OVERLOAD
expect_both "-----" 0.00 ""
grab 8-overload
touch_at $PANEL_OVERLOAD
expect_both 2.000 0.00 ""
grab 9-overload-over

# On the password screen the scale reads no weight. A load changed meanwhile: the customer
# reads no weight from before, only the mark of a figure the scale cannot show, and the live
# weight again once the sale screen is back.
set_load 1.000
expect_both 1.000 0.00 ""
touch_at $MODE_SYSTEM
touch_at $CHANGE_OPERATOR
wait_for "the password screen of the operator change" pixel_is $PASSWORD_FIELD 00FFFF
set_load 1.734
expect_customer "-----" 0.00 ""
grab 10-password
touch_at $OPERATOR_ROW_1
log_in_with 1111
expect_both 1.734 0.00 ""
grab 11-logged-in-again

# Help keeps the product but reads no weight either: the customer reads its price, and the
# mark in place of the weight, the cost and the tare, and sees no tare mark.
touch_at $MODE_HOT_KEYS
reads_as "$HOT_PAGE_NUMBER" figures 1 || touch_at $HOT_PAGE_BACK
expect_reading "the hot-key page" "$HOT_PAGE_NUMBER" figures 1
touch_at $HOT_KEY_1
expect_both_names "Яблоки Гала"
expect_both 1.724 129.90 223.95
wait_for "the customer's tare mark" pixel_is_not $BUYER_TARE_MARK $BUYER_GROUND
touch_at $MODE_SYSTEM
touch_at $HELP
expect_reading "the customer's weight in help" "$BUYER_WEIGHT" figures "-----"
set_load 1.234
expect_customer "-----" 129.90 "-----"
expect_reading "the customer's tare" "$BUYER_TARE" figures "-----"
pixel_is $BUYER_TARE_MARK $BUYER_GROUND || fail "the customer sees the tare mark of the last reading in help"
grab 12-help
touch_at $HELP_CLOSE
touch_at $MODE_HOT_KEYS
expect_both 1.224 129.90 159.00
expect_both_tare 0.010
wait_for "the customer's tare mark after help" pixel_is_not $BUYER_TARE_MARK $BUYER_GROUND
grab 13-after-help

# A loading session holds the clock: the back office begins one, the load changes meanwhile,
# and the customer reads the mark in place of the weight, the cost and the tare; after the
# session's end the product is forgotten and both windows read the live weight again.
exec {link}<>/dev/tcp/127.0.0.1/22222
session_step 00
set_load 1.734
expect_customer "-----" 129.90 "-----"
expect_reading "the customer's tare in a loading session" "$BUYER_TARE" figures "-----"
grab 14-loading-session
session_step 02
exec {link}>&-
expect_both 1.734 0.00 ""
grab 15-after-the-session
