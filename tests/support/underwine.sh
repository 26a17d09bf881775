#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, for CTest (the build's cross-compiling emulator).
# The Wine prefix is private to the build and made on first use, one for each locale (LANG), since
# Wine takes the regional settings of the processes that share a prefix from the first of them;
# the program finds its libraries (Qt's and MinGW's, in the folders the build found them in:
# cmake/windows.cmake) through WINEPATH.
#
#   tests/support/underwine.sh WINEPREFIX LIBRARY-FOLDER... -- PROGRAM [ARGUMENT...]
set -uo pipefail
export WINEPREFIX=$1-${LANG:-C} WINEDEBUG=${WINEDEBUG:--all}
shift
folders=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    folders+=("$1")
    shift
done
[ $# -gt 1 ] || { echo "usage: $0 WINEPREFIX LIBRARY-FOLDER... -- PROGRAM [ARGUMENT...]" >&2; exit 2; }
shift
WINEPATH=$(IFS=';'; echo "${folders[*]}")
export WINEPATH
# Wine hands a program no variable whose name begins with QT_; Windows reads names without regard
# to case, so the same variable spelt Qt_ reaches Qt.
while IFS='=' read -r name value; do
    [[ $name == QT_* ]] && export "Qt_${name#QT_}=$value"
done < <(env)

(
    flock 9
    # The Wine server it starts outlives it: it must not hold the lock.
    # WINEPATH is for the program: a prefix made with it finds the wrong libraries.
    # The prefix is ready only once its Wine server has finished setting it up.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        env -u WINEPATH wineboot --init >/dev/null 2>&1 9>&-
        wineserver --wait 9>&-
    fi
) 9>"$WINEPREFIX.lock"

program=$1
shift
# The first Wine program of a prefix starts its Wine server and services, which inherit its output
# and outlive it. Were that CTest's pipe, the test would last until the prefix has been idle for a
# while, however soon the program ended: each run's output goes through files instead.
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
case $(basename "$program") in
tst_*)
    # A Qt test writes its report to a file, which is printed: under Wine its standard output
    # stays empty.
    report=$(mktemp --suffix=.txt)
    trap 'rm -f "$output" "$errors" "$report"' EXIT
    wine "$program" "$@" -o "$report,txt" </dev/null >"$output" 2>"$errors"
    status=$?
    cat "$errors" >&2
    cat "$report"
    ;;
*)
    wine "$program" "$@" >"$output" 2>"$errors"
    status=$?
    cat "$errors" >&2
    cat "$output"
    ;;
esac
exit $status
