"""Where the query window's controls are, from the tests' oracle: the program
lays them out in twips, 15 to a pixel at 96 dpi.

    python3 -m score_query.layout CONTROL...
prints each control's client rectangle in pixels as LEFT TOP WIDTH HEIGHT."""

import sys
from dataclasses import dataclass

from score_query import oracle

TWIPS_PER_PIXEL = oracle.ORACLE["twips_per_pixel"]


def to_pixels(twips):
    # Rounded half away from zero, as Qt's qRound does for these positive values.
    return int(twips / TWIPS_PER_PIXEL + 0.5)


@dataclass(frozen=True)
class TwipsRect:
    left: int
    top: int
    width: int
    height: int

    def pixels(self):
        """(left, top, width, height) in client pixels."""
        return tuple(map(to_pixels, (self.left, self.top, self.width, self.height)))

    def centre(self):
        left, top, width, height = self.pixels()
        return left + width // 2, top + height // 2


CLIENT_SIZE = tuple(map(to_pixels, oracle.ORACLE["query_window"]["client_twips"]))
# By object name; the boxes are the control array Text1.
CONTROLS = {name: TwipsRect(*control["twips"]) for name, control in oracle.CONTROLS.items()}
ID_BOX, TICKET_BOX, NAME_BOX, SCORE_BOX = (CONTROLS[f"Text1({index})"].centre() for index in range(4))
CONFIRM_BUTTON, EXIT_BUTTON = CONTROLS["Command3"].centre(), CONTROLS["Command2"].centre()
# The button "软件使用说明" at the right edge, which shows and hides the panel.
TOGGLE_BUTTON_POINT = CONTROLS["Command4"].centre()
# A spot of the client area with no control on it.
BLANK_POINT = (40, 300)


def main(names):
    for name in names:
        print(*CONTROLS[name].pixels())


if __name__ == "__main__":
    main(sys.argv[1:])
