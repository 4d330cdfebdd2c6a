"""The lines a change adds or alters, file by file, from `git diff`."""

import re
import subprocess

_HUNK = re.compile(r"^@@ -\d+(?:,\d+)? \+(\d+)(?:,(\d+))? @@")


def parse_diff(diff_text):
    """{path: [line numbers on the new side]} of a `git diff -U0` text."""
    changed = {}
    path = None
    for line in diff_text.splitlines():
        if line.startswith("+++ "):
            path = line[len("+++ b/"):] if line.startswith("+++ b/") else None
        elif path and (hunk := _HUNK.match(line)):
            first, count = int(hunk.group(1)), int(hunk.group(2) or "1")
            changed.setdefault(path, []).extend(range(first, first + count))
    return {path: lines for path, lines in changed.items() if lines}


def changed_lines(repo, base, head, pathspecs):
    """The lines that `head` (a commit, or None for the work tree) adds or alters over `base`,
    in the files `pathspecs` name."""
    revisions = [base] if head is None else [base, head]
    diff = subprocess.run(
        ["git", "-C", repo, "diff", "-U0", "--no-color", "--no-ext-diff", "--find-renames",
         "--diff-filter=AMR", *revisions, "--", *pathspecs],
        check=True, capture_output=True, text=True, errors="replace").stdout
    return parse_diff(diff)
