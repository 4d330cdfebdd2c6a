#!/usr/bin/env python3
"""The slips make mutants puts into a line, and the lines of a change it finds them in."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools/mutants"))
from changed_lines import parse_diff  # noqa: E402
from mutants import equivalence, load_equivalents  # noqa: E402
from mutations import comment_states, line_mutants  # noqa: E402


def mutated_lines(line, starts_in_comment=False):
    return {m.mutated.strip() for m in line_mutants("x.cpp", [line], 1, starts_in_comment)}


class SlipsTest(unittest.TestCase):
    def test_each_kind_of_slip(self):
        cases = [
            # line, mutants it must have, mutants it must not have
            ("if (a < b) {", {"if (a <= b) {", "if (true) {", "if (false) {"}, set()),
            ("while (left >= 0) {", {"while (left > 0) {", "while (false) {",
                                     "while (left >= 1) {"}, {"while (true) {"}),
            ("return x == y;", {"return x != y;"}, set()),
            ("if (x === y) go();", {"if (x !== y) go();"}, set()),
            ("total = a + b * c;", {"total = a - b * c;", "total = a + b / c;", ";"}, set()),
            ("++count;", {"--count;", ";"}, set()),
            ("return ready && !done;", {"return ready || !done;", "return ready && done;"},
             set()),
            ("const bool shown = true;", {"const bool shown = false;"}, {";"}),
            ("PortOut(0x3C8, 15);", {"PortOut(0x3C9, 15);", "PortOut(0x3C7, 15);",
                                     "PortOut(0x3C8, 16);", "PortOut(0x3C8, 14);", ";"}, set()),
            ("await page.click(target);", {";"}, set()),
            ("int width = Width();", set(), {";"}),
            ("if (Window* window = Find()) window->Wake();", set(),
             {"if (true) window->Wake();", "if (false) window->Wake();"}),
            ("return Width();", set(), {";"}),
        ]
        for line, wanted, unwanted in cases:
            with self.subTest(line=line):
                mutants = mutated_lines(line)
                self.assertLessEqual(wanted, mutants)
                self.assertFalse(unwanted & mutants)

    def test_what_is_not_an_operator_is_left_alone(self):
        for line in ["std::vector<int> rows;", "std::cout << value << '\\n';",
                     "#include <vector>", "// if (a < b) x = 1 + 2;", "x.f(\"a < b + 1\");",
                     "template <typename T> T Max(T a) const&;", "const f = (a) => a;"]:
            with self.subTest(line=line):
                slips = {m.operator for m in line_mutants("x.cpp", [line], 1)}
                self.assertFalse(slips - {"statement"}, line)

    def test_a_block_comment_hides_the_lines_it_runs_over(self):
        lines = ["/* one", "if (a < b) {", "*/ if (c < d) {"]
        states = comment_states(lines)
        self.assertEqual([False, True, True], states)
        self.assertEqual(set(), mutated_lines(lines[1], states[1]))
        self.assertIn("*/ if (c <= d) {", {m.mutated.strip()
                                        for m in line_mutants("x", lines, 3, states[2])})


class ChangedLinesTest(unittest.TestCase):
    def test_added_and_altered_lines_on_the_new_side(self):
        diff = "\n".join([
            "diff --git a/app/a.cpp b/app/a.cpp", "--- a/app/a.cpp", "+++ b/app/a.cpp",
            "@@ -3 +3 @@", "-old", "+new",
            "@@ -10,0 +11,2 @@", "+one", "+two",
            "@@ -20,3 +22,0 @@", "-gone", "-gone", "-gone",
            "diff --git a/b.h b/b.h", "--- /dev/null", "+++ b/b.h", "@@ -0,0 +1 @@", "+x",
            "diff --git a/c.h b/c.h", "--- a/c.h", "+++ /dev/null", "@@ -1 +0,0 @@", "-x",
        ])
        self.assertEqual({"app/a.cpp": [3, 11, 12], "b.h": [1]}, parse_diff(diff))


class EquivalentsTest(unittest.TestCase):
    def test_every_entry_says_why_and_differs_from_its_line(self):
        entries = load_equivalents()
        self.assertTrue(entries)
        for (path, line, mutant), explained in entries.items():
            with self.subTest(path=path, line=line):
                self.assertNotEqual(line, mutant)
                self.assertTrue(all(why for _, why in explained))

    def test_a_line_written_twice_is_told_apart_by_the_next(self):
        lines = ["if (a > 1) {", "  Recurse();", "}", "if (a > 1) {", "  Stop();", "}"]
        entries = {("x.cpp", "if (a > 1) {", "if (a >= 1) {"): [("Stop();", "why")]}
        explained = [equivalence(m, entries) for number in (1, 4)
                     for m in line_mutants("x.cpp", lines, number)
                     if m.mutated.strip() == "if (a >= 1) {"]
        self.assertEqual([None, "why"], explained)


if __name__ == "__main__":
    unittest.main()
