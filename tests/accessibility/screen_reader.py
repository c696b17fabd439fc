"""Orca, Debian's screen reader, in a session with the AT-SPI bus: its speech
goes through speech-dispatcher and espeak-ng into ALSA's null device, all in
a temporary HOME, and what it says is read from its debug log as it is
written. Orca and what it starts run in a PID namespace of their own."""

import codecs
import contextlib
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import tty

from score_query.x_session import stop_process

TOOLS = ("orca", "speech-dispatcher", "xdotool", "bwrap")
# Orca looks for the user's other Orcas by name (pgrep -u UID -x orca) and
# kills them with --replace, or refuses to start beside them; an unreaped one
# holds it up for ever. In a PID namespace of its own it sees none of them,
# and bwrap, the namespace's first process, reaps the speech server's
# orphans. When the test lets go of bwrap, all of them go with it.
ISOLATED = ("bwrap", "--unshare-user", "--unshare-pid", "--dev-bind", "/", "/", "--proc", "/proc",
            "--die-with-parent", "--")
# Orca logs each utterance as: SPEECH OUTPUT: 'text'{voice}, or with the
# voice in a list ('text'[{voice}]) for what flat review reads.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\[?\{[^}]*\}", re.S)
STOP_TIMEOUT = 5


# Orca's words and its voice follow the locale: as on a Debian install
# without a Chinese locale, and as one set up for a Chinese candidate.
ENGLISH = {"LANG": "C.UTF-8"}
CHINESE_LOCALE = "zh_CN.UTF-8"
# What Orca says once it is ready.
READY = {"C.UTF-8": "Screen reader on.", CHINESE_LOCALE: "屏幕阅读器启用。"}


@contextlib.contextmanager
def chinese():
    """The settings for Orca under zh_CN.UTF-8, or the reason there are none.
    The locale is compiled into a temporary folder (LOCPATH), so that the
    machine's own locales stay as they are."""
    with tempfile.TemporaryDirectory(prefix="locale-") as folder:
        try:
            subprocess.run(["localedef", "-i", "zh_CN", "-f", "UTF-8", os.path.join(folder, CHINESE_LOCALE)],
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, check=True)
        except (OSError, subprocess.CalledProcessError) as error:
            yield f"cannot compile {CHINESE_LOCALE} (package locales): {getattr(error, 'stderr', '') or error}"
            return
        yield {"LANG": CHINESE_LOCALE, "LOCPATH": folder}


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def isolation_problem():
    """Why Orca cannot be run apart from the user's other processes, or None."""
    try:
        probe = subprocess.run([*ISOLATED, "true"], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                               timeout=STOP_TIMEOUT, check=False)
    except (OSError, subprocess.TimeoutExpired) as error:
        return f"bwrap cannot start: {error}"
    if probe.returncode != 0:
        return f"no PID namespace of its own for Orca: {probe.stderr.strip()}"
    return None


class ScreenReader:
    """Use it as a context manager in the session's environment env; language
    holds the locale settings Orca runs under."""

    def __init__(self, env, start_timeout, language):
        # The caller's own locale settings would outweigh LANG.
        inherited = {name: value for name, value in env.items() if name != "LANGUAGE" and not name.startswith("LC_")}
        self._env = {**inherited, **language}
        self._ready = READY[language["LANG"]]
        self._start_timeout = start_timeout
        self._utterances = []
        self._changed = threading.Condition()
        self._home = None
        self._process = None
        self._reader = None
        self._master = self._slave = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        self._home = tempfile.TemporaryDirectory(prefix="screen-reader-")
        home = self._home.name
        with open(os.path.join(home, ".asoundrc"), "w", encoding="utf-8") as asoundrc:
            asoundrc.write("pcm.!default { type null }\n")
        # Straight to ALSA: its default list tries PulseAudio first, and
        # without a sound server the first utterance never ends.
        speechd = os.path.join(home, ".config", "speech-dispatcher")
        os.makedirs(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write('AudioOutputMethod "alsa"\nDefaultModule espeak-ng\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
        env = {**self._env, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
               "XDG_DATA_HOME": os.path.join(home, ".local", "share"), "XDG_CACHE_HOME": os.path.join(home, ".cache"),
               "XDG_RUNTIME_DIR": self._runtime_dir(home)}
        # Orca writes its log through a buffered file; on a terminal Python
        # buffers it by lines, so each utterance arrives as it is spoken.
        self._master, self._slave = os.openpty()
        tty.setraw(self._slave)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        with open(os.path.join(home, "orca.out"), "wb") as output:
            self._process = subprocess.Popen([*ISOLATED, "orca", "--debug-file", os.ttyname(self._slave)], env=env,
                                             stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
        if not self.wait_for(lambda said: self._ready in said, self._start_timeout, since=0):
            raise RuntimeError(f"Orca did not start:\n{self.output()}")

    @staticmethod
    def _runtime_dir(home):
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        return runtime

    def __exit__(self, *exc):
        stop_process(self._process)
        for fd in (self._slave, self._master):
            if fd is not None:
                os.close(fd)
        self._slave = self._master = None
        if self._reader is not None:
            self._reader.join(STOP_TIMEOUT)
        if self._home is not None:
            self._home.cleanup()
            self._home = None
        return False

    def _read(self):
        decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        log = ""
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                return
            if not chunk:
                return
            log += decoder.decode(chunk)
            said = []
            # An utterance may hold line breaks; it ends with its voice.
            for match in SPEECH.finditer(log):
                said.append(match.group(1))
                last = match.end()
            if said:
                log = log[last:]
                with self._changed:
                    self._utterances.extend(said)
                    self._changed.notify_all()
            elif len(log) > 65536 and "SPEECH OUTPUT" not in log:
                log = log[-1024:]

    def mark(self):
        """A place in what Orca has said, for spoken_since and wait_for."""
        with self._changed:
            return len(self._utterances)

    def spoken_since(self, mark):
        with self._changed:
            return list(self._utterances[mark:])

    def wait_for(self, condition, timeout, since):
        """Waits until condition holds for the text said since the mark
        (utterances joined by newlines) and returns that text, or None."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                said = "\n".join(self._utterances[since:])
                if condition(said):
                    return said
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    return None
                self._changed.wait(remaining)

    def output(self):
        if self._home is None:
            return ""
        with open(os.path.join(self._home.name, "orca.out"), encoding="utf-8", errors="replace") as output:
            return output.read()
