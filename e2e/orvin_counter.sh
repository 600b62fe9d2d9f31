#!/usr/bin/env bash
# A shop assistant's session at the counter, by touch on a real X display: the password
# screen is the first screen; the administrator logs in on the keypad; a product is chosen by
# its hot key, whose mark leaves the key's name readable; a load goes on the scale through the
# simulator panel; the touch of ПЕЧАТЬ prints a label whose barcode reads back as the sale's;
# a barcode typed on the keyboard finds its product; a piece product's card takes a quantity
# typed on its keypad and prints its label, whose captions read back as the piece label's; the
# settings dialog opens from the system menu and "Продолжение работы" leaves it; the question
# whether to switch off is refused with Esc and then answered "Да", which ends the program (on
# the desktop it never switches the computer off).
# Usage: orvin_counter.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=orvin-counter-${1:?none or openbox}
E2E_WM=$1
source "$(dirname "$0")/xsession.sh"

# Places on the scale's 1024 x 768 screens (the windows' own layout) beside the harness's.
MODE_HOT_KEYS="108 728"; PRINT="808 728"
HOT_KEY_1="144 336"          # first tile: product 101 "Яблоки Гала", 129.90 a kilogram
# The first tile above the corner where the current product's mark goes (its drawing and name),
# and that corner.
TILE_1_NAME="128x98+80+272"; TILE_1_MARK="24x24+178+370"
# The second page (the dairy goods) begins with product 201 "Молоко 3,2% 1 л", 89.90 a piece.
HOT_PAGE_NEXT="984 574"; HOT_PAGE_NUMBER="50x40+958+492"
# The card's numeric entry panel: its field, the keypad's 3 and ВВОД.
CARD_ENTRY_FIELD="870 300"; CARD_ENTRY="190x36+825+290"; CARD_KEY_3="984 504"; CARD_ENTER="952 640"
CARD_QUANTITY="260x90+6+30"      # the quantity shown at the top
PRODUCT_NAME="180x30+356+202"
PRINT_CAPTION="100x24+758+716"
SETTINGS="488 624"; SETTINGS_CONTINUE="131 675"
MODE_SEARCH="252 728"; SEARCH_BY_BARCODE="740 398"
SEARCH_RESULTS="500x60+16+300"   # the first rows of the results list

start_display
start_orvin

wait_for "the password screen" pixel_is $PASSWORD_FIELD 00FFFF
wait_for "the simulator panel" window_shown "Имитатор весового модуля"
grab 1-password

# The administrator is the operator chosen first; the demonstration password is 1111.
log_in_with 1111
grab 2-logged-in

touch_at $MODE_HOT_KEYS
shows_ink_in() { local d; d=$(darkest "$1"); [ -n "$d" ] && [ "$d" -lt 96 ]; }
wait_for "the hot keys" shows_ink_in "$TILE_1_NAME"
tile=$(area_signature "$TILE_1_NAME"); corner=$(area_signature "$TILE_1_MARK")
touch_at $HOT_KEY_1
wait_for "the product's name" shows_black_in "$PRODUCT_NAME"
wait_for "the mark on its hot key" area_differs_from "$TILE_1_MARK" "$corner"
grab 3-product
# The mark leaves the tile's name as it was.
[ "$(area_signature "$TILE_1_NAME")" = "$tile" ] || fail "the hot key's mark covers the product's name"

# The load is typed while the scale reports it unstable, so that no print is allowed before
# the whole weight is on.
touch_at $PANEL_STABLE
touch_at $PANEL_LOAD
xdotool key --clearmodifiers ctrl+a
type_text 1.234
touch_at $PANEL_STABLE
wait_for "printing to be allowed" shows_black_in "$PRINT_CAPTION"
grab 4-weighed

touch_at $PRINT
label=$SCALE_WORK/labels/label-0001.png
wait_for "the printed label" test -s "$label"
grab 5-printed
# Weighed goods' barcode of the demonstration settings: prefix 20 (key 303), the product
# code in four digits (key 307) and the cost in tenths of a rouble in five (format of key
# 305): 1.234 kg less the tray's 0.010 kg, at 129.90, is 159.00.
expected=$(ean13 200101015900)
got=$(ZXingReader -1 -format EAN13 "$label" | sed -n 's/.*"\(.*\)".*/\1/p')
[ "$got" = "$expected" ] || fail "the label reads \"$got\", the sale is $expected"

