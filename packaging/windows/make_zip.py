"""make_zip.py FOLDER OUTPUT MTIME: zips FOLDER, under its own name, as
OUTPUT, the same bytes on every build: entries sorted, every time MTIME (a
Unix time, as SOURCE_DATE_EPOCH), no owner, modes from the files."""

import os
import sys
import time
import zipfile

ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)
UNIX = 3


MSDOS_DIRECTORY = 0x10


def entry(name, date_time, mode):
    info = zipfile.ZipInfo(name, date_time)
    info.create_system = UNIX
    info.external_attr = mode << 16 | (MSDOS_DIRECTORY if name.endswith("/") else 0)
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    folder, output, mtime = sys.argv[1:]
    date_time = max(ZIP_EPOCH, time.gmtime(int(mtime))[:6])
    parent = os.path.dirname(os.path.abspath(folder))
    paths = []
    for root, directories, files in os.walk(folder):
        paths += [os.path.join(root, name) for name in directories + files]
    with zipfile.ZipFile(output, "w", compresslevel=9) as archive:
        archive.writestr(entry(os.path.basename(os.path.abspath(folder)) + "/", date_time, 0o40755), b"")
        for path in sorted(paths, key=lambda path: os.path.relpath(path, parent).split(os.sep)):
            name = os.path.relpath(path, parent).replace(os.sep, "/")
            mode = os.stat(path).st_mode
            if os.path.isdir(path):
                archive.writestr(entry(name + "/", date_time, mode), b"")
            else:
                with open(path, "rb") as file:
                    archive.writestr(entry(name, date_time, mode), file.read())


if __name__ == "__main__":
    main()
