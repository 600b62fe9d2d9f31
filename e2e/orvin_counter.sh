#!/usr/bin/env bash
# A shop assistant's session at the counter, by touch on a real X display: the password
# screen is the first screen; the administrator logs in on the keypad; a product is chosen by
# its hot key, whose mark leaves the key's name readable; a load goes on the scale through the
# simulator panel; the touch of ПЕЧАТЬ prints a label whose barcode reads back as the sale's;
# a barcode typed on the keyboard finds its product; a piece product's card (on the dairy
# goods' hot-key page) takes a quantity typed on its keypad and prints its label, whose
# captions read back as the piece label's; the settings dialog opens from the system menu and "Продолжение работы" leaves it; the question whether to switch off is
# refused with Esc and then answered "Да", which ends the program (on the desktop it never
# switches the computer off). Along the way the figures a person reads on the screen (weight,
# price, cost, tare, their captions, the name, the barcode field, the rows of the database view,
# of the search results and of the basket) are read back and compared with the product, the
# load and the label: after a print and a lift, a load before its product, a product on an
# empty pan then loaded, with and without a preset tare, piece goods after weighed goods, a
# group change in the database view, a second search and searches by code, the basket before and after its print,
# an item removed from the basket, an overload, ✕ and a change of operator.
# Usage: orvin_counter.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=orvin-counter-${1:?none or openbox}
E2E_WM=$1
source "$(dirname "$0")/xsession.sh"

# Places on the scale's 1024 x 768 screens (the windows' own layout) beside the harness's.
MODE_HOT_KEYS="108 728"; PRINT="808 728"
# Each group has a hot-key page of its own: 1 fruit, 2 dairy goods, 3 bread, 4 vegetables.
HOT_KEY_1="144 336"          # first tile: 101 "Яблоки Гала" (page 1), 201 "Молоко 3,2% 1 л" (page 2),
                             # 401 "Помидоры" (page 4, 189.00 a kilogram, no tare)
