"""The screen as a user sees it: the root window's pixels. Under a compositing
manager they are what it painted, whatever the X stacking order says."""

import subprocess

from score_query.x_session import TOOL_TIMEOUT
from score_query.x_windows import screen_rect


class Screenshot:
    """One picture of the whole screen of session, taken with ImageMagick."""

    def __init__(self, session):
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=session.env,
                                capture_output=True, timeout=TOOL_TIMEOUT, check=True)
        self._rgb = result.stdout
        self.width = screen_rect(session).width
        self.height = len(self._rgb) // (3 * self.width)

    def pixel(self, x, y):
        """(red, green, blue) at (x, y); None off the screen."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        offset = 3 * (y * self.width + x)
        return tuple(self._rgb[offset:offset + 3])

    def area(self, rect):
        """The pixels of rect's part on the screen, row by row, as bytes."""
        left, right = max(rect.left, 0), min(rect.right, self.width)
        rows = range(max(rect.top, 0), min(rect.top + rect.height, self.height))
        return b"".join(self._rgb[3 * (y * self.width + left):3 * (y * self.width + right)] for y in rows
                        ) if left < right else b""

    def colours(self, rect):
        """The set of colours in rect."""
        pixels = self.area(rect)
        return {tuple(pixels[i:i + 3]) for i in range(0, len(pixels), 3)}

