#!/usr/bin/env bash
# The administrator's work on the settings dialog, by touch and keyboard on a real X display:
# the administrator logs in on the keypad and opens the settings dialog from the system menu,
# whose general, database and print pages show none of the controls they keep hidden; on the
# users page a new user gets a name, a password typed on the keyboard, the operator's role and
# a right; the self-service page previews the demonstration scenario, whose group menu takes a
# touch; in the assignment dialog a product button given another code on the code window's
# keypad shows the new product's name at once; "Продолжение работы" leaves the dialog and "Да"
# keeps the users table. The system menu's operator change brings back the password screen,
# where the new operator is chosen in the list and logs in with its password on the keypad.
# The event log then holds the new operator's lines and its password in none of them.
# Usage: orvin_admin.sh none|openbox   (E2E_BIN, E2E_DEMO, E2E_SCREENS from the test)
E2E_NAME=orvin-admin-${1:?none or openbox}
E2E_WM=$1
source "$(dirname "$0")/xsession.sh"

# Places on the scale's 1024 x 768 screens (the windows' own layout) beside the harness's.
SETTINGS="488 624"; SETTINGS_CAPTION="170x40+274+604"; HELP_CAPTION="120x24+60+612"
CHANGE_OPERATOR="232 480"; PASSWORD_CANCEL="512 624"
OPERATOR_ROW_1="466 266"     # the first row of the password screen's operator list (rows of 36)
# The settings dialog: its users tab, and on the users page "Добавить пользователя", the name,
# role and password fields, the box "Изменение цены " and the list of users.
USERS_TAB="646 15"
ADD_USER="89 562"; NAME_FIELD="670 110"; ROLE_BOX="670 146"; PASSWORD_BOX="670 182"
PRICE_RIGHT="376 254"
USER_LIST="300x440+16+84"
SETTINGS_CONTINUE="131 675"
# The self-service tab, and on its page "Предварительный просмотр" of the scenario chosen in
# the list (the demonstration's only one) and the caption "Файл сценария" above the list. The
# preview shows the scenario below its "Закрыть", the demonstration's group menu first.
SELF_SERVICE_TAB="900 15"; PREVIEW="502 348"; SCENARIO_FILE_CAPTION="120x24+16+96"
PREVIEW_CLOSE="900 46"; PREVIEW_SCENARIO="1024x584+0+184"; PREVIEW_FRUIT="300 346"
# What the pages keep hidden ("Звук" and "Просмотр БД по умолчанию" on the general page,
# "Экспорт" on the database page, the date and time formats on the print page) shows no text;
# each page is known by a label that only it has there.
GENERAL_MARK="380x28+16+60"; GENERAL_HIDDEN=("380x28+16+428" "380x60+620+504")
DATABASE_TAB="209 15"; DATABASE_MARK="60x16+530+248"; DATABASE_HIDDEN=("200x50+16+524")
PRINT_TAB="540 15"; PRINT_MARK="200x20+420+384"; PRINT_HIDDEN=("624x64+16+444")
# "Назначить кнопки" opens the assignment dialog over the same scenario: a product button
# touched opens the code window (its keypad's back key, digits and ВВОД); the name on the
# fruit screen's first button (product 101 "Яблоки Гала").
ASSIGN="502 284"; ASSIGN_CLOSE="900 126"; FIRST_BUTTON="129 348"
ASSIGN_BACK="448 568"; ASSIGN_ENTER="544 640"; ASSIGN_CODE_WINDOW="548 290"
FIRST_BUTTON_NAME="236x40+12+358"
SAVE_QUESTION="400x24+470+344"; SAVE_NO="733 400"   # the question whether to save, and "Нет"
assign_key() { [ "$1" = 0 ] && echo "512 568" || echo "$((448 + 64 * (($1 - 1) % 3))) $((376 + 64 * ((9 - $1) / 3)))"; }
# The new user's password: five digits, which no date or time of a log line can hold.
NEW_PASSWORD=97531
NEW_NAME=Petrov

start_display
start_orvin

wait_for "the password screen" pixel_is $PASSWORD_FIELD 00FFFF
grab 1-password
# The administrator is the operator chosen first; the demonstration password is 1111.
log_in_with 1111

touch_at $MODE_SYSTEM
touch_at $SETTINGS
wait_for "the settings dialog" window_shown "Конфигурация"
wait_for "the general page" shows_black_in "$GENERAL_MARK"
grab 2-settings
# The page's hidden controls are not on the screen: no text where they stand.
check_hidden() {
  local page=$1 area; shift
  for area in "$@"; do not_shows_black_in "$area" || fail "the $page page shows a hidden control at $area"; done
}
check_hidden general "${GENERAL_HIDDEN[@]}"
touch_at $DATABASE_TAB
wait_for "the database page" shows_black_in "$DATABASE_MARK"
grab 2-database
check_hidden database "${DATABASE_HIDDEN[@]}"
touch_at $PRINT_TAB
wait_for "the print page" shows_black_in "$PRINT_MARK"
grab 2-print
check_hidden print "${PRINT_HIDDEN[@]}"
touch_at $USERS_TAB
wait_for "the users list" shows_black_in "$USER_LIST"
grab 3-users
users=$(area_signature "$USER_LIST")
touch_at $ADD_USER
wait_for "the new user in the list" area_differs_from "$USER_LIST" "$users"
grab 4-added