# The keyboard's digits and Enter, as a barcode scanner types them, search by barcode.
touch_at $MODE_SEARCH
touch_at $SEARCH_BY_BARCODE
wait_for "an empty results list" not_shows_black_in "$SEARCH_RESULTS"
xdotool type --delay 30 "$(ean13 460123400102)"
xdotool key Return
wait_for "the product found by its barcode" shows_black_in "$SEARCH_RESULTS"
grab 6-searched

touch_at $MODE_SYSTEM
touch_at $SETTINGS
wait_for "the settings dialog" window_shown "Конфигурация"
grab 7-settings
touch_at $SETTINGS_CONTINUE
wait_for "the settings dialog to close" window_gone "Конфигурация"
wait_for "the system menu" shows_black_in "120x24+60+612"
grab 8-continued

# Piece goods: the hot key (on the dairy goods' page) opens the product card with its quantity
# entry; 3 typed on the card's keypad and ВВОД make the quantity; ПЕЧАТЬ prints the piece
# label. Its barcode: prefix 21 (key 304), the code, and the cost of three at 89.90 in tenths
# of a rouble.
page=$(area_signature "$HOT_PAGE_NUMBER")
touch_at $MODE_HOT_KEYS
wait_for "the hot keys' first page" area_differs_from "$HOT_PAGE_NUMBER" "$page"
page=$(area_signature "$HOT_PAGE_NUMBER")
touch_at $HOT_PAGE_NEXT
wait_for "the hot keys' second page" area_differs_from "$HOT_PAGE_NUMBER" "$page"
touch_at $HOT_KEY_1
wait_for "the card's quantity entry" pixel_is $CARD_ENTRY_FIELD 00FFFF
grab 9-card
entry=$(area_signature "$CARD_ENTRY")
quantity=$(area_signature "$CARD_QUANTITY")
touch_at $CARD_KEY_3
wait_for "the typed quantity" area_differs_from "$CARD_ENTRY" "$entry"
touch_at $CARD_ENTER
wait_for "the card's new quantity" area_differs_from "$CARD_QUANTITY" "$quantity"
grab 10-card-quantity
touch_at $PRINT
label=$SCALE_WORK/labels/label-0002.png
wait_for "the piece label" test -s "$label"
grab 11-card-printed
expected=$(ean13 210201026970)
got=$(ZXingReader -1 -format EAN13 "$label" | sed -n 's/.*"\(.*\)".*/\1/p')
[ "$got" = "$expected" ] || fail "the piece label reads \"$got\", the sale is $expected"

# The piece label's captions, read back by OCR (the label enlarged three times): the number
# of pieces and the price per piece, not a weighed label's weight and price per kilogram.
command -v tesseract >/dev/null || fail "tesseract is missing (scripts/setup installs it)"
cp "$label" "$E2E_SCREENS/$E2E_NAME-piece-label.png"
captions=$(convert "$label" -scale 300% png:- | tesseract stdin - -l rus 2>/dev/null | tr -s ' ')
for caption in "Количество:" "Цена за шт:"; do
  grep -qF "$caption" <<<"$captions" || fail "the piece label lacks \"$caption\"; it reads: $captions"
done
! grep -qE "Вес:|Цена за кг" <<<"$captions" || fail "the piece label has weighed captions: $captions"

# A sale in self-service through the scenario's screens: orvin_selfservice.sh.

touch_at $MODE_SYSTEM
touch_at $EXIT
wait_for "the question" window_shown Orvin
grab 12-question
xdotool key Escape
wait_for "the question to go" window_gone Orvin
touch_at $EXIT
wait_for "the question again" window_shown Orvin
touch_at $YES
wait_for "the end of the program" program_ended "$ORVIN_PID"
echo "e2e: $E2E_NAME passed"
