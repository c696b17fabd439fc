#pragma once

class QWidget;

// The controls of a window as assistive technology sees them, where Qt's own
// interfaces fall short of what a screen reader needs.
namespace accessibility {

// The line edits and push buttons placed straight on window get this room's
// interfaces. Call it before they are made: with a screen reader running, Qt
// makes a control's interface as the control is made.
void adopt(QWidget &window);

} // namespace accessibility
