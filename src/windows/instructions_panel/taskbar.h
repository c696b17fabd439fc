#pragma once

class QWidget;

// Asks the window manager to leave the window off taskbars and pagers. On X11
// a frameless tool window is only a utility window, which some taskbars list;
// elsewhere the tool window flag is enough and this does nothing.
void keepOffTaskbar(QWidget &window);
