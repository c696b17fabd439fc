"""Checks that no sealed tree packages a cheap seal under a release name.
Configures a fresh sealed tree at a cost below the release floor without
marking it as a test tree: the configure warns, and the Debian packaging runs
a step that refuses with the reason. The test tree it runs in, marked, names
its package as a test package.

  tst_cost_floor.py --source DIR --tree THIS_TREE --cost THIS_COST"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

REASON = "below the release cost 3:128"


def cpack_setting(tree, name):
    with open(os.path.join(tree, "CPackConfig.cmake"), encoding="utf-8") as config:
        match = re.search(rf'^set\({name} "(.*)"\)$', config.read(), re.M)
    return match.group(1) if match else None


def main():
    parser = argparse.ArgumentParser()
    for option in ("--source", "--tree", "--cost"):
        parser.add_argument(option, required=True)
    arguments = parser.parse_args()
    faults = []

    marked_name = cpack_setting(arguments.tree, "CPACK_DEBIAN_FILE_NAME")
    if f"TEST-ONLY-seal-{arguments.cost.replace(':', '-')}" not in (marked_name or ""):
        faults.append(f"the marked test tree names its package {marked_name}")

    with tempfile.TemporaryDirectory(prefix="score-query-floor-") as tree:
        result = subprocess.run(["cmake", "-S", arguments.source, "-B", tree, "-G", "Ninja",
                                 "-DSCORE_QUERY_SEALED=ON", "-DSCORE_QUERY_SEAL_COST=1:8",
                                 "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"],
                                capture_output=True, text=True, timeout=240)
        if result.returncode != 0:
            sys.exit(f"the unmarked tree does not configure:\n{result.stdout}{result.stderr}")
        if REASON not in " ".join(result.stderr.split()):
            faults.append("configuring an unmarked tree at 1:8 gives no warning")
        if cpack_setting(tree, "CPACK_DEBIAN_FILE_NAME") != "DEB-DEFAULT":
            faults.append("an unmarked tree does not use the release name")
        steps = cpack_setting(tree, "CPACK_PRE_BUILD_SCRIPTS")
        if not steps:
            faults.append("the unmarked tree at 1:8 packages without a check")
        else:
            # In CPack's order: the first step that fails stops the package.
            for step in steps.split(";"):
                refused = subprocess.run(["cmake", "-P", step], capture_output=True, text=True, timeout=60)
                if refused.returncode != 0:
                    break
            if refused.returncode == 0 or REASON not in " ".join(refused.stderr.split()):
                faults.append(f"the packaging check does not refuse with the reason: {refused.stderr}")
    if faults:
        sys.exit("\n".join(faults))
    print("a cheap seal packages only in a marked test tree, under a test name")


if __name__ == "__main__":
    main()
