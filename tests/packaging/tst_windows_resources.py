"""Compiles the program file's resource script with MinGW's windres and reads
the compiled resources back as Windows would: the version resource and the
program icon."""

import os
import shutil
import subprocess
import tempfile
import unittest

from score_query import windows_resources
from score_query.test_driver import Skipped, parse_options, run_main, run_unittest


class CompiledResources(windows_resources.ResourceChecks, unittest.TestCase):
    windres = None
    preprocessor = None
    script = None

    @classmethod
    def setUpClass(cls):
        cls._output = tempfile.TemporaryDirectory(prefix="score-query-res-")
        res = os.path.join(cls._output.name, "program.res")
        subprocess.run([cls.windres, f"--preprocessor={cls.preprocessor}", "--preprocessor-arg=-DRC_INVOKED",
                        "-I", os.path.dirname(cls.script), "-i", cls.script, "-O", "res", "-o", res],
                       check=True, timeout=60)
        cls.entries = windows_resources.read_res(res)

    @classmethod
    def tearDownClass(cls):
        cls._output.cleanup()

    def test_holds_the_icon_and_the_version_only(self):
        kinds = {windows_resources.RT_ICON, windows_resources.RT_GROUP_ICON, windows_resources.RT_VERSION}
        self.assertEqual([entry[:3] for entry in self.entries if entry[0] not in kinds], [])


def main():
    arguments, unittest_argv = parse_options(required=("--script",))
    windres = shutil.which("x86_64-w64-mingw32-windres")
    preprocessor = shutil.which("x86_64-w64-mingw32-cpp") or shutil.which("cpp")
    if windres is None or preprocessor is None:
        raise Skipped("windres of binutils-mingw-w64-x86-64, or a C preprocessor, is not installed")
    CompiledResources.windres = windres
    CompiledResources.preprocessor = preprocessor
    CompiledResources.script = arguments.script
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