touch_at $NAME_FIELD
xdotool key --clearmodifiers ctrl+a
type_text "$NEW_NAME"
touch_at $PASSWORD_BOX
xdotool key --clearmodifiers ctrl+a
type_text "$NEW_PASSWORD"
# The role box's list opens on the touch; the keyboard picks "Оператор" below "Администратор".
touch_at $ROLE_BOX
xdotool key Down Return
right=$(area_signature "28x28+356+240")
touch_at $PRICE_RIGHT
wait_for "the right ticked" area_differs_from "28x28+356+240" "$right"
grab 5-operator

touch_at $SELF_SERVICE_TAB
wait_for "the self-service page" shows_black_in "$SCENARIO_FILE_CAPTION"
touch_at $PREVIEW
wait_for "the preview" not_shows_black_in "$SCENARIO_FILE_CAPTION"
wait_for "the scenario's menu" shows_black_in "$PREVIEW_SCENARIO"
grab 6-preview
menu=$(area_signature "$PREVIEW_SCENARIO")
touch_at $PREVIEW_FRUIT
wait_for "the fruit screen of the scenario" area_differs_from "$PREVIEW_SCENARIO" "$menu"
grab 7-preview-fruit
touch_at $PREVIEW_CLOSE
wait_for "the preview to close" shows_black_in "$SCENARIO_FILE_CAPTION"

# A product button given another code in the assignment dialog shows the new product's name
# as soon as ВВОД takes the code.
touch_at $ASSIGN
wait_for "the assignment dialog's scenario" not_shows_black_in "$SCENARIO_FILE_CAPTION"
wait_for "the scenario's menu in the assignment dialog" shows_black_in "$PREVIEW_SCENARIO"
menu=$(area_signature "$PREVIEW_SCENARIO")
touch_at $PREVIEW_FRUIT
wait_for "the fruit screen in the assignment dialog" area_differs_from "$PREVIEW_SCENARIO" "$menu"
expect_reading "the first button's name" "$FIRST_BUTTON_NAME" text "Яблоки Гала"
touch_at $FIRST_BUTTON
wait_for "the code window" pixel_is $ASSIGN_CODE_WINDOW 00FFFF
for key in 1 2 3; do touch_at $ASSIGN_BACK; done
for digit in 1 0 2; do touch_at $(assign_key $digit); done
touch_at $ASSIGN_ENTER
expect_reading "the first button's new name" "$FIRST_BUTTON_NAME" text "Бананы"
grab 7-assigned
touch_at $ASSIGN_CLOSE
expect_reading "the question whether to save the scenario" "$SAVE_QUESTION" text \
  "ВНИМАНИЕ! Данные были изменены! Сохранить изменения?"
touch_at $SAVE_NO
wait_for "the assignment dialog to close" shows_black_in "$SCENARIO_FILE_CAPTION"

touch_at $SETTINGS_CONTINUE
wait_for "the question whether to keep the users" window_shown Orvin
grab 8-keep-users
touch_at $YES
wait_for "the settings dialog to close" window_gone "Конфигурация"
wait_for "the system menu" shows_black_in "$HELP_CAPTION"
wait_for "the administrator's settings button" shows_black_in "$SETTINGS_CAPTION"
grab 9-continued

# The operator change leads to the password screen. Its list holds the users in the order of
# their names, the Latin name first; the chosen row is white on black.
touch_at $CHANGE_OPERATOR
wait_for "the password screen again" pixel_is $PASSWORD_FIELD 00FFFF
touch_at $OPERATOR_ROW_1
wait_for "the new operator chosen" pixel_is $OPERATOR_ROW_1 000000
for ((i = 0; i < ${#NEW_PASSWORD}; i++)); do touch_at $(key_at "${NEW_PASSWORD:i:1}"); done
grab 10-new-operator
touch_at $KEY_ENTER
wait_for "the new operator's login" pixel_is_not $PASSWORD_FIELD 00FFFF
wait_for "the system menu of the new operator" shows_black_in "$HELP_CAPTION"
grab 11-logged-in
# An operator's system menu has no settings button ("Конфигурация").
not_shows_black_in "$SETTINGS_CAPTION" || fail "the administrator is still logged in"

# The next event, a cancelled operator change, is written under the new operator: number 3
# (the demonstration has operators 1 and 2), an operator ("П"), event 4.
touch_at $CHANGE_OPERATOR
wait_for "the password screen for a cancel" pixel_is $PASSWORD_FIELD 00FFFF
touch_at $PASSWORD_CANCEL
wait_for "the system menu after the cancel" pixel_is_not $PASSWORD_FIELD 00FFFF
log_line() { iconv -f CP1251 -t UTF-8 "$SCALE_WORK/Log.txt" | grep -q "ПР:003; П; ОП:04;"; }
wait_for "the new operator's line in the log" log_line
if grep -rqF "$NEW_PASSWORD" "$SCALE_WORK/Log.txt" "$E2E_DIR/orvin.log"; then
  fail "the new operator's password is written in a log"
fi
echo "e2e: $E2E_NAME passed"
