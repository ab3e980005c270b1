#!/usr/bin/env python3
"""The release tool names the new program file as both programs do: each row
of tests/data/new-program-files.tsv, by the file names of its two paths."""
import importlib.machinery
import importlib.util
import ntpath
import os
import sys

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
loader = importlib.machinery.SourceFileLoader("make_release", os.path.join(root, "tools", "make-release"))
spec = importlib.util.spec_from_loader("make_release", loader)
make_release = importlib.util.module_from_spec(spec)
loader.exec_module(make_release)

failures = []
rows = 0
with open(os.path.join(root, "tests", "data", "new-program-files.tsv"), encoding="utf-8") as table:
    for line in table:
        if line.startswith("#") or not line.strip():
            continue
        program, expected = line.rstrip("\n").split("\t")
        rows += 1
        # The tool is given the program's path on the publisher's machine: only its file name counts.
        got = make_release.new_file_name(ntpath.basename(program))
        if got != ntpath.basename(expected):
            failures.append("%s: %s, expected %s" % (program, got, ntpath.basename(expected)))
for failure in failures:
    print("FAILED " + failure)
print("%d rows, %d failed" % (rows, len(failures)))
sys.exit(1 if failures or rows == 0 else 0)
