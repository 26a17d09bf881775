#!/usr/bin/env bash
# The installer run silently for everyone (/AllUsers) or for the user alone (/CurrentUser), as
# an administrator or anyone else chooses: the program's folder, its installed-programs entry in
# the 64-bit view, its Start-menu and desktop shortcuts, each of which starts the program; the
# program used through the Start-menu one (a score typed and the score button clicked, the
# requests pane read back); then a silent uninstall, after which nothing is left, not even a folder
# the install made.
#
#   installed.sh PACKAGES WORK SHORTCUT-READER everyone|me EXPECTED-TEXT-COMMAND...
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/consultation.sh"
mode=$1
new_prefix
for_whom "$mode"

# The installer's own file names its product, version, publisher and file name, as Explorer shows
# them, in English (not a neutral language).
if [ "$mode" = everyone ]; then
    resource=$(wrestool -x --raw -t 16 "$installer" | iconv -f UTF-16LE -t UTF-8 -c |
        tr '\0\1\2\3\4' '\n' | grep -av '^[[:space:]]*$')
    for pair in "ProductName=$product" "ProductVersion=$version" "CompanyName=$publisher" \
        "OriginalFilename=$(basename "$installer")" "InternalName=$(basename "$installer")"; do
        grep -A1 -axF "${pair%%=*}" <<<"$resource" | grep -qaxF "${pair#*=}" ||
            fail "the installer's version resource lacks $pair: $resource"
    done
    # The string table's key begins with U.S. English's language (0409).
    grep -aq '^0409' <<<"$resource" || fail "the installer's version resource is not in English: $resource"
fi
shift
expect_consultation "$@"

run_installer /S "$switch"
[ "$status" -eq 0 ] || fail "the installer exited with $status"
[ -f "$folder/Abiturient.exe" ] || fail "no Abiturient.exe in $folder: $(find "$drive" -name Abiturient.exe)"
for file in LICENSE.txt licenses/Qt/SOURCE.txt Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "no $file in $folder"
done
echo "installed: $(cd "$folder" && find . -type f | sort | tr '\n' ' ')"
# The zip's files are the installed ones, byte for byte.
zip=${installer%.exe}.zip
unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/|./|' | sort >"$work/zip-files"
(cd "$folder" && find . -type f ! -name Uninstall.exe | sort) >"$work/installed-files"
diff "$work/installed-files" "$work/zip-files" >&2 || fail "the zip and the install hold other files"
while read -r file; do
    unzip -p "$zip" "$(basename "$zip" .zip)/${file#./}" | cmp -s - "$folder/$file" ||
        fail "$file differs in the zip"
done <"$work/installed-files"
check_entry
check_shortcut "$start_menu"
check_shortcut "$desktop"
# One shortcut in the Start menu, and no folder of shortcuts beside it.
find "$(dirname "$start_menu")" -iname "*$product*" -o -iname '*uninstall*' |
    grep -vxF "$start_menu" && fail "more than the one shortcut in the Start menu"

window=$(start_through "$start_menu")
consult "$window"
close_program "$window"

window=$(start_through "$desktop")
close_program "$window"

uninstall_quietly
check_gone
[ ! -e "$(dirname "$folder")" ] || [ "$mode" = everyone ] ||
    fail "the folder the install made is left: $(dirname "$folder")"
echo "installed for $mode, used through both shortcuts and gone"
