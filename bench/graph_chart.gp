# The chart of a ZELVORA graph for comparison: two straight lines over 512 samples, the area
# between them filled with patterns on either side of their crossing, axes, ticks and labels, as a
# 640 x 480 PNG. Drawn n times (gnuplot -e "n=200" bench/graph_chart.gp); prints the
# milliseconds per plot, the start of gnuplot not counted.
if (!exists("n")) n = 100
if (!exists("out")) out = "/dev/null"
set terminal png size 640,480
set samples 512
set xrange [0:40]
set yrange [0:*]
set title "Erlös und Kosten"
set xlabel "Ladenpreis"
set ylabel "DM"
set xtics 5
set ytics
set grid
set key left top
revenue(x) = 800 * x
costs(x) = 12000 + 300 * x
t0 = time(0.0)
do for [i = 1:n] {
  set output out
  plot '+' using 1:(revenue($1)):(costs($1)) with filledcurves above fs pattern 4 title "Gewinn", \
       '+' using 1:(revenue($1)):(costs($1)) with filledcurves below fs pattern 5 title "Verlust", \
       revenue(x) with lines lw 2 title "Erlös", \
       costs(x) with lines lw 2 title "Kosten"
}
set output
print sprintf("%.4f", (time(0.0) - t0) * 1000 / n)
