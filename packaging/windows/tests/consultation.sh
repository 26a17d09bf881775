# Sourced by the tests that use the program under Wine.
#
# expect_consultation EXPECTED-TEXT-COMMAND...
#   What consult needs of the tests' expected side (the command, expected/expectedtext.cpp): the
#   diploma question and the places of the score button and the requests pane in the window. Asked
#   before the program starts, as the command runs under Wine too.
# consult WINDOW
#   "Так" chosen and a score of 185 and 250 typed, the score button clicked at its place, then the
#   requests pane read back by copying it whole: it must end with the diploma question. Calls the
#   script's `fail` where it does not.
expect_consultation() {
    diploma_question=$("$@" diplomaQuestion) && score_button=$("$@" centre Button4) &&
        requests_pane=$("$@" centre Memo1) || fail "the expected side is not known: $*"
}

consult() {
    local window=$1 x y requests=
    xdotool windowactivate --sync "$window"
    # The focus starts on "Так" of the first question: Space chooses it, which opens the score
    # entry, and Tab goes on to its two fields, each selected whole on the way in.
    xdotool key --delay 100 space Tab
    xdotool type --delay 50 185
    xdotool key --delay 100 Tab
    xdotool type --delay 50 250
    read -r x y <<<"$score_button"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 1
    # The panes come last in the tab order, so the pane is clicked in its middle.
    read -r x y <<<"$requests_pane"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    xdotool key --delay 100 ctrl+a ctrl+c
    for _ in $(seq 50); do
        requests=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || true
        grep -qF "$diploma_question" <<<"$requests" && return 0
        sleep 0.2
    done
    fail "the requests pane does not ask the diploma question: $requests"
}
