"""Fails when a test of a build folder carries no label, or more than one, or one of no known kind.

Usage: check-test-labels.py BUILD_DIR   (after the build: GoogleTest cases are listed once built)
The labels are described in tests/CMakeLists.txt.
"""
import json
import subprocess
import sys

KINDS = {"unit", "gl", "e2e", "package", "fuzz"}

listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=sys.argv[1], check=True,
                         capture_output=True, text=True).stdout
wrong = []
for test in json.loads(listing)["tests"]:
    labels = []
    for prop in test.get("properties", []):
        if prop["name"] == "LABELS":
            labels = prop["value"]
    if len(labels) != 1 or labels[0] not in KINDS:
        wrong.append(f"  {test['name']}: {', '.join(labels) or 'no label'}")
if wrong:
    print(f"Tests need exactly one label of {', '.join(sorted(KINDS))} (tests/CMakeLists.txt):")
    print("\n".join(wrong))
    sys.exit(1)
