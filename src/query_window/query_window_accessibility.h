#pragma once

class QWidget;

// The query window's controls as assistive technology sees them, where Qt's
// own interfaces fall short of what a screen reader needs.
namespace query_window_accessibility {

// Before the window's controls are made; installing again does nothing.
void install();
// The instructions toggle's expanded state has changed. Qt 6.4's AT-SPI bridge
// passes no such change on; a screen reader there reads the state when the
// toggle gets the focus.
void tellInstructionsToggled(QWidget &toggle);

} // namespace query_window_accessibility
