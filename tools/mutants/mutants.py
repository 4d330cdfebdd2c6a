#!/usr/bin/env python3
"""make mutants: slips put into the lines a change adds or alters, each one built and tested.

Every mutant is written into a copy of the tree (build/mutants/HEAD, its own build beside its
sources), built incrementally, and tested: first by the tests whose programs the build had to
remake (they are the ones that can see the slip), then, if those pass, by the whole suite. A
mutant that no test kills is a survivor, listed with its line, unless equivalents.txt explains
why no test or player can tell it from the real code.

The mutants are our own (mutations.py), for both languages: no C++ mutation tool (Mull,
dextool) is packaged by Debian or npm, and Stryker, npm's, compiles all its mutants into one copy
of a script and picks one by an environment variable of the test process, which the page's
scripts, run in a browser page, its worker and its service worker, never see.

Usage: mutants.py [--base REV] [--head REV] [--jobs N] [--only PATH_PREFIX]...
"""

import argparse
import dataclasses
import fcntl
import json
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tarfile
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from changed_lines import changed_lines  # noqa: E402
from mutations import comment_states, line_mutants  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]
EQUIVALENTS = pathlib.Path(__file__).resolve().parent / "equivalents.txt"

# Where the game's own code lives: tests, benchmarks and fuzzers are what the mutants are tested
# by, not what they are put into.
CXX_ROOTS = ("app/", "solver/", "image/", "mouse/", "platform/", "pc/", "hosts/", "tools/")
CXX_SUFFIXES = (".cpp", ".h")
PAGE_DIR = "hosts/web/page/"
PAGE_SUFFIXES = (".js", ".js.in")


def is_cxx(path):
    return path.startswith(CXX_ROOTS) and path.endswith(CXX_SUFFIXES)


def is_page_script(path):
    return path.startswith(PAGE_DIR) and path.endswith(PAGE_SUFFIXES)


def end_session(leader):
    """Ends every process left of the session `leader` started."""
    try:
        os.killpg(leader, signal.SIGTERM)
    except ProcessLookupError:
        pass


def run_own_session(command, **options):
    """subprocess.run for a command that starts programs of its own (tests with their X servers
    and browsers): in a session of its own, all of which is ended if the campaign is stopped."""
    with subprocess.Popen(command, start_new_session=True, **options) as process:
        try:
            output, _ = process.communicate()
        except BaseException:
            end_session(process.pid)
            raise
    return subprocess.CompletedProcess(command, process.returncode, output)


def git(*arguments):
    return subprocess.run(["git", "-C", str(REPO), *arguments], check=True,
                          capture_output=True, text=True).stdout.strip()


def default_base(head):
    # The change is what `head` holds beyond main: everything since the newest commit of main
    # that it already has (merged or branched from).
    return git("merge-base", "main", head or "HEAD")


# --- the copy of the tree ------------------------------------------------------------------


def export_tree(head, destination):
    """The files of commit `head`, or of the work tree (tracked and new) when it is None."""
    if head is None:
        names = git("ls-files", "-z", "--cached", "--others", "--exclude-standard").split("\0")
        for name in filter(None, names):
            source = REPO / name
            if source.is_file():
                target = destination / name
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(source, target)
        return
    archive = subprocess.run(["git", "-C", str(REPO), "archive", "--format=tar", head],
                             check=True, capture_output=True).stdout
    with tempfile.TemporaryFile() as tar_file:
        tar_file.write(archive)
        tar_file.seek(0)
        with tarfile.open(fileobj=tar_file) as tar:
            tar.extractall(destination, filter="data")


def sync_tree(head, tree):
    """Makes `tree` hold exactly the files of `head`, rewriting only those that differ, so that
    the build kept inside it stays incremental."""
    with tempfile.TemporaryDirectory() as fresh_dir:
        fresh = pathlib.Path(fresh_dir)
        export_tree(head, fresh)
        wanted = {p.relative_to(fresh) for p in fresh.rglob("*") if p.is_file()}
        for name in wanted:
            source, target = fresh / name, tree / name
            if not target.is_file() or target.read_bytes() != source.read_bytes():
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(source, target)
        for target in tree.rglob("*"):
            relative = target.relative_to(tree)
            if relative.parts[0] == "build" or "node_modules" in relative.parts:
                continue
            if target.is_file() and relative not in wanted:
                target.unlink()
    page_packages = tree / "tests/web/node_modules"
    if not page_packages.exists() and (REPO / "tests/web/node_modules").exists():
        page_packages.symlink_to(REPO / "tests/web/node_modules")


