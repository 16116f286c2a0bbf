#!/bin/bash
# bitmap-terminal.sh TERMINAL SIZE OUTDIR PROGRAM DATADIR [WHAT] : runs PROGRAM in a real terminal
# under its own Xvfb and takes screenshots of the terminal's window into OUTDIR.
# Kept in the repository for the real-terminal tests (tests/e2e/bitmap_terminals_e2e_test.cpp),
# which set DISPLAY_NUM to a free display (exit status 3: another X server has it).
# TERMINAL: xterm (xterm -ti vt340) | mlterm | kitty | konsole | gnome-terminal | xfce4-terminal |
#           lxterminal | urxvt | st | zutty | pterm | alacritty | tmux | screen (tmux or GNU screen,
#           with their default settings, inside xterm)
# SIZE: small (< 640 px wide) | large
# WHAT: graph (default): loads the example, Ladenpreis 30, draws the F7 graph; shots
#         TERMINAL-SIZE-graph.png and TERMINAL-SIZE-main.png (the form after the graph), then
#         prints "hatching loss R:1 (...) profit R:1 (...) ..." measured from the graph's shot
#         (scripts/screen-contrast.py).
#       colours: shots TERMINAL-SIZE-main.png and TERMINAL-SIZE-help.png (F1), then prints
#         "contrast white-on-blue R yellow-on-blue R" measured from their pixels
#         (scripts/screen-contrast.py).
#       keys: for each of Alt-1 Alt-0 Alt-T Alt-R F1 F10 a fresh start with the example loaded (F6),
#         in its Ladenpreis field (for Alt-R with 9999 typed over its first digits), the key sent
#         with xdotool, a shot TERMINAL-SIZE-key-KEY.png, and one line "key KEY bytes HEX acts
#         WHAT": the bytes the program got (script --log-in) and what it showed (help, save
#         dialog, the character it typed, the field blanked or restored (scripts/field-change.py
#         compares the field's pixels), nothing). KEYS="alt+t F1" picks keys; KEEP_BEFORE=1 keeps
#         the shot before each key as TERMINAL-SIZE-key-KEY-before.png.
# Needs: apt-get install xvfb xdotool imagemagick x11-utils python3 and the terminals.
set -eu
term=$1 size=$2 what=${6:-graph}
out=$(readlink -f "$3") prog=$(readlink -f "$4") data=$(readlink -f "$5")
here=$(cd "$(dirname "$0")" && pwd)
disp=:${DISPLAY_NUM:-90}
work=$(mktemp -d); cp "$data/TOMPRENA.DAT" "$data/TOMPRENA.HLP" "$work/"
# -noreset: an X server resets itself when its last client leaves (here the probe below), and a
# terminal connecting meanwhile on a loaded machine was turned away.
Xvfb $disp -screen 0 1600x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 & xvfb=$!
tpid=
# The X server is waited for: the display number is free again only once it has gone.
cleanup() {
  [ -z "$tpid" ] || kill $tpid 2>/dev/null || true
  kill $xvfb 2>/dev/null || true
  wait $xvfb 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$disp
# Ours once its lock file holds its process id (a server already there would keep its own).
until [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X${disp#:}-lock")" = $xvfb ] && xdpyinfo >/dev/null 2>&1; do
  kill -0 $xvfb 2>/dev/null || { echo "$term $size: display $disp is taken"; exit 3; }
  sleep 0.1
done
cd "$work"
small() { [ "$size" = small ]; }
# Terminals that keep F1 or F10 for their own help and menu: Alt-1 and Alt-0 stand for them.
case $term in
  gnome-terminal|xfce4-terminal|lxterminal) help_key=alt+1 end_key=alt+0 ;;
  *) help_key=F1 end_key=F10 ;;
esac

# Runs the terminal with the command "$@" in it, in place of the shell.
launch() {
  case $term in
    xterm) exec xterm -ti vt340 -fn "$(small && echo 6x13 || echo 10x20)" -geometry 80x43+0+0 -e "$@" ;;
    mlterm) exec mlterm --sb=false -w "$(small && echo 10 || echo 16)" -g 80x43+0+0 -e "$@" ;;
    kitty) exec env LIBGL_ALWAYS_SOFTWARE=1 kitty -o linux_display_server=x11 --config NONE \
             -o font_size="$(small && echo 8 || echo 11)" -o initial_window_width=80c \
             -o initial_window_height=43c -o remember_window_size=no "$@" ;;
    konsole) exec env QT_QPA_PLATFORM=xcb dbus-run-session -- konsole --nofork --hide-menubar \
               --hide-tabbar -p TerminalColumns=80 -p TerminalRows=43 -e "$@" ;;
    gnome-terminal) exec dbus-run-session -- gnome-terminal --wait --geometry=80x43+0+0 -- "$@" ;;
    xfce4-terminal) exec dbus-run-session -- xfce4-terminal --disable-server --hide-menubar \
                      --geometry=80x43+0+0 -x "$@" ;;
    lxterminal) exec dbus-run-session -- lxterminal --no-remote --geometry=80x43 -e "$*" ;;
    urxvt) exec urxvt -fn "xft:DejaVu Sans Mono:pixelsize=$(small && echo 10 || echo 16)" \
             -geometry 80x43+0+0 -e "$@" ;;
    st) exec st -f "DejaVu Sans Mono:pixelsize=$(small && echo 10 || echo 16)" -g 80x43+0+0 -e "$@" ;;
    zutty) exec env LIBGL_ALWAYS_SOFTWARE=1 zutty -geometry 80x43 \
             -fontsize "$(small && echo 10 || echo 16)" -e "$@" ;;
    pterm) exec pterm -geometry 80x43+0+0 -e "$@" ;;
    alacritty) exec env LIBGL_ALWAYS_SOFTWARE=1 alacritty -o window.dimensions.columns=80 \
                 -o window.dimensions.lines=43 -o font.size="$(small && echo 8 || echo 11)" -e "$@" ;;
    tmux) exec xterm -fn "$(small && echo 6x13 || echo 10x20)" -geometry 80x43+0+0 \
            -e tmux -L "zelvora-$$" -f /dev/null new-session "$*" ;;
    screen) exec xterm -fn "$(small && echo 6x13 || echo 10x20)" -geometry 80x43+0+0 \
              -e screen -S "zelvora-$$" -c /dev/null "$@" ;;
  esac
}
case $term in
  xterm|mlterm|kitty|konsole|gnome-terminal|xfce4-terminal|lxterminal|urxvt|st|zutty|pterm) ;;
  alacritty|tmux|screen) ;;
  *) echo "unknown terminal $term"; exit 2 ;;