HOT_KEY_2="280 336"          # second tile of page 1: 102 "Бананы", 99.50 a kilogram, in a tray of 0.010 kg
# The first tile above the corner where the current product's mark goes (its drawing and name),
# and that corner.
TILE_1_NAME="128x98+80+272"; TILE_1_MARK="24x24+178+370"
# The page buttons and the page number between them.
HOT_PAGE_PREV="984 438"; HOT_PAGE_NEXT="984 574"; HOT_PAGE_NUMBER="50x40+958+492"
BARCODE_FIELD="232x36+356+138"   # ШК: the barcode the label will carry
# The card's numeric entry panel: its field, the keypad's 3 and ВВОД.
CARD_ENTRY_FIELD="870 300"; CARD_ENTRY="190x36+825+290"; CARD_KEY_3="984 504"; CARD_ENTER="952 640"
MODE_CARD="324 728"; CARD_PRICE="216 424"   # the card's mode button and its price field
CARD_MARK="48x32+768+184"        # the mark beside the product's name of a change on the card
CARD_QUANTITY="260x90+6+30"      # the quantity shown at the top
CARD_QUANTITY_FIELD="124x32+136+448"   # the card's own "Количество" field
PRODUCT_NAME="180x30+356+202"
PRINT_CAPTION="100x24+758+716"
SETTINGS="488 624"; SETTINGS_CONTINUE="131 675"
MODE_SEARCH="252 728"; SEARCH_BY_BARCODE="740 398"; SEARCH_BY_CODE="740 362"
SEARCH_START="950 636"       # "Начать поиск" below the search keypad
# A number typed on the search keypad (7 8 9 / 4 5 6 / 1 2 3 / ← 0 . in keys of 64 pixels).
search_keys() {
  local i digit
  for ((i = 0; i < ${#1}; i++)); do
    digit=${1:i:1}
    if [ "$digit" = 0 ]; then touch_at 918 568; continue; fi
    touch_at $((854 + 64 * ((digit - 1) % 3))) $((376 + 64 * ((9 - digit) / 3)))
  done
}
SEARCH_RESULTS="500x60+16+300"   # the first rows of the results list
# Rows of 36 pixels of the lists: the database view's code and name columns, the search
# results' code and name columns, the basket's columns and its total.
db_row() { echo "92x32+9+$((394 + 36 * $1)) 436x32+457+$((394 + 36 * $1))"; }
search_row() { echo "151x32+17+$((306 + 36 * $1)) 384x32+177+$((306 + 36 * $1))"; }
basket_row() {
  local y=$((306 + 36 * $1))
  echo "92x32+9+$y 108x32+105+$y 108x32+217+$y 108x32+329+$y 452x32+441+$y"
}
BASKET_TOTAL="108x28+330+642"
MODE_DB_VIEW="180 728"; DB_ROOT="48 296"
DB_ROW_FRUIT="500 482"; DB_ROW_BREAD="500 518"   # rows 3 and 4 of the groups, by name
BASKET_MODE="956 216"; MODE_BASKET="396 728"
CLEAR_PRODUCT="856 216"      # ✕ beside the product's name
BASKET_REMOVE="984 336"      # "Убрать товар" of the basket screen
PANEL_OVERLOAD="$((SCREEN_W - 8 - 300 + 16)) 122"
CHANGE_OPERATOR="232 480"; OPERATOR_ROW_1="466 266"
PRINT_LINE_1="120x24+748+704"; PRINT_LINE_2="120x24+748+728"   # a caption of two lines on ПЕЧАТЬ

# Some ink (a drawing or a name, not only the light tile) in an area.
shows_ink_in() { local d; d=$(darkest "$1"); [ -n "$d" ] && [ "$d" -lt 96 ]; }
# The hot keys shown at page $1, by the page buttons, the page number read off the screen.
hot_key_page() {
  local want=$1 now="" tries
  touch_at $MODE_HOT_KEYS
  for ((tries = 0; tries < 12; tries++)); do
    now=$(read_area "$HOT_PAGE_NUMBER" figures)
    [ "$now" = "$want" ] && return 0
    case $now in
      [1-9])
        if [ "$now" -gt "$want" ]; then touch_at $HOT_PAGE_PREV; else touch_at $HOT_PAGE_NEXT; fi
        expect_reading "the hot-key page after $now" "$HOT_PAGE_NUMBER" figures $((now > want ? now - 1 : now + 1)) ;;
      *) sleep 0.2 ;;
    esac
  done
  fail "the hot keys do not reach page $want (the screen shows \"$now\")"
}

start_display
start_orvin

wait_for "the password screen" pixel_is $PASSWORD_FIELD 00FFFF
wait_for "the simulator panel" window_shown "Имитатор весового модуля"
grab 1-password

# The administrator is the operator chosen first; the demonstration password is 1111.
log_in_with 1111
grab 2-logged-in
# The sale screen after the login: no product on an empty pan, no cost and no tare.
expect_figures 0.000 0.00 ""
expect_weighed_heads
expect_tare ""
expect_name ""

touch_at $MODE_HOT_KEYS
wait_for "the hot keys" shows_ink_in "$TILE_1_NAME"
tile=$(area_signature "$TILE_1_NAME"); corner=$(area_signature "$TILE_1_MARK")
touch_at $HOT_KEY_1
wait_for "the product's name" shows_black_in "$PRODUCT_NAME"
wait_for "the mark on its hot key" area_differs_from "$TILE_1_MARK" "$corner"
grab 3-product
# The mark leaves the tile's name as it was.
[ "$(area_signature "$TILE_1_NAME")" = "$tile" ] || fail "the hot key's mark covers the product's name"
# Chosen on the empty pan: the fruit's tray is the tare, so the weight is below zero and no
# cost is shown.
expect_name "Яблоки Гала"
expect_figures -0.010 129.90 ""
expect_tare 0.010

# The load is typed while the scale reports it unstable, so that no print is allowed before
# the whole weight is on.
touch_at $PANEL_STABLE
touch_at $PANEL_LOAD
xdotool key --clearmodifiers ctrl+a
type_text 1.234
touch_at $PANEL_STABLE
wait_for "printing to be allowed" shows_black_in "$PRINT_CAPTION"
grab 4-weighed
expect_figures 1.224 129.90 159.00
expect_tare 0.010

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
expect_reading "the barcode field" "$BARCODE_FIELD" figures "$expected"

# The goods are taken off: the sale just printed is forgotten and no cost is left standing.
set_load 0.000
expect_name ""
expect_figures 0.000 0.00 ""
expect_tare ""
grab 5-lifted
# The next goods go on before their product is chosen (by its barcode, below).
set_load 1.010
expect_figures 1.010 0.00 ""

# The keyboard's digits and Enter, as a barcode scanner types them, search by barcode.
touch_at $MODE_SEARCH
touch_at $SEARCH_BY_BARCODE
wait_for "an empty results list" not_shows_black_in "$SEARCH_RESULTS"
xdotool type --delay 30 "$(ean13 460123400102)"
xdotool key Return
wait_for "the product found by its barcode" shows_black_in "$SEARCH_RESULTS"
grab 6-searched
# The load first, then the product: the bananas' tray is taken off the load at once.
expect_name "Бананы"
expect_figures 1.000 99.50 99.50
expect_tare 0.010
expect_reading "the barcode field" "$BARCODE_FIELD" figures "$(ean13 200102009950)"
expect_row "the first result" "figures text" "$(search_row 0)" "$(ean13 460123400102)" "Бананы"
# A second search that finds nothing leaves no row of the first.
xdotool type --delay 30 "$(ean13 460123409999)"
xdotool key Return
expect_row "the first result of a vain search" "figures text" "$(search_row 0)" "" "Поиск не дал результатов!"
expect_row "the second result of a vain search" "figures text" "$(search_row 1)"
grab 6-searched-again
# Searches by code, one after the other: each shows its own product alone.
touch_at $SEARCH_BY_CODE
search_keys 201
touch_at $SEARCH_START
expect_row "the result of the code 201" "figures text" "$(search_row 0)" 201 "Молоко 3,2% 1 л"
search_keys 103
touch_at $SEARCH_START
expect_row "the result of the code 103" "figures text" "$(search_row 0)" 103 "Апельсины"
expect_row "the row below the code 103" "figures text" "$(search_row 1)"
expect_name "Апельсины"
expect_figures 1.000 149.00 149.00
grab 6-searched-by-code

touch_at $MODE_SYSTEM
touch_at $SETTINGS
wait_for "the settings dialog" window_shown "Конфигурация"
grab 7-settings
touch_at $SETTINGS_CONTINUE
wait_for "the settings dialog to close" window_gone "Конфигурация"
wait_for "the system menu" shows_black_in "120x24+60+612"
grab 8-continued

# The database view: the four groups, then the fruit's three products, then, from the root
# again, the bread's two; no row of a list shown before is left standing.
touch_at $MODE_DB_VIEW
expect_row "the first group" "figures text" "$(db_row 0)" 2 "Молочные продукты"
expect_row "the fourth group" "figures text" "$(db_row 3)" 3 "Хлеб"
touch_at $DB_ROW_FRUIT
expect_row "the first fruit" "figures text" "$(db_row 0)" 103 "Апельсины"
expect_row "the third fruit" "figures text" "$(db_row 2)" 101 "Яблоки Гала"
expect_row "the row below the fruit" "figures text" "$(db_row 3)"
grab 8-fruit
touch_at $DB_ROOT
expect_row "the fourth group again" "figures text" "$(db_row 3)" 3 "Хлеб"
touch_at $DB_ROW_BREAD
expect_row "the first bread" "figures text" "$(db_row 0)" 301 "Батон нарезной"
expect_row "the second bread" "figures text" "$(db_row 1)" 302 "Хлеб Бородинский"
expect_row "the row below the bread" "figures text" "$(db_row 2)"
expect_row "the fourth row below the bread" "figures text" "$(db_row 3)"
grab 8-bread

# A product without a tare chosen on an empty pan, then loaded; then a weighed product with
# its tray on the same load.
hot_key_page 4
set_load 0.000
touch_at $HOT_KEY_1
expect_name "Помидоры"
expect_figures 0.000 189.00 ""
expect_weighed_heads
expect_tare ""
set_load 0.500
expect_figures 0.500 189.00 94.50
expect_tare ""
grab 9-tomatoes
hot_key_page 1
touch_at $HOT_KEY_2
expect_name "Бананы"
expect_figures 0.490 99.50 48.76
expect_tare 0.010
grab 9-bananas

# Piece goods: the hot key opens the product card with its quantity entry; 3 typed on the
# card's keypad and ВВОД make the quantity; ПЕЧАТЬ prints the piece label. Its barcode: prefix
# 21 (key 304), the code, and the cost of three at 89.90 in tenths of a rouble.
hot_key_page 2
touch_at $HOT_KEY_1
wait_for "the card's quantity entry" pixel_is $CARD_ENTRY_FIELD 00FFFF
grab 9-card
# Piece goods after weighed goods: one piece at the milk's own price, counted in pieces, no tare.
expect_name "Молоко 3,2% 1 л"
expect_piece_heads
expect_figures 1 89.90 89.90
expect_tare ""
entry=$(area_signature "$CARD_ENTRY")
quantity=$(area_signature "$CARD_QUANTITY")
touch_at $CARD_KEY_3
wait_for "the typed quantity" area_differs_from "$CARD_ENTRY" "$entry"
touch_at $CARD_ENTER
wait_for "the card's new quantity" area_differs_from "$CARD_QUANTITY" "$quantity"
grab 10-card-quantity
expect_figures 3 89.90 269.70
expect_piece_heads
expect_reading "the card's quantity field" "$CARD_QUANTITY_FIELD" figures 3
touch_at $PRINT
label=$SCALE_WORK/labels/label-0002.png
wait_for "the piece label" test -s "$label"
grab 11-card-printed
expected=$(ean13 210201026970)
got=$(ZXingReader -1 -format EAN13 "$label" | sed -n 's/.*"\(.*\)".*/\1/p')
[ "$got" = "$expected" ] || fail "the piece label reads \"$got\", the sale is $expected"
# The piece label's captions, read back by OCR (the label enlarged three times): the number
# of pieces and the price per piece, not a weighed label's weight and price per kilogram.
cp "$label" "$E2E_SCREENS/$E2E_NAME-piece-label.png"
captions=$(convert "$label" -scale 300% png:- | tesseract stdin - -l rus 2>/dev/null | tr -s ' ')
for caption in "Количество:" "Цена за шт:"; do
  grep -qF "$caption" <<<"$captions" || fail "the piece label lacks \"$caption\"; it reads: $captions"
done
! grep -qE "Вес:|Цена за кг" <<<"$captions" || fail "the piece label has weighed captions: $captions"
# Piece goods are forgotten as soon as their label is printed: the load on the pan is weighed
# again, with no product, price or cost.
expect_name ""
expect_weighed_heads
expect_figures 0.500 0.00 ""

# The basket: bananas on the 0.500 kg still on the pan go into it (and onto a label) in basket
# mode; the basket screen shows the item; its print empties it.
hot_key_page 1
touch_at $HOT_KEY_2
expect_figures 0.490 99.50 48.76
touch_at $BASKET_MODE
expect_reading "the print caption's first line" "$PRINT_LINE_1" text "В КОРЗИНУ +"
expect_reading "the print caption's second line" "$PRINT_LINE_2" text "ПЕЧАТЬ"
wait_for "adding to be allowed" shows_black_in "$PRINT_LINE_2"
touch_at $PRINT
wait_for "the label of the item added" test -s "$SCALE_WORK/labels/label-0003.png"
expect_figures 0.500 0.00 ""
touch_at $MODE_BASKET
expect_reading "the basket print's caption" "$PRINT_LINE_2" text "КОРЗИНЫ"
wait_for "the basket print to be allowed" shows_black_in "$PRINT_LINE_2"
expect_row "the basket's item" "figures figures figures figures text" "$(basket_row 0)" \
  102 0.490 99.50 48.76 "Бананы"
expect_row "the basket's second row" "figures figures figures figures text" "$(basket_row 1)"
expect_reading "the basket's total" "$BASKET_TOTAL" figures 48.76
grab 11-basket
touch_at $PRINT
wait_for "the basket's label" test -s "$SCALE_WORK/labels/label-0004.png"
expect_row "the printed basket's first row" "figures figures figures figures text" "$(basket_row 0)"
expect_reading "the printed basket's total" "$BASKET_TOTAL" figures 0.00
grab 11-basket-printed

# An overload: the weight shows the overflow mark and no cost is shown, until it is over.
touch_at $MODE_HOT_KEYS
touch_at $HOT_KEY_2
expect_figures 0.490 99.50 48.76
touch_at $PANEL_OVERLOAD
expect_figures ----- 99.50 ""
touch_at $PANEL_OVERLOAD
expect_figures 0.490 99.50 48.76
grab 11-overload-over
# The item removed from the basket leaves no row.
touch_at $PRINT
wait_for "the label of the item added again" test -s "$SCALE_WORK/labels/label-0005.png"
touch_at $MODE_BASKET
expect_row "the basket's new item" "figures figures figures figures text" "$(basket_row 0)" \
  102 0.490 99.50 48.76 "Бананы"
touch_at $BASKET_REMOVE
expect_row "the basket's row of the removed item" "figures figures figures figures text" "$(basket_row 0)"
expect_reading "the total without the removed item" "$BASKET_TOTAL" figures 0.00
grab 11-basket-removed
# ✕ forgets the product shown, and so does a change of operator: no price or cost is left.
touch_at $MODE_HOT_KEYS
touch_at $HOT_KEY_2
expect_figures 0.490 99.50 48.76
touch_at $CLEAR_PRODUCT
expect_name ""
expect_figures 0.500 0.00 ""
touch_at $HOT_KEY_2
expect_figures 0.490 99.50 48.76
# A price typed on the card (the same 99.50) marks the weighed goods as changed on the card,
# beside their name; the mark names no product type.
not_shows_black_in "$CARD_MARK" || fail "a product just chosen shows the mark of a change on the card"
touch_at $MODE_CARD
touch_at $CARD_PRICE
wait_for "the card's price entry" pixel_is $CARD_ENTRY_FIELD 00FFFF
for key in "984 376" "984 376" "984 568" "920 440" "920 568"; do touch_at $key; done
touch_at $CARD_ENTER
wait_for "the mark of the change on the card" shows_ink_in "$CARD_MARK"
! reads_as "$CARD_MARK" text "ШТ" || fail "weighed goods changed on the card are marked as piece goods (ШТ)"
expect_figures 0.490 99.50 48.76
grab 11-card-price
touch_at $MODE_SYSTEM
touch_at $CHANGE_OPERATOR
wait_for "the password screen of the operator change" pixel_is $PASSWORD_FIELD 00FFFF
touch_at $OPERATOR_ROW_1
log_in_with 1111
expect_name ""
expect_figures 0.500 0.00 ""
grab 11-operator-changed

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