# --- building and testing ------------------------------------------------------------------


@dataclasses.dataclass
class Suite:
    """The release build's CTest suite in the copy, and which programs each test runs."""
    build: pathlib.Path
    jobs: int
    tests: list = dataclasses.field(default_factory=list)  # (number, name, [paths it uses])
    seconds: dict = dataclasses.field(default_factory=dict)  # number: its last time

    def load(self):
        listing = subprocess.run(["ctest", "--test-dir", str(self.build), "--show-only=json-v1"],
                                 check=True, capture_output=True, text=True).stdout
        self.tests = []
        for number, test in enumerate(json.loads(listing)["tests"], start=1):
            used = [pathlib.Path(a) for a in test.get("command", [])
                    if a.startswith(str(self.build)) and os.path.exists(a)]
            self.tests.append((number, test["name"], used))

    def stamps(self):
        """The modification time of every program and directory the tests use."""
        stamps = {}
        for _, _, used in self.tests:
            for path in used:
                if path not in stamps:
                    stamps[path] = newest_mtime(path)
        return stamps

    def covering(self, before, after):
        """The tests that use something the last build remade."""
        remade = {path for path, stamp in after.items() if before.get(path) != stamp}
        return [number for number, _, used in self.tests if remade.intersection(used)]

    def run(self, numbers=None, excluded=(), stop_at_first=True):
        """The numbers of the tests that failed, of `numbers` (all when None)."""
        chosen = [n for n in (numbers or [t[0] for t in self.tests]) if n not in excluded]
        if not chosen:
            return []
        command = ["nice", "ctest", "--test-dir", str(self.build), "-j", str(self.jobs),
                   "-I", "0,0,0," + ",".join(map(str, chosen))]
        if stop_at_first:
            command.append("--stop-on-failure")
        result = run_own_session(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 text=True)
        for match in _TEST_TIME.finditer(result.stdout):
            self.seconds[int(match.group(1))] = float(match.group(2))
        if result.returncode == 0:
            return []
        failed = [int(m.group(1)) for m in _FAILED_TEST.finditer(result.stdout)]
        return failed or [0]  # 0: CTest itself failed

    def quick_first(self, numbers):
        """`numbers` in two runs: the quick tests, then the slow ones (by their last times)."""
        quick = [n for n in numbers if self.seconds.get(n, 0) < _QUICK_SECONDS]
        slow = [n for n in numbers if n not in quick]
        return [run_of for run_of in (quick, slow) if run_of]

    def name_of(self, number):
        return self.tests[number - 1][1] if number else "CTest itself"


# CTest's line for a test that did not pass: "  3/10 Test  #7: name .....***Failed  0.01 sec"
# (a skipped test passes).
_FAILED_TEST = re.compile(r"^\s*\d+/\d+ Test\s+#(\d+): \S+ .*(?:\*\*\*(?!Skipped)|Not Run)",
                          re.MULTILINE)
_TEST_TIME = re.compile(r"^\s*\d+/\d+ Test\s+#(\d+): .* ([\d.]+) sec$", re.MULTILINE)
# Most of the suite takes a few milliseconds a test; the window and page tests take seconds.
_QUICK_SECONDS = 1.0


def newest_mtime(path):
    if path.is_dir():
        return max((p.stat().st_mtime_ns for p in path.iterdir()), default=0)
    return path.stat().st_mtime_ns


@dataclasses.dataclass
class Build:
    tree: pathlib.Path
    jobs: int

    def configure(self, preset):
        subprocess.run(["cmake", "--preset", preset], cwd=self.tree, check=True,
                       stdout=subprocess.DEVNULL)

    def build(self, preset):
        command = ["nice", "cmake", "--build", "--preset", preset, "-j", str(self.jobs)]
        return run_own_session(command, cwd=self.tree, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL).returncode == 0


