#!/usr/bin/env python3
"""Checks which way the #include lines of the product's folders point.

- Only app/ includes app/; win32/ includes nothing but the portable content/ and itself.
- On the Win32 floor the arrows go panel -> checking -> media, never back.
- Portable code never reaches <windows.h>, directly or through project headers,
  and every header that does reach it is named *_win.h.
- The verdict words are written in one file only.
- The quiz source's field names are written in one file only, the format's
  own (builder/source_format.h), but for the few places listed below where
  the same word means something else (the format's .cpp names kinds and
  hint modes with some of the same words).
Exits 1 and lists every breach.
"""
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
FOLDERS = ["app", "atelier", "builder", "checking", "content", "media", "panel", "win32", "web", "bench"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
WINDOWS_HEADERS = {"windows.h", "shellapi.h", "ole2.h", "olectl.h", "commctrl.h", "shlobj.h", "wmp.h"}

# May include: folder -> folders (besides itself).
ALLOWED = {
    "content": set(),
    "checking": {"content", "media", "win32"},
    "panel": {"content", "checking", "media", "win32"},
    "media": {"content", "win32"},
    "win32": {"content"},
    "builder": {"content", "checking", "media", "panel"},
    "web": {"content", "checking"},
    "atelier": {"content", "checking", "media", "panel", "builder", "win32"},
    "app": {"content", "checking", "media", "panel", "win32"},
    "bench": {"content", "checking", "media", "panel", "builder", "atelier"},
}


def sources():
    for folder in FOLDERS:
        base = ROOT / folder
        if base.is_dir():
            for path in sorted(base.rglob("*")):
                if path.suffix in (".h", ".cpp") and "tools" not in path.parts:
                    yield path


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def reaches_windows(path, seen):
    """Whether the file includes a Win32 header, directly or through project headers."""
    if path in seen:
        return seen[path]
    seen[path] = False
    found = False
    for kind, name in includes(path):
        if kind == "<" and name.lower() in WINDOWS_HEADERS:
            found = True
        elif kind == '"' and (ROOT / name).is_file() and reaches_windows(ROOT / name, seen):
            found = True
    seen[path] = found
    return found


FORMAT = "builder/source_format.h"
FORMAT_FILES = {FORMAT, "builder/source_format.cpp"}
# The same words with another meaning: the caption of the hint's message box,
# the names --extract gives the media files it writes, a teacher's column
# heading, the French words of the import's preview.
OTHER_MEANINGS = {
    "texte": {"checking/evaluate_answer_win.cpp"},
    "question": {"builder/quiz_extract.cpp", "atelier/model/spreadsheet_import.cpp", "atelier/model/import_plan.cpp"},
    "reponse": {"builder/quiz_extract.cpp"},
    "indice": {"atelier/model/import_plan.cpp"},
    "image": {"atelier/model/import_plan.cpp"},
    "son": {"atelier/model/import_plan.cpp"},
}


def field_name_problems():
    text = (ROOT / FORMAT).read_text(encoding="utf-8")
    block = text[text.index("namespace field {"):text.index("}  // namespace field")]
    names = re.findall(r'constexpr char \w+\[\] = "([^"]+)";', block)
    problems = []
    contents = {str(p.relative_to(ROOT)): p.read_text(encoding="utf-8", errors="replace") for p in sources()}
    for name in names:
        written = sorted(f for f, body in contents.items()
                         if f'"{name}"' in body and f not in FORMAT_FILES and f not in OTHER_MEANINGS.get(name, set()))
        if written:
            problems.append(f'the field name "{name}" is written outside {FORMAT}: {written} (use field::...)')
    return problems


def main():
    problems = []
    seen = {}
    for path in sources():
        rel = path.relative_to(ROOT)
        folder = rel.parts[0]
        win = path.stem.endswith("_win")
        for kind, name in includes(path):
            if kind != '"' or "/" not in name:
                continue
            target = name.split("/")[0]
            if target != folder and target in ALLOWED and target not in ALLOWED[folder]:
                problems.append(f"{rel}: includes {name} ({folder}/ may not include {target}/)")
        if reaches_windows(path, seen):
            if path.suffix == ".h" and not win:
                problems.append(f"{rel}: reaches <windows.h> but is not named *_win.h")
            if folder in ("content", "checking", "panel", "media", "builder") and not win:
                problems.append(f"{rel}: portable code reaches <windows.h>")
    bravo = [str(p.relative_to(ROOT)) for p in sources() if '"BRAVO"' in p.read_text(encoding="utf-8", errors="replace")]
    if len(bravo) != 1:
        problems.append(f'the verdict word "BRAVO" is written in {len(bravo)} files: {bravo}')
    problems += field_name_problems()
    for line in problems:
        print(line)
    print(f"{len(problems)} layering problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
