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


@dataclass(frozen=True)
class RootEvent:
    kind: str
    window: int
    position: tuple[int, int] | None

    def __str__(self):
        return f"{self.kind} of {self.window:#x}" + (f" at {self.position}" if self.position else "")


def parse(text):
    """xev's blocks, one an event, as RootEvents; other kinds are left out."""
    events = []
    for block in text.split("\n\n"):
        block = block.strip()
        kind = block.split(" ", 1)[0]
        pattern = SUBJECT.get(kind)
        match = pattern and pattern.search(block)
        if match:
            position = POSITION.search(block)
            events.append(RootEvent(kind, int(match.group(1), 16),
                                    (int(position.group(1)), int(position.group(2))) if position else None))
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
        """The positions that window was moved to after its first MapNotify,
        and where it was mapped; None for the latter when it was not mapped."""
        mapped_at, moves = None, []
        mapped = False
        for event in self.events_of(window):
            if event.kind == "MapNotify":
                mapped = True
            elif not mapped:
                mapped_at = event.position
            elif event.position != (moves[-1] if moves else mapped_at):
                moves.append(event.position)
        return (mapped_at if mapped else None), moves
