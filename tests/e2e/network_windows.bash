# Sourced by end-to-end scripts after common.bash: walking a copy of the game on screen $1 (":N.0")
# into a network game through its windows, with real key presses.

on() { DISPLAY=$1 "${@:2}"; }

# Waits for window $2 on screen $1 and gives it the keyboard: with no window manager the keys
# would otherwise go to the window under the pointer, on whichever screen that is. Two games take
# the keyboard for themselves as their windows show, and nothing on the screen tells when one is
# done with it: the pauses around the hand-over keep the other game from taking it back (without
# them the friend in the internet games stopped following its mouse).
focus_window() {
  local id
  id=$(on "$1" wait_window "$2") || fail "no window '$2' on $1"
  sleep 0.5
  on "$1" xdotool windowfocus --sync "$id"
  sleep 0.2
}

# Opens "Play network game" in the startup window of screen $1: the window "Form1" has the keyboard.
open_network_window() {
  local screen=$1
  focus_window "$screen" '\.:: Lone Vector ::\.'
  on "$screen" menu_keys alt+g n m n
  focus_window "$screen" 'Form1'
}

# "Play network game" in the startup window of screen $1, then "Create network game".
create_network_game() {
  local screen=$1
  open_network_window "$screen"
  on "$screen" xdotool key alt+c
  created_ms=$(now_ms)  # when the host began to wait, for tests that measure from there
  focus_window "$screen" 'Lone Vector'
}

# "Play network game", then "Join existing network game": the address window has the keyboard.
open_join_window() {
  local screen=$1
  open_network_window "$screen"
  on "$screen" xdotool key alt+j
  focus_window "$screen" 'Remote server'
}

# Brightest value (0..1) of the w x h box at x,y of screenshot $1.
brightest() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -format '%[fx:maxima]' info:
}
bright() { awk -v m="$1" 'BEGIN { exit !(m > 0.7) }'; }  # the sea stays below 0.4

# A plane is 60 x 66 pixels at Top 200 twips (13 px). Takes a screenshot of the top of screen $1
# into $2 and checks places X:on (a plane there) and X:off (none there), X in pixels. Only the strip
# of the planes is taken: a whole screen takes long enough on a busy machine for the enemies to come.
screen_shows() {
  local screen=$1 shot=$2 spec x
  on "$screen" import -window root -crop 1920x100+0+0 +repage "$shot"
  for spec in "${@:3}"; do
    x=${spec%:*}
    if bright "$(brightest "$shot" "$x" 13 60 66)"; then
      [ "${spec#*:}" = on ] || return 1
    else
      [ "${spec#*:}" = off ] || return 1
    fi
  done
}

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
