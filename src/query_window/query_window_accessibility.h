#pragma once

class QWidget;

// The query window's controls as assistive technology sees them, where Qt's
// own interfaces fall short of what a screen reader needs.
namespace query_window_accessibility {

// Before the window's controls are made; installing again does nothing.
void install();
// The instructions toggle has shown or hidden the panel: its expanded state
// has changed, and a screen reader is told so in words.
void tellInstructionsToggled(QWidget &toggle, bool shown);

} // namespace query_window_accessibility
