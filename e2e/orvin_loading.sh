#!/usr/bin/env bash
# New data from the back office while the screens show the old: a product is chosen by its hot
# key with goods on the pan, after a search has listed another; the back office then loads the
# scale over the loading port (a session that empties the products table and sends the goods
# again, one product with a new price, name and picture, another on the same hot-key page
# repriced, one added and one left out). At the session's end the product shown is forgotten (no
# old name, price or cost), the hot keys show the new goods and the search results no row of the
# old; chosen again, the product shows its new price, the new cost of the same load and its new
# name, on the screen, on its hot key and on its printed label; the database view and a search
# by code show the new goods alone. Then an import file put in the shared import folder,
# imported through the loading port's import frame, changes the price again, and the screens are
# read the same way. A last session renames the product with a picture to the same file as the
# first: the hot key shows the new one.
# Usage: orvin_loading.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=orvin-loading-${1:?none or openbox}
E2E_WM=$1
source "$(dirname "$0")/xsession.sh"

# Places on the scale's 1024 x 768 screens (as in orvin_counter.sh).
MODE_HOT_KEYS="108 728"; PRINT="808 728"
MODE_DB_VIEW="180 728"; DB_ROOT="48 296"; DB_ROW_FRUIT="500 482"
MODE_SEARCH="252 728"; SEARCH_BY_CODE="740 362"; SEARCH_START="950 636"
HOT_KEY_1="144 336"; HOT_KEY_2="280 336"
HOT_PAGE_NUMBER="50x40+958+492"
STATUS_FIELD="752x36+132+138"    # the field of messages over the barcode's place
# The names on the first three tiles of a hot-key page, below their pictures.
tile_name() { echo "120x22+$((84 + 136 * ($1 - 1)))+340"; }
TILE_3="120x120+356+276"         # the whole third tile: a tile without a product shows nothing
shows_ink_in() { local d; d=$(darkest "$1"); [ -n "$d" ] && [ "$d" -lt 96 ]; }

