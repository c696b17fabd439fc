"""What the Python tests, scripts and benchmarks know of the program, each
fact once: its texts, its layout, the built-in roster's records, and the
sessions and tools they drive it with (an X server with a window manager, the
AT-SPI bus, xprop and xwininfo)."""