def page_tests_fail(tree):
    """Whether the page's tests fail, on the copy's build of the page: file by file, the page's
    own first and the three engines' last, up to the first test that fails. A broken page fails
    each test only at its time limit, so the run stops at the first failure it reports."""
    files = sorted((tree / "tests/web").glob("*.test.mjs"),
                   key=lambda f: (_PAGE_TESTS_ORDER.get(f.name, 1), f.name))
    with open(tree / "build/page_tests.log", "w") as log:
        for test_file in files:
            tests = subprocess.Popen(["nice", "node", "--test", str(test_file)], cwd=tree,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                     start_new_session=True)
            try:
                for line in tests.stdout:
                    log.write(line)
                    if line.lstrip().startswith("not ok"):
                        break
            finally:
                end_session(tests.pid)  # its browsers too, whatever stopped it
                tests.stdout.close()
            if tests.wait() != 0:
                return True
    return False


# The page's basic tests first, the three engines' (the longest) last.
_PAGE_TESTS_ORDER = {"page.test.mjs": 0, "engines.test.mjs": 2}


# --- the explained equivalents -------------------------------------------------------------


def load_equivalents(path=EQUIVALENTS):
    """{(file, line, mutated line): [(next line or None, why)]}, the lines compared without
    their indentation.

    Each entry is the lines `file:`, `line:`, `mutant:`, `why:` and, where the file holds the
    line's text more than once, `next:`, the line after it; a blank line or a `#` comment
    separates entries."""
    entries = {}
    current = {}
    for text in path.read_text().splitlines() + [""]:
        if not text.strip() or text.startswith("#"):
            if current:
                key = (current["file"], current["line"], current["mutant"])
                entries.setdefault(key, []).append((current.get("next"), current["why"]))
                current = {}
            continue
        key, _, value = text.partition(":")
        current[key.strip()] = value.strip()
    return entries


def equivalence(mutant, equivalents):
    """Why `mutant` is equivalent, or None."""
    for following, why in equivalents.get(
            (mutant.path, mutant.original.strip(), mutant.mutated.strip()), []):
        if following is None or following == mutant.following.strip():
            return why
    return None


# --- the campaign --------------------------------------------------------------------------


def source_text(head, path):
    if head is None:
        return (REPO / path).read_text()
    return git("show", f"{head}:{path}") + "\n"


def collect_mutants(head, changed, only):
    mutants = []
    for path, numbers in sorted(changed.items()):
        if not (is_cxx(path) or is_page_script(path)):
            continue
        if only and not path.startswith(tuple(only)):
            continue
        lines = source_text(head, path).splitlines()
        states = comment_states(lines)
        for number in numbers:
            if number <= len(lines):
                mutants += line_mutants(path, lines, number, states[number - 1])
    return mutants


def replace_line(tree, mutant, old, new):
    """Puts `new` in place of `old`, line `mutant.line` of the mutant's file in the copy."""
    path = tree / mutant.path
    lines = path.read_text().splitlines(keepends=True)
    ending = lines[mutant.line - 1][len(old):]
    lines[mutant.line - 1] = new + ending
    path.write_text("".join(lines))


def try_cxx_mutant(build, suite, excluded):
    """What became of the mutant now in the tree: (outcome, what killed it)."""
    before = suite.stamps()
    if not build.build("release"):
        return "not built", ""
    covering = suite.covering(before, suite.stamps())
    rest = [number for number, _, _ in suite.tests if number not in covering]
    for tests in suite.quick_first(covering) + suite.quick_first(rest):
        # A failure counts once it comes again: a test that fails only now and then on a busy
        # machine kills no mutant.
        for number in suite.run(tests, excluded):
            if number == 0 or suite.run([number]):
                return "killed", "by " + suite.name_of(number)
    return "survived", ""