# The loading protocol from the back office's side: little-endian numbers, texts in code page
# 1251 with their byte count, frames written to a file and sent whole, and each answer read.
u8() { printf "\\x$(printf %02x "$1")"; }
u16() { u8 $(($1 & 255)); u8 $((($1 >> 8) & 255)); }
i32() { u16 $(($1 & 65535)); u16 $((($1 >> 16) & 65535)); }
f64() { perl -e 'print pack("d<", $ARGV[0])' "$1"; }
cp1251() { printf %s "$1" | iconv -f UTF-8 -t CP1251; }
text() { local bytes; bytes=$(cp1251 "$1" | wc -c); u16 "$bytes"; cp1251 "$1"; }
# A product record: code, barcode (twelve digits, or empty), name, type (0 weighed, 1 piece,
# 2 group), price, group, shelf life, label format, first tare and picture key; no date (its
# year byte 99), no certificate, no display flags, an empty extension.
product_record() {
  local code=$1 barcode=$2 name=$3 type=$4 price=$5 group=$6 days=$7 format=$8 tare=$9 picture=${10}
  i32 "$code"; text "${barcode:+$(ean13 "$barcode")}"; text "$name"; u8 "$type"; f64 "$price"
  i32 "$group"; i32 0; i32 0; i32 0; i32 "$days"; u8 1; u8 2; u8 99; u16 "$format"
  text ""; f64 "$tare"; i32 0; i32 "$picture"; i32 0; i32 0
}
# Sends the frame in the file and reads an answer of that many bytes, which must be the
# frame's first two bytes, the result 0 and what follows it.
exchange() {
  local frame=$1 size=$2 expected=$3 answer
  cat "$frame" >&"$link"
  answer=$(timeout 10 head -c "$size" <&"$link" | od -An -tx1 | tr -d ' \n') || true
  [ "${answer:0:8}" = "$expected" ] || fail "the back office's frame $(head -c 2 "$frame" | od -An -tx1) was answered '$answer'"
}
frame=$E2E_DIR/frame
session_step() { { u8 2; u8 0x41; u8 "$1"; u8 0; } >"$frame"; exchange "$frame" 4 02410000; }
clear_tables() { { u8 2; u8 0x40; u8 "$1"; u8 0; u8 0; u8 0; } >"$frame"; exchange "$frame" 4 02400000; }
# A products frame of the records given as lines of product_record's arguments ("|" between).
send_products() {
  local body=$E2E_DIR/products records=0 line
  : >"$body"
  while IFS='|' read -r -a fields; do
    product_record "${fields[@]}" >>"$body"
    records=$((records + 1))
  done <<<"$1"
  { u8 2; u8 0x25; u16 "$(stat -c %s "$body")"; cat "$body"; } >"$frame"
  exchange "$frame" $((4 + 6 * (records - 1))) 02250000
}
# A file sent to "\temp\<name>" (the upload folder) in chunks of at most 60,000 bytes.
send_file() {
  local file=$1 path=$2 size chunks k length chunk=$E2E_DIR/chunk payload=$E2E_DIR/payload
  size=$(stat -c %s "$file")
  chunks=$(((size + 59999) / 60000))
  for ((k = 0; k < chunks; k++)); do
    dd if="$file" of="$chunk" bs=60000 skip="$k" count=1 status=none
    length=$(stat -c %s "$chunk")
    if [ "$k" = 0 ]; then
      { u8 0; u16 0; u16 "$chunks"; text "$path"; u16 "$length"; cat "$chunk"; } >"$payload"
    else
      { u8 0; u16 "$k"; u16 "$length"; cat "$chunk"; } >"$payload"
    fi
    { u8 1; u8 4; u16 "$(stat -c %s "$payload")"; cat "$payload"; } >"$frame"
    exchange "$frame" 4 01040000
  done
}
# A picture resource naming the file sent, which the scale moves to its pictures folder.
picture_resource() { { u8 2; u8 0x26; i32 "$1"; u8 3; text "$2"; } >"$frame"; exchange "$frame" 4 02260000; }
# The apples' new picture (resource 1101), the demonstration's drawing with the name given under
# it, as the hot key shows it.
send_apples_picture() {
  convert "$E2E_DEMO/Shared/Upload/Pictures/101.bmp" \( +clone -crop 232x1+12+210 +repage -scale '232x72!' \) \
    -geometry +12+128 -composite -font DejaVu-Sans-Bold -pointsize 25 -fill 'rgb(20,30,60)' \
    -gravity north -annotate +0+146 "$1" -type TrueColor BMP3:"$E2E_DIR/apples.bmp"
  send_file "$E2E_DIR/apples.bmp" '\temp\apples.bmp'
  picture_resource 1101 '\temp\apples.bmp'
}
# The import frame naming a file, answered at once; the import runs after the answer.
import_frame() { { u8 1; u8 0; text "$1"; } >"$frame"; exchange "$frame" 4 01000000; }

# The label's text as tesseract reads it (the label enlarged three times), saved beside the screens.
label_text() {
  cp "$1" "$E2E_SCREENS/$E2E_NAME-$2.png"
  convert "$1" -scale 300% png:- | tesseract stdin - -l rus 2>/dev/null | tr -s ' '
}
# A printed label of the apples: their name, price and cost, and nothing of the old figures.
expect_label() {
  local file=$1 step=$2 price=$3 cost=$4 stale=$5 read
  read=$(label_text "$file" "$step")
  for want in "Яблоки Фуджи" "$price" "$cost"; do
    grep -qF "$want" <<<"$read" || fail "the label $step lacks \"$want\"; it reads: $read"
  done
  for old in $stale; do
    ! grep -qF "$old" <<<"$read" || fail "the label $step still shows \"$old\"; it reads: $read"
  done
  got=$(ZXingReader -1 -format EAN13 "$file" | sed -n 's/.*"\(.*\)".*/\1/p')
  [ "$got" = "$(ean13 "2001010${cost/./}")" ] || fail "the label $step's barcode reads \"$got\", the sale costs $cost"
}
# The fruit's rows in the database view, from its root: the new goods in the order of their
# names, and nothing below them.
expect_fruit_rows() {
  touch_at $MODE_DB_VIEW
  touch_at $DB_ROOT
  expect_row "the third group" "figures text" "$(db_row 2)" 1 "Фрукты"
  touch_at $DB_ROW_FRUIT
  expect_row "the first fruit" "figures text" "$(db_row 0)" 102 "Бананы"
  expect_row "the second fruit" "figures text" "$(db_row 1)" 104 "Груши"
  expect_row "the third fruit" "figures text" "$(db_row 2)" 101 "Яблоки Фуджи"
  expect_row "the row below the fruit" "figures text" "$(db_row 3)"
  grab "$1"
}
# A search by code: the product alone in the results, chosen on the sale screen.
search_by_code() {
  touch_at $MODE_SEARCH
  touch_at $SEARCH_BY_CODE
  search_keys "$1"
  touch_at $SEARCH_START
}
# The hot keys of the fruit's page (the first): the new names, and the third tile, whose
# product the back office left out, empty.
expect_fruit_tiles() {
  touch_at $MODE_HOT_KEYS
  expect_reading "the hot-key page" "$HOT_PAGE_NUMBER" figures 1
  expect_reading "the first hot key" "$(tile_name 1)" text "Яблоки Фуджи"
  expect_reading "the second hot key" "$(tile_name 2)" text "Бананы"
  wait_for "the third hot key without a product" not_shows_black_in "$TILE_3"
}

