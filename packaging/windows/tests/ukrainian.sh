#!/usr/bin/env bash
# Under Ukrainian settings, each page of the installer and the uninstaller, read as a screen
# reader reads it (the texts of its controls, PAGE-TEXT-READER): the texts that tell what to press
# name the buttons by their labels, with the commas Ukrainian needs, sizes are written with a
# decimal comma (on the folder page also once the folder has been changed), no page shows a
# word the installer framework's own Ukrainian misspells, and no page keeps the blank branding
# label that cuts a stub off the line above the buttons.
#
#   ukrainian.sh PACKAGES WORK SHORTCUT-READER PAGE-TEXT-READER
source "$(dirname "$0")/common.sh"
page_reader=$1
new_prefix
for_whom everyone
mkdir -p "$work-locale"
trap 'status=$?; end_test "$status"; rm -rf "$work-locale"; exit "$status"' EXIT
localedef -i uk_UA -f UTF-8 "$work-locale/uk_UA.UTF-8" || exit 77
export LOCPATH=$work-locale LANG=uk_UA.UTF-8 LC_ALL=uk_UA.UTF-8
setup="Встановлення $product"
uninstall="Видалення $product"

# shows TITLE LINE...: polls until the window whose title begins with TITLE shows each LINE (a
# whole line of its texts), then checks that it shows none of the misspellings.
shows() {
    local title=$1 deadline=$((SECONDS + 60)) line missing
    shift
    while :; do
        rm -f "$work/page.txt"
        wine "$page_reader" "$title" "$(windows_path "$work/page.txt")" 2>/dev/null || true
        missing=
        for line in "$@"; do
            grep -qxF -- "$line" "$work/page.txt" 2>/dev/null || { missing=$line; break; }
        done
        [ -n "$missing" ] || break
        [ "$SECONDS" -lt "$deadline" ] || fail "no page shows \"$missing\": $(cat "$work/page.txt" 2>/dev/null)"
        sleep 0.5
    done
    ! grep -E 'Программ|процесс|видаленно|Натисніть Видалить|перервана|Каталог|Мб|[0-9]\.[0-9] [КМГ]Б' "$work/page.txt" ||
        fail "a misspelling on the page: $(cat "$work/page.txt")"
    # The blank branding labels over the line above the buttons read as lines of spaces alone.
    ! grep -qxE ' +' "$work/page.txt" ||
        fail "a branding label on the page, cutting the line above the buttons: $(cat "$work/page.txt")"
}

wine "$installer" >>"$work/installer.log" 2>&1 &
installer_pid=$!
wizard=$(wait_for_window 90 --onlyvisible --name "^$setup ?\$") || fail "no installer window"
next="Натисніть «Далі», щоб продовжити."
shows "$setup" "Вас вітає майстер встановлення $product" "$next"
press "$wizard" Return
shows "$setup" "Для кого встановити" \
    "Встановіть $product лише для себе (права адміністратора не потрібні) або для всіх, хто користується цим комп'ютером. $next"
press "$wizard" Return
shows "$setup" "Оберіть теку, у яку встановити $product." "Тека призначення" \
    "Програма встановлення встановить $product у цю теку. Щоб встановити програму в іншу теку, натисніть «Огляд...» і виберіть її. $next"
sizes_read() { # PAGE
    grep -qE '^Необхідно місця: [0-9]+,[0-9] МБ$' "$work/page.txt" ||
        fail "$1: no room needed in МБ with a decimal comma: $(cat "$work/page.txt")"
}
sizes_read "the folder page"
needed=$(grep -E '^Необхідно місця: ' "$work/page.txt")
grep -qE '^Доступно місця: [0-9]+,[0-9] [КМГ]Б$' "$work/page.txt" ||
    fail "the folder page: no room available with a decimal comma: $(cat "$work/page.txt")"
# Another folder typed: the sizes are written anew, still with the comma; then the folder of before.
press "$wizard" End 2
shows "$setup" 'C:\Program Files\Abiturient2'
sizes_read "the folder page, its folder changed"
press "$wizard" BackSpace
shows "$setup" 'C:\Program Files\Abiturient'
press "$wizard" Return
shows "$setup" "Оберіть компоненти програми $product, які потрібно встановити." \
    "Виберіть компоненти, які потрібно встановити. Натисніть «Встановити», щоб почати встановлення." "&Встановити"
sizes_read "the components page"
grep -qxF "$needed" "$work/page.txt" ||
    fail "the components page needs other room than the folder page's \"$needed\": $(cat "$work/page.txt")"
press "$wizard" Return
shows "$setup" "Натисніть «Готово», щоб закрити майстра." "&Готово"
# Not started at the end: the box is unticked first.
press "$wizard" space Return
timeout 60 tail --pid="$installer_pid" -f /dev/null || fail "the installer did not end on Finish"

wine "$folder/Uninstall.exe" >>"$work/uninstall.log" 2>&1 &
page=$(wait_for_window 60 --onlyvisible --name "^$uninstall ?\$") || fail "no uninstaller window"
shows "$uninstall" "$product буде видалено з цієї теки. Натисніть «Видалити», щоб почати видалення." "&Видалити"
# Cancel, then "Yes" to leaving.
press "$page" Escape
leave=$(wait_for_another 60 "^$uninstall ?\$" "$page")
sleep 0.5
press "$leave" Return
wait_gone 30 --onlyvisible --name "^$uninstall ?\$"
echo "the pages read in correct Ukrainian"
