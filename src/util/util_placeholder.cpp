// The in-house routine library is built here.