# The apples chosen again after new data (steps $1): their price $2, the cost $3 of the same
# load and their new name on the sale screen, on their hot key and on their printed label (the
# printer's $4th), none of the old figures $5 on it; the database view and a search by code show
# the new goods alone.
expect_new_apples() {
  local step=$1 price=$2 cost=$3 label
  touch_at $MODE_HOT_KEYS
  touch_at $HOT_KEY_1
  expect_name "Яблоки Фуджи"
  expect_figures 1.224 "$price" "$cost"
  expect_tare 0.010
  expect_reading "the first hot key" "$(tile_name 1)" text "Яблоки Фуджи"
  grab "$step-apples"
  touch_at $PRINT
  label=$SCALE_WORK/labels/label-000$4.png
  wait_for "the printed label" test -s "$label"
  expect_label "$label" "$step-label" "$price" "$cost" "$5"
  grab "$step-printed"
  expect_fruit_rows "$step-database"
  search_by_code 101
  expect_row "the result of the code 101" "figures text" "$(search_row 0)" 101 "Яблоки Фуджи"
  expect_row "the row below the code 101" "figures text" "$(search_row 1)"
  expect_name "Яблоки Фуджи"
  expect_figures 1.224 "$price" "$cost"
  grab "$step-searched"
}

start_display
start_orvin
wait_for "the password screen" pixel_is $PASSWORD_FIELD 00FFFF
wait_for "the simulator panel" window_shown "Имитатор весового модуля"
log_in_with 1111

# The apples on the pan: 1.234 kg less their tray's 0.010 kg at 129.90 cost 159.00.
set_load 1.234
# The oranges searched for by their code first: the results list shows them.
search_by_code 103
expect_row "the result of the code 103" "figures text" "$(search_row 0)" 103 "Апельсины"
touch_at $MODE_HOT_KEYS
wait_for "the hot keys" shows_ink_in "$(tile_name 3)"
expect_reading "the third hot key" "$(tile_name 3)" text "Апельсины"
touch_at $HOT_KEY_1
expect_name "Яблоки Гала"
expect_figures 1.224 129.90 159.00
expect_tare 0.010
grab 1-apples