esac

# Starts the terminal (its messages kept apart); tpid: the terminal's process.
start_terminal() {
  launch "$@" >>"$work/terminal.log" 2>&1 &
  tpid=$!
}

# The program, started by the terminal through this wrapper, which notes its process id and (for
# the key matrix) logs what it reads and writes.
cat >"$work/run.sh" <<EOF
#!/bin/sh
echo \$\$ >"$work/pid"
cd "$work"
if [ "\${LOG_KEYS:-}" = 1 ]; then
  exec script -q -f -E never --log-in "$work/in.log" --log-out "$work/out.log" -c "'$prog'"
fi
exec "$prog"
EOF
chmod +x "$work/run.sh"

# Waits for the terminal's largest window; geo: its geometry for the shots.
find_window() {
  geo=
  local until=$((SECONDS + 90))
  while [ $SECONDS -lt $until ]; do
    geo=$(for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
            xwininfo -id "$w" | awk '/upper-left X/{x=$4} /upper-left Y/{y=$4} /Width/{w=$2}
              /Height/{h=$2} END{if (w > 200 && h > 200 && w * h < 1600 * 1200) print w*h, w"x"h"+"x"+"y}'
          done | sort -n | tail -1 | cut -d' ' -f2)
    [ -n "$geo" ] && [ -s "$work/pid" ] && break
    kill -0 $tpid 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$geo" ] || [ ! -s "$work/pid" ]; then
    kill -0 $tpid 2>/dev/null && echo "$term $size: no window" || echo "$term $size: the terminal ended"
    cat "$work/terminal.log"
    kill -0 $xvfb 2>/dev/null || echo "the X server has ended:"; cat "$work/xvfb.log"
    exit 1
  fi
  xdotool mousemove 200 200        # no window manager: focus follows the pointer
}

# Waits until the window shows WHAT (form, help, saving, graph: scripts/screen-wait.py) and has
# stopped changing, and keeps that shot as FILE. Typed keys wait in the terminal's input until
# the program reads them; the waits are for the screen, and their limit is generous.
wait_for() {
  python3 "$here/screen-wait.py" "$geo" "$1" "$2" || { echo "$term $size: waited for the $1"; exit 1; }
}

shot() { import -window root -crop "$geo" +repage "$out/$term-$size-$1.png"; }

