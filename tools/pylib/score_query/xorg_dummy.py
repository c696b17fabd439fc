"""Xorg with its dummy video driver in place of Xvfb, for an X server with
real RandR outputs: monitors side by side, one of them primary, and a screen
that xrandr resizes as a user's display settings would. Xvfb's monitors
(--setmonitor, +xinerama) do not behave as real outputs do."""

import os
import re
import shutil
from dataclasses import dataclass

XORG = "/usr/lib/xorg/Xorg"
DRIVER = "/usr/lib/xorg/modules/drivers/dummy_drv.so"
# Every output the driver makes starts disconnected but for the first.
HEADS = 2
# Room for any layout the tests set; only the outputs' union shows.
VIRTUAL_SIZE = (3840, 2160)
CONFIG = f"""\
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
  Option "NumHeads" "{HEADS}"
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual {VIRTUAL_SIZE[0]} {VIRTUAL_SIZE[1]}
  EndSubSection
EndSection
"""


@dataclass(frozen=True)
class Output:
    """A monitor: its size and place on the screen, in pixels."""
    width: int
    height: int
    left: int = 0
    top: int = 0
    primary: bool = False


def missing():
    """What of the dummy server is not installed, as a sentence, or None."""
    if not os.access(XORG, os.X_OK) or not os.path.exists(DRIVER):
        return "Xorg's dummy driver (xserver-xorg-video-dummy) is not installed"
    if shutil.which("xrandr") is None:
        return "xrandr (x11-xserver-utils) is not installed"
    return None


def server_command(display_fd, workdir):
    """The command line of a dummy Xorg that reports its display on display_fd."""
    config = os.path.join(workdir, "xorg.conf")
    with open(config, "w", encoding="utf-8") as file:
        file.write(CONFIG)
    return [XORG, "-config", config, "-logfile", os.path.join(workdir, "Xorg.log"), "-displayfd", str(display_fd),
            "-nolisten", "tcp", "-noreset", "-novtswitch", "-sharevts"]


def mode_name(width, height):
    return f"{width}x{height}"


def add_mode(session, output_name, width, height):
    """Gives output a mode of width x height at 60 Hz unless it has one."""
    name = mode_name(width, height)
    if not re.search(rf"^\s+{name}\s", session.run("xrandr"), re.MULTILINE):
        # The dummy driver takes any timing: blanking that makes 60 Hz.
        total_width, total_height = width + 160, height + 30
        clock = total_width * total_height * 60 / 1e6
        session.run("xrandr", "--newmode", name, f"{clock:.2f}", str(width), str(width + 48), str(width + 80),
                    str(total_width), str(height), str(height + 3), str(height + 8), str(total_height),
                    "-hsync", "+vsync", check=True)
    session.run("xrandr", "--addmode", output_name, name)


def set_outputs(session, outputs):
    """Lights the driver's outputs as outputs, in order, and turns off the rest;
    the screen becomes their union."""
    names = [f"DUMMY{index}" for index in range(HEADS)]
    arguments = []
    for name, output in zip(names, outputs):
        add_mode(session, name, output.width, output.height)
        arguments += ["--output", name, "--mode", mode_name(output.width, output.height),
                      "--pos", f"{output.left}x{output.top}", *(["--primary"] if output.primary else [])]
    for name in names[len(outputs):]:
        arguments += ["--output", name, "--off"]
    width = max(output.left + output.width for output in outputs)
    height = max(output.top + output.height for output in outputs)
    session.run("xrandr", "--fb", f"{width}x{height}", *arguments, check=True)
