"""The mutants of one line of C++ or JavaScript: small slips a developer could make.

Each operator rewrites one place of the line: a relational, arithmetic, bitwise or logical
operator swapped for its neighbour, a negation dropped, a boolean flipped, an integer constant
moved by one, a statement left out, a condition forced. The code is clang-formatted, so a binary
operator stands between blanks and a template's angle brackets never do: that tells `a < b` from
`std::vector<int>` without parsing C++. Strings and comments are never touched.
"""

import dataclasses
import re


@dataclasses.dataclass(frozen=True)
class Mutant:
    path: str
    line: int  # 1-based
    original: str  # the whole line, as it stands
    mutated: str  # the whole line with the slip in it
    operator: str  # which kind of slip, for the report
    following: str = ""  # the next line, which tells apart lines of the same text

    def describe(self):
        return f"{self.path}:{self.line}: [{self.operator}] {self.mutated.strip()}"


# A binary operator between blanks and the ones it becomes.
_SWAPS = {
    "relational": {"<": ["<="], "<=": ["<"], ">": [">="], ">=": [">"], "==": ["!="],
                   "!=": ["=="], "===": ["!=="], "!==": ["==="]},
    "arithmetic": {"+": ["-"], "-": ["+"], "*": ["/"], "/": ["*"], "%": ["*"], "+=": ["-="],
                   "-=": ["+="]},
    "bitwise": {"&": ["|"], "|": ["&"], "^": ["&"]},
    "logical": {"&&": ["||"], "||": ["&&"]},
}
_BINARY = re.compile(r"(?<= )(===|!==|<=|>=|==|!=|&&|\|\||\+=|-=|[<>+\-*/%&|^])(?= )")
_INCREMENT = re.compile(r"\+\+|--")
# `!` before an operand, not `!=`.
_NEGATION = re.compile(r"!(?=[A-Za-z_(])")
_BOOLEAN = re.compile(r"\b(true|false)\b")
# A whole integer constant: not part of a name, a float or a longer number.
_INTEGER = re.compile(r"(?<![\w.])(0[xX][0-9A-Fa-f']+|\d[\d']*)([uUlL]*)(?![\w.'])")
_CONDITION = re.compile(r"\b(if|while) \(")
_DECLARES = re.compile(r"[^=!<>+\-*/%&|^]=[^=]")
# A statement that does something: a call, an assignment or a step of a variable, on one line.
# A declaration (`int x = ...;`, `const x = ...;`) has two words before its `=`, as `return x;`
# and `delete p;` have, and is left out.
_NAME = r"[A-Za-z_]\w*(?:(?:\.|->|::)[A-Za-z_~]\w*|\[[^\]]*\])*"
_STATEMENT = re.compile(
    rf"^(?:(?:await )?{_NAME}(?:\(.*\)|(?: [-+*/|&^]?= .*)|\+\+|--)|(?:\+\+|--){_NAME});$")


def _code_mask(line, in_comment):
    """Which characters of `line` are code, and whether a block comment runs on past it."""
    mask = [False] * len(line)
    i = 0
    quote = None
    while i < len(line):
        if in_comment:
            if line.startswith("*/", i):
                in_comment = False
                i += 2
            else:
                i += 1
        elif quote:
            if line[i] == "\\":
                i += 2
            else:
                if line[i] == quote:
                    quote = None
                i += 1
        elif line.startswith("//", i):
            break
        elif line.startswith("/*", i):
            in_comment = True
            i += 2
        elif line[i] in "\"'`" and not (line[i] == "'" and i > 0 and line[i - 1].isdigit()):
            quote = line[i]
            i += 1
        else:
            mask[i] = True
            i += 1
    return mask, in_comment


def comment_states(lines):
    """For each line, whether it starts inside a block comment."""
    states = []
    in_comment = False
    for line in lines:
        states.append(in_comment)
        _, in_comment = _code_mask(line, in_comment)
    return states


def _in_code(mask, start, end):
    return all(mask[start:end])


def _matching_paren(line, open_at):
    depth = 0
    for i in range(open_at, len(line)):
        if line[i] == "(":
            depth += 1
        elif line[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return None


def _replacements(line, mask):
    """(start, end, replacement, operator) for every slip the line can take."""
    for match in _BINARY.finditer(line):
        token = match.group(1)
        if not _in_code(mask, match.start(), match.end()):
            continue
        for kind, swaps in _SWAPS.items():
            for replacement in swaps.get(token, []):
                yield match.start(), match.end(), replacement, kind
    for match in _INCREMENT.finditer(line):
        if _in_code(mask, match.start(), match.end()):
            yield match.start(), match.end(), "--" if match.group() == "++" else "++", "arithmetic"
    for match in _NEGATION.finditer(line):
        if _in_code(mask, match.start(), match.end()):
            yield match.start(), match.end(), "", "negation"
    for match in _BOOLEAN.finditer(line):
        if _in_code(mask, match.start(), match.end()):
            flipped = "false" if match.group(1) == "true" else "true"
            yield match.start(), match.end(), flipped, "negation"
    for match in _INTEGER.finditer(line):
        if not _in_code(mask, match.start(), match.end()):
            continue
        digits, suffix = match.group(1), match.group(2)
        hexadecimal = digits.lower().startswith("0x")
        value = int(digits.replace("'", ""), 16 if hexadecimal else 10)
        for moved in (value + 1, value - 1):
            if moved < 0:
                continue
            text = (f"0x{moved:X}" if hexadecimal else str(moved)) + suffix
            yield match.start(), match.end(), text, "constant"
    for match in _CONDITION.finditer(line):
        if not _in_code(mask, match.start(), match.end()):
            continue
        open_at = match.end() - 1
        close_at = _matching_paren(line, open_at)
        # A condition that declares its variable (`if (T* p = ...)`) cannot be forced: the body
        # names the variable.
        if close_at is None or _DECLARES.search(line[open_at:close_at]):
            continue
        forced = ["false"] if match.group(1) == "while" else ["true", "false"]
        for value in forced:
            yield open_at + 1, close_at, value, "condition"
    statement = line.strip()
    if _STATEMENT.match(statement):
        start = line.index(statement)
        end = start + len(statement)
        if mask[start] and mask[end - 1]:
            yield start, end, ";", "statement"


def line_mutants(path, lines, line_number, starts_in_comment=False):
    """Every mutant of line `line_number` (1-based) of `lines`, the file's text."""
    line = lines[line_number - 1]
    if line.lstrip().startswith("#") or not line.strip():
        return []
    mask, _ = _code_mask(line, starts_in_comment)
    mutants = []
    seen = set()
    for start, end, replacement, operator in _replacements(line, mask):
        mutated = line[:start] + replacement + line[end:]
        if mutated != line and mutated not in seen:
            seen.add(mutated)
            following = lines[line_number] if line_number < len(lines) else ""
            mutants.append(Mutant(path, line_number, line, mutated, operator, following))
    return mutants
