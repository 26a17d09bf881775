# Sourced by the tests that use the program under Wine.
#
# consult_by_keys WINDOW DIPLOMA-QUESTION REQUESTS-PANE-CENTRE
#   "Так" chosen and a score of 185 and 250 entered with keys alone, then the requests pane read
#   back by copying it whole: it must end with the diploma question. Calls the script's `fail`
#   where it does not.
consult_by_keys() {
    local window=$1 question=$2 pane=$3 x y requests=
    xdotool windowactivate --sync "$window"
    # The focus starts on "Так" of the first question: Space chooses it, which opens the score
    # entry, and Tab goes on to its two fields, each selected whole on the way in. The score button
    # comes last in the tab order, seven Tabs on, past the three buttons and the three panes.
    xdotool key --delay 100 space Tab
    xdotool type --delay 50 185
    xdotool key --delay 100 Tab
    xdotool type --delay 50 250
    xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab Return
    sleep 1
    # The panes come last in the tab order, so the pane is clicked in its middle.
    read -r x y <<<"$pane"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    xdotool key --delay 100 ctrl+a ctrl+c
    for _ in $(seq 50); do
        requests=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || true
        grep -qF "$question" <<<"$requests" && return 0
        sleep 0.2
    done
    fail "the requests pane does not ask the diploma question: $requests"
}