def try_page_mutant(build, tree):
    """As try_cxx_mutant. Every page test loads the page and its worker, and no other test
    does: the page tests are the ones that cover a page script, and the whole suite for it."""
    if not build.build("web"):
        return "not built", ""
    return ("killed", "by the page tests") if page_tests_fail(tree) else ("survived", "")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--base", help="the commit the change is measured from (default: the "
                        "newest commit of main that the change holds)")
    parser.add_argument("--head", help="the commit to mutate (default: the work tree)")
    parser.add_argument("--jobs", type=int, default=5)
    parser.add_argument("--only", action="append", default=[],
                        help="mutate only files under this path (again for more)")
    parser.add_argument("--list", action="store_true", help="list the mutants, run nothing")
    arguments = parser.parse_args()

    base = arguments.base or default_base(arguments.head)
    changed = changed_lines(str(REPO), base, arguments.head,
                            [f"*{suffix}" for suffix in CXX_SUFFIXES + PAGE_SUFFIXES])
    mutants = collect_mutants(arguments.head, changed, arguments.only)
    change = f"{base[:12]}..{arguments.head or 'the work tree'}"
    print(f"{len(mutants)} mutants in the lines {change} adds or alters", flush=True)
    if arguments.list or not mutants:
        for mutant in mutants:
            print("  " + mutant.describe())
        return 0

    # A copy of the tree, with its own build, for each head: campaigns on two branches can run
    # side by side, and each keeps its build for the next run on its head.
    tree = REPO / "build/mutants" / re.sub(r"[^\w.-]", "_", arguments.head or "work-tree")
    (tree / "build").mkdir(parents=True, exist_ok=True)
    lock = open(tree / "build/mutants.lock", "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        print(f"Another campaign is running in {tree}.")
        return 2
    # Stopped, a campaign still puts back the line it had mutated (the `finally` below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    started = time.monotonic()
    sync_tree(arguments.head, tree)
    build = Build(tree, arguments.jobs)
    suite = Suite(tree / "build/release", arguments.jobs)
    build.configure("release")
    if not build.build("release"):
        print("The unmutated tree does not build.")
        return 2
    excluded = set()
    if any(is_cxx(m.path) for m in mutants):
        suite.load()
        excluded = set(suite.run(stop_at_first=False))
        for number in sorted(excluded):
            print(f"  fails without a mutant, left out: {suite.name_of(number)}")
    if any(is_page_script(m.path) for m in mutants):
        build.configure("web")
        if not build.build("web") or page_tests_fail(tree):
            print(f"The page's tests fail without a mutant: {tree / 'build/page_tests.log'}")
            return 2

    equivalents = load_equivalents()
    counts = {"killed": 0, "not built": 0, "equivalent": 0, "survived": 0}
    survivors = []
    for index, mutant in enumerate(mutants, start=1):
        mutant_started = time.monotonic()
        replace_line(tree, mutant, mutant.original, mutant.mutated)
        try:
            if is_page_script(mutant.path):
                outcome, detail = try_page_mutant(build, tree)
            else:
                outcome, detail = try_cxx_mutant(build, suite, excluded)
        finally:
            replace_line(tree, mutant, mutant.mutated, mutant.original)
        if outcome == "survived" and (why := equivalence(mutant, equivalents)):
            outcome, detail = "equivalent", why
        counts[outcome] += 1
        if outcome == "survived":
            survivors.append(mutant)
        seconds = time.monotonic() - mutant_started
        print(f"[{index}/{len(mutants)}, {seconds:.0f} s] {outcome} {detail}: {mutant.describe()}",
              flush=True)

    minutes = (time.monotonic() - started) / 60
    print(f"\n{len(mutants)} mutants: {counts['killed']} killed, {counts['not built']} not built, "
          f"{counts['equivalent']} equivalent, {counts['survived']} survived "
          f"({minutes:.1f} min, {arguments.jobs} jobs)")
    for mutant in survivors:
        print(f"  survivor {mutant.describe()}\n    was: {mutant.original.strip()}")
    if survivors:
        print("Each survivor wants a test that kills it, or an entry in "
              f"{EQUIVALENTS.relative_to(REPO)} saying why nothing can tell it from the code.")
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
