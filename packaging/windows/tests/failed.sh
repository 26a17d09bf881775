#!/usr/bin/env bash
# An install that cannot put every file in place: into a read-only drive (R:) and into a full one
# (S:), silently for everyone and for the user alone, and with its pages. Each exits with code 2
# and leaves no file of its own, no installed-programs entry and no shortcut; a partly written
# folder is removed. The drives are small file systems of the test's own, mounted in a mount
# namespace of its own, or, where none can be made (in a chroot), by root and unmounted at the
# end; where neither can be, the test is skipped.
#
#   failed.sh PACKAGES WORK SHORTCUT-READER
if [ -z "${ABITURIENT_OWN_MOUNTS:-}" ] && unshare --map-root-user --mount true 2>/dev/null; then
    ABITURIENT_OWN_MOUNTS=1 exec unshare --map-root-user --mount "$0" "$@"
fi
source "$(dirname "$0")/common.sh"
drives=$work-drives
mkdir -p "$drives/readonly" "$drives/full"
# Wine's server first, which may hold a file of a drive open.
end_drives() {
    local status=$?
    end_wine
    umount -l "$drives/readonly" "$drives/full" 2>/dev/null
    [ "$status" -ne 0 ] || rm -rf "$work" "$drives"
}
trap end_drives EXIT
# The folder page checks the free room: the read-only drive shows plenty.
mount -t tmpfs -o ro,size=1g tmpfs "$drives/readonly" || exit 77
# Room for a few of the program's files, not for all of them.
mount -t tmpfs -o size=8m tmpfs "$drives/full" || exit 77

# nothing_left WHAT DRIVE-FOLDER
nothing_left() {
    timeout 60 wineserver --wait || fail "$1: the prefix's programs did not end"
    local written
    written=$(find "$2" -mindepth 1)
    [ -z "$written" ] || fail "$1: left $written"
    [ -z "$(find "$drive" -iname "*$product*" -o -iname 'Abiturient*')" ] ||
        fail "$1: left $(find "$drive" -iname "*$product*" -o -iname 'Abiturient*')"
    entry_absent HKLM && entry_absent HKLM 32 && entry_absent HKCU ||
        fail "$1: an installed-programs entry"
}

new_prefix
ln -s "$drives/readonly" "$WINEPREFIX/dosdevices/r:"
ln -s "$drives/full" "$WINEPREFIX/dosdevices/s:"
for case in "/AllUsers R: readonly" "/CurrentUser R: readonly" "/AllUsers S: full" \
    "/CurrentUser S: full"; do
    read -r switch letter folder <<<"$case"
    run_installer /S "$switch" "/D=$letter\\Abiturient"
    [ "$status" -eq 2 ] || fail "silently $switch into $letter exited with $status"
    nothing_left "silently $switch into $letter" "$drives/$folder"
done

# With its pages, into the read-only drive (a full one the folder page refuses): Next through the
# welcome, the for-whom, the folder (given with /D=) and the components pages, Install; the box
# that says a file cannot be written, Abort; the last page, which says the install stopped, Enter.
wine "$installer" '/D=R:\Abiturient' >>"$work/installer.log" 2>&1 &
installer_pid=$!
wizard=$(wait_for_window 90 --onlyvisible --name "$setup_title") || fail "no installer window"
sleep 1
to_install "$wizard"
deadline=$((SECONDS + 120))
while kill -0 "$installer_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the installer did not end on its last page"
    # A box of the same title where a file cannot be written: Abort (Alt+A); else the last page.
    box=$(xdotool search --onlyvisible --name "$setup_title" 2>/dev/null | grep -vxF "$wizard" | tail -n 1) || true
    if [ -n "$box" ]; then press "$box" alt+a; else press "$wizard" Return; fi
    sleep 2
done
installer_ended 2 "with its pages into a read-only drive"
nothing_left "with its pages into a read-only drive" "$drives/readonly"
echo "no install that could not write every file left anything, and each exited with 2"
