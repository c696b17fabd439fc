"""What happens to the root window's children (the window managers' frames),
recorded by xev from before the program starts."""

import re
from dataclasses import dataclass

from score_query.x_session import STARTUP_TIMEOUT, poll

READY_PROPERTY = "_ROOT_EVENTS_RECORDING"
SUBJECT = {
    "CreateNotify": re.compile(r"parent 0x[0-9a-f]+, window (0x[0-9a-f]+)"),
    "ConfigureNotify": re.compile(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+)"),
    "MapNotify": re.compile(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+)"),
}
POSITION = re.compile(r"\((-?\d+),(-?\d+)\)")
SIZE = re.compile(r"width (\d+), height (\d+)")


@dataclass(frozen=True)
class RootEvent:
    kind: str
    window: int
    position: tuple[int, int] | None
    size: tuple[int, int] | None = None

    def __str__(self):
        return (f"{self.kind} of {self.window:#x}" + (f" at {self.position}" if self.position else "")
                + (f", {self.size[0]}x{self.size[1]}" if self.size else ""))


def parse(text):
    """xev's blocks, one an event, as RootEvents; other kinds are left out."""
    events = []
    for block in text.split("\n\n"):
        block = block.strip()
        kind = block.split(" ", 1)[0]
        pattern = SUBJECT.get(kind)
        match = pattern and pattern.search(block)
        if match:
            position, size = POSITION.search(block), SIZE.search(block)
            events.append(RootEvent(kind, int(match.group(1), 16),
                                    (int(position.group(1)), int(position.group(2))) if position else None,
                                    (int(size.group(1)), int(size.group(2))) if size else None))
    return events


class RootEventRecorder:
    """Starts recording in the session at once and returns when xev listens.
    Stop its process before another recorder takes the same log."""

    def __init__(self, session, log_name="root-events"):
        self.session = session
        self.log_name = log_name
        self.process = session.start(["xev", "-root", "-event", "substructure", "-event", "property"], log_name)

        def listening():
            # A property change of the test's own shows once xev has selected its events.
            session.run("xprop", "-root", "-f", READY_PROPERTY, "8s", "-set", READY_PROPERTY, "1", check=True)
            return READY_PROPERTY in session.log_text(log_name)

        if not poll(listening, STARTUP_TIMEOUT):
            raise RuntimeError("xev did not start recording the root window's events")

    def events_of(self, window):
        return [event for event in parse(self.session.log_text(self.log_name)) if event.window == window]

    def moves_after_map(self, window):
        """Where window was first shown, and the positions it was moved to
        after that; None for the former when it was not mapped. It is first
        shown where it is both mapped and at its final size: mutter maps a
        frame at the client's size and KWin at 1x1, each before giving it its
        place and size, and paints it only then."""
        events = self.events_of(window)
        final_size = next((event.size for event in reversed(events) if event.size), None)
        shown_at, moves = None, []
        mapped = False
        position = size = None
        for event in events:
            if event.kind == "MapNotify":
                mapped = True
            else:
                position, size = event.position, event.size
            if not mapped or size != final_size:
                continue
            if shown_at is None:
                shown_at = position
            elif position != (moves[-1] if moves else shown_at):
                moves.append(position)
        return shown_at, moves