# Ends the program from the form: the end key opens the save dialog, Esc in it ends the program
# without saving. In the key matrix the form comes first, after Esc (back from the help; in the
# save dialog Esc already ends the program).
end_program() {
  local pid; pid=$(cat "$work/pid")
  if [ "$what" = keys ]; then
    xdotool key Escape; sleep 0.5
    local until=$((SECONDS + 60))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $until ]; do
      python3 "$here/screen-wait.py" "$geo" form "$work/form.png" 1 >/dev/null && break
    done
  fi
  if kill -0 "$pid" 2>/dev/null; then
    xdotool key $end_key; wait_for saving "$work/saving.png"; xdotool key Escape
  fi
  local until=$((SECONDS + 30))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $until ]; do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "$term $size: program did not end"; kill "$pid"; return 1
  fi
  # Most terminals close with their program; the others are ended.
  for _ in $(seq 20); do kill -0 $tpid 2>/dev/null || break; sleep 0.1; done
  kill $tpid 2>/dev/null || true
  wait $tpid 2>/dev/null || true
  tpid=
  rm -f "$work/pid"
}

case $what in
  graph)
    start_terminal "$work/run.sh"; find_window
    wait_for form "$work/start.png"
    # The example (F6, Return), Ladenpreis 30, the Ladenpreis graph (F7, L, Return, G, F10 or
    # Alt-0 where the terminal keeps F10): the
    # keys wait in the input, in order, until the program reads them.
    xdotool key F6 Return; xdotool type 30; xdotool key Return F7
    xdotool type L; xdotool key Return; xdotool type G; xdotool key $end_key
    wait_for graph "$out/$term-$size-graph.png"
    xdotool key Return
    wait_for form "$out/$term-$size-main.png"
    end_program
    echo "$term $size: window $geo, screenshots in $out"
    echo "hatching $(python3 "$here/screen-contrast.py" "$out/$term-$size-graph.png" hatch)" ;;
  colours)
    start_terminal "$work/run.sh"; find_window
    wait_for form "$out/$term-$size-main.png"
    xdotool key $help_key
    wait_for help "$out/$term-$size-help.png"
    # Esc back to the form, which must have read it before the end key comes.
    xdotool key Escape
    wait_for form "$work/form.png"
    end_program
    echo "contrast white-on-blue $(python3 "$here/screen-contrast.py" "$out/$term-$size-main.png" white)" \
         "yellow-on-blue $(python3 "$here/screen-contrast.py" "$out/$term-$size-help.png" yellow)" ;;
  keys)
    export LOG_KEYS=1
    # What xterm's 8-bit Alt makes of Alt-0 … Alt-9, Alt-T and Alt-R.
    eight_bit='°|±|²|³|´|µ|¶|·|¸|¹|ô|ò'
    for key in ${KEYS:-alt+1 alt+0 alt+t alt+r F1 F10}; do
      rm -f "$work/in.log" "$work/out.log"
      start_terminal "$work/run.sh"; find_window
      wait_for form "$work/start.png"
      for _ in $(seq 50); do [ -s "$work/out.log" ] && break; sleep 0.1; done
      xdotool key F6; sleep 0.5; xdotool key Return; sleep 1
      [ "$key" = alt+r ] && { xdotool type 9999; sleep 0.5; }
      sent=$(stat -c %s "$work/in.log" 2>/dev/null || echo 0)
      before=$(stat -c %s "$work/out.log")
      shot "key-$key-before"; cp "$out/$term-$size-key-$key-before.png" "$work/before.png"
      xdotool key "$key"; sleep 1
      shot "key-$key"
      changed=$(python3 "$here/field-change.py" "$work/before.png" "$out/$term-$size-key-$key.png")
      [ -n "${KEEP_BEFORE:-}" ] || rm -f "$out/$term-$size-key-$key-before.png"
      bytes=$(tail -c +$((sent + 1)) "$work/in.log" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //;s/ $//')
      shown=$(tail -c +$((before + 1)) "$work/out.log")
      if [ -z "$bytes" ]; then acts="nothing: kept by the terminal"
      elif grep -q "HILFE ZUR" <<<"$shown"; then acts=help
      elif grep -q "Dateiname OHNE" <<<"$shown"; then acts="save dialog"
      elif grep -aqE "$eight_bit" <<<"$shown"; then acts="types $(grep -aoE "$eight_bit" <<<"$shown" | head -1)"
      elif [ "${#bytes}" = 2 ] && [ "$bytes" \> 20 ] && [ "$bytes" \< 7f ]; then
        acts="types $(printf "\\x$bytes")"
      elif [ "${changed:-0}" -gt 5 ]; then
        case $key in alt+t) acts="blanks the field" ;; alt+r) acts="restores the field" ;; *) acts="field changed" ;; esac
      else acts=nothing; fi
      echo "key $key bytes ${bytes:-none} acts $acts"
      # A terminal's own menu or help window is closed before the program ends.
      [ -n "$bytes" ] || xdotool key Escape
      end_program || true
    done ;;
  *) echo "unknown WHAT $what"; exit 2 ;;
esac
