"""What installing the program puts under the install prefix (cmake
--install, or /usr from the Debian package), each file with its mode."""

import os

PROGRAM = "yanyuan-score-query"
VERSION = "1.0.0.0"
INSTALLED_FILES = {
    f"bin/{PROGRAM}": "-rwxr-xr-x",
    f"share/applications/{PROGRAM}.desktop": "-rw-r--r--",
    f"share/icons/hicolor/48x48/apps/{PROGRAM}.png": "-rw-r--r--",
    f"share/doc/{PROGRAM}/copyright": "-rw-r--r--",
    f"share/doc/{PROGRAM}/changelog.gz": "-rw-r--r--",
    f"share/man/man1/{PROGRAM}.1.gz": "-rw-r--r--",
}


def files_under(top):
    """The paths of the files under top, relative to it."""
    return {os.path.relpath(os.path.join(folder, name), top) for folder, _, names in os.walk(top) for name in names}
