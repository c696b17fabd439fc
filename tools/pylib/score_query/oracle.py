"""The tests' oracle, tests/oracle/program.json: the program's texts and the
places of its controls as the C++ and the Python tests both expect them. A
text or a place changed in the program is changed there too."""

import json
import os

PATH = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "tests", "oracle", "program.json"))

with open(PATH, encoding="utf-8") as oracle_file:
    ORACLE = json.load(oracle_file)

# The query window's controls by object name, in the order the window makes them.
CONTROLS = {control["name"]: control for control in ORACLE["query_window"]["controls"]}
