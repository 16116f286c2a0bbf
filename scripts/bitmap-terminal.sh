#!/bin/bash
# bitmap-terminal.sh TERMINAL SIZE OUTDIR PROGRAM DATADIR : runs PROGRAM in a real bitmap terminal under
# its own Xvfb, loads the example, draws the F7 graph, screenshots main screen and graph.
# Kept in the repository for the bitmap terminal test (tests/e2e/bitmap_terminals_e2e_test.cpp),
# which sets DISPLAY_NUM to a free display.
# TERMINAL: xterm | mlterm | kitty   SIZE: small (< 640 px wide) | large
# Needs: apt-get install xvfb xterm mlterm kitty xdotool imagemagick
set -eu
term=$1 size=$2 out=$3 prog=$4 data=$5
disp=:${DISPLAY_NUM:-62}
work=$(mktemp -d); cp "$data/TOMPRENA.DAT" "$data/TOMPRENA.HLP" "$work/"
Xvfb $disp -screen 0 1600x1200x24 -nolisten tcp & xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$disp
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cd "$work"
case $term-$size in
  xterm-small)  xterm -ti vt340 -fn 6x13  -geometry 80x43+0+0 -e "$prog" & ;;
  xterm-large)  xterm -ti vt340 -fn 10x20 -geometry 80x43+0+0 -e "$prog" & ;;
  mlterm-small) mlterm --sb=false -w 10 -g 80x43+0+0 -e "$prog" & ;;
  mlterm-large) mlterm --sb=false -w 16 -g 80x43+0+0 -e "$prog" & ;;
  kitty-*) fs=$([ $size = small ] && echo 8 || echo 11)
     LIBGL_ALWAYS_SOFTWARE=1 kitty -o linux_display_server=x11 --config NONE -o font_size=$fs \
       -o initial_window_width=80c -o initial_window_height=43c -o remember_window_size=no "$prog" & ;;
esac
tpid=$!
wid=$(xdotool search --sync --onlyvisible --pid $tpid | head -1)
xdotool mousemove --window "$wid" 20 20          # no window manager: focus follows the pointer
geo=$(xwininfo -id "$wid" | awk '/upper-left X/{x=$4} /upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print w"x"h"+"x"+"y}')
sleep 1.5                                         # start-up, with the terminal probe
xdotool key F6; sleep 0.5; xdotool key Return; sleep 0.5
xdotool type 30; xdotool key Return; sleep 1
import -window root -crop "$geo" +repage "$out/$term-$size-main.png"
xdotool key F7; sleep 0.5; xdotool type L; xdotool key Return; xdotool type G; xdotool key F10; sleep 2
import -window root -crop "$geo" +repage "$out/$term-$size-graph.png"
xdotool key Return; sleep 0.5; xdotool key F10; sleep 0.5; xdotool key Escape
for _ in $(seq 50); do kill -0 $tpid 2>/dev/null || break; sleep 0.1; done
kill -0 $tpid 2>/dev/null && { echo "$term $size: program did not end"; kill $tpid; exit 1; }
echo "$term $size: window $geo, screenshots in $out"