# The back office's session: the products table emptied, then the goods again in one frame.
# The apples are now "Яблоки Фуджи" at 137.50, the bananas "Бананы" at 109.50, pears come
# new (in the fruit group, on no hot key), the oranges are left out.
exec {link}<>/dev/tcp/127.0.0.1/22222
session_step 0
wait_for "the loading session's progress window" window_shown Orvin
grab 2-session
clear_tables 1
send_products "1||Фрукты|2|0|0|0|0|0|0
2||Молочные продукты|2|0|0|0|0|0|0
3||Хлеб|2|0|0|0|0|0|0
4||Овощи|2|0|0|0|0|0|0
101|460123400101|Яблоки Фуджи|0|137.50|1|14|1|0.010|1101
102|460123400102|Бананы|0|109.50|1|7|1|0.010|1102
104|460123400104|Груши|0|159.00|1|10|1|0.010|1103
201|460123400201|Молоко 3,2% 1 л|1|89.90|2|10|2|0|1201
202|460123400202|Сыр Российский|0|649.00|2|30|1|0|1202
203|460123400203|Кефир 1% 0,5 л|1|59.90|2|7|2|0|1203
301|460123400301|Батон нарезной|1|45.00|3|3|2|0|1301
302|460123400302|Хлеб Бородинский|1|62.00|3|5|2|0|1302
401|460123400401|Помидоры|0|189.00|4|7|1|0|1401
402|460123400402|Огурцы|0|119.00|4|7|1|0|1402
403|460123400403|Картофель|0|39.90|4|30|1|0|1403"
send_apples_picture "Яблоки Фуджи"
session_step 2
wait_for "the progress window to go" window_gone Orvin

# The session's end applies the settings: the product shown is forgotten (no old name, price
# or cost; the load weighed as it is) and the hot keys show the new goods.
expect_name ""
expect_figures 1.234 0.00 ""
expect_tare ""
expect_fruit_tiles
grab 3-session-ended
# The search results of the old goods are gone: the oranges are no longer there.
touch_at $MODE_SEARCH
expect_row "the search result from before the load" "figures text" "$(search_row 0)"
grab 3-search-after-load

# The bananas at their new price: 1.224 kg cost 134.03.
touch_at $MODE_HOT_KEYS
touch_at $HOT_KEY_2
expect_name "Бананы"
expect_figures 1.224 109.50 134.03
expect_new_apples 4 137.50 168.30 1 "Гала 129.90 159.00"
# The oranges left out are found no more.
search_keys 103
touch_at $SEARCH_START
expect_row "the result of the code 103" "figures text" "$(search_row 0)" "" "Поиск не дал результатов!"
expect_row "the row below the vain search" "figures text" "$(search_row 1)"
grab 5-searched-left-out

# An import file in the shared import folder: the apples at 150.00 (1.224 kg cost 183.60).
import=$SCALE_WORK/Shared/Import/Lumera.txt
[ -f "$import" ] || fail "no import file of the demonstration at $import"
{
  printf '##@@&&\r\n#new\r\n'
  awk -F ';' -v OFS=';' -v name="$(cp1251 "Яблоки Фуджи")" \
    '$1 == "<D 101" { $3 = name; $5 = "150.00"; print; exit }' "$import"
} >"$E2E_DIR/import.txt"
grep -q '^<D 101;' "$E2E_DIR/import.txt" || fail "the demonstration's import file has no line of the apples"
cp "$E2E_DIR/import.txt" "$import"
search_by_code 101
expect_figures 1.224 137.50 168.30
import_frame 'Shared\Import\Lumera.txt'
expect_name ""
expect_figures 1.234 0.00 ""
expect_row "the search result from before the import" "figures text" "$(search_row 0)"
expect_reading "the message of the import" "$STATUS_FIELD" text "Загружен новый товар!"
grab 6-imported
head -n 2 "$import" | tail -n 1 | grep -q '^@' || fail "the import file is not marked as imported"

expect_fruit_tiles
expect_new_apples 7 150.00 183.60 2 "Гала 129.90 159.00 137.50 168.30"

# A second session renames the apples again with a new picture, which comes to the same file as
# the first: the screens show the file anew, not the picture read before.
session_step 0
send_products "101|460123400101|Яблоки Сезон|0|150.00|1|14|1|0.010|1101"
send_apples_picture "Яблоки Сезон"
session_step 2
wait_for "the progress window to go" window_gone Orvin
expect_name ""
touch_at $MODE_HOT_KEYS
expect_reading "the first hot key" "$(tile_name 1)" text "Яблоки Сезон"
touch_at $HOT_KEY_1
expect_name "Яблоки Сезон"
expect_figures 1.224 150.00 183.60
grab 8-renamed

exec {link}>&-
echo "e2e: $E2E_NAME passed"
