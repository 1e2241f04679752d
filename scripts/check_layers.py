#!/usr/bin/env python3
"""Fails when an include crosses the layers the wrong way.

Every #include "..." and #include <...> of src/, apps/ and tools/ that names a
file of the tree is checked against what the including file's layer may use:

- src/<folder>: the libraries its CMake target links, followed through (read
  from the stratum_layer(...) lines and the stratum_platform bundle of
  CMakeLists.txt), so the order inside src/platform is the link order of its
  libraries. The links themselves must follow the order
      platform < calc < world < game < entities < mobs < multiplayer < ui < menus,
  and src/calc uses nothing but the standard library.
- apps/<app>: everything in src/, and its own folder.
- tools/<tool>: src/platform, and its own folder.

A quoted include that names no file of the tree is refused too (the build's
generated settings header aside), so a typo cannot hide an upward include.

Usage: check_layers.py [--root DIR]   (default: the project holding this script)
Exit status: 0 clean, 1 offending includes or links (each printed as
file:line), 2 when CMakeLists.txt cannot be read.
"""

import argparse
import os
import re
import sys

ORDER = ["platform", "calc", "world", "game", "entities", "mobs", "multiplayer", "ui", "menus"]

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx")

# Headers the build writes (cmake/*.h.in); every layer but calc may read them.
GENERATED_HEADERS = {"stratum_build_config.h"}

STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
condition_variable coroutine deque exception execution expected filesystem format forward_list fstream
functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list
locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
stdexcept stop_token streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef
cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h
stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h
""".split())

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LAYER_RE = re.compile(r"\bstratum_layer\s*\(\s*([^\s)]+)\s+([^\s)]+)([^)]*)\)")
LINK_RE = re.compile(r"\btarget_link_libraries\s*\(\s*([^\s)]+)\s+(?:INTERFACE|PUBLIC|PRIVATE)\s+([^)]*)\)")


class Problem(Exception):
    pass


def strip_cmake_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_layers(root):
    """Folder of each layer library -> the set of folders it may include."""
    try:
        with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
            text = strip_cmake_comments(f.read())
    except OSError as e:
        raise Problem(f"CMakeLists.txt: cannot be read ({e.strerror})")
    # The layer lines may also live in the helpers under cmake/.
    cmake_dir = os.path.join(root, "cmake")
    if os.path.isdir(cmake_dir):
        for name in sorted(os.listdir(cmake_dir)):
            if name.endswith(".cmake"):
                with open(os.path.join(cmake_dir, name), encoding="utf-8", errors="replace") as f:
                    text += "\n" + strip_cmake_comments(f.read())

    folder_of = {}  # target -> folder
    links = {}  # target -> linked targets (as written)
    for target, folder, deps in LAYER_RE.findall(text):
        if target == "target" or "${" in folder:
            continue  # the definition of stratum_layer itself
        folder_of[target] = folder.strip("/")
        links[target] = deps.split()
    bundles = {}  # an interface target that only gathers others
    for target, deps in LINK_RE.findall(text):
        if target not in folder_of:
            bundles.setdefault(target, []).extend(deps.split())
    if not folder_of:
        raise Problem("CMakeLists.txt: no stratum_layer(...) libraries found")

    def expand(names, seen=()):
        out = []
        for n in names:
            if n in folder_of:
                out.append(n)
            elif n in bundles and n not in seen:
                out.extend(expand(bundles[n], seen + (n,)))
        return out

    direct = {t: set(expand(deps)) for t, deps in links.items()}
    return folder_of, direct


def top_layer(folder):
    parts = folder.split("/")
    if len(parts) >= 2 and parts[0] == "src" and parts[1] in ORDER:
        return parts[1]
    return None


def check_links(folder_of, direct):
    """The links themselves: downwards only, and no cycle."""
    problems = []
    for target, deps in sorted(direct.items()):
        layer = top_layer(folder_of[target])
        if layer is None:
            problems.append(f"CMakeLists.txt: {target} ({folder_of[target]}) is not a layer of the order {' < '.join(ORDER)}")
            continue
        for dep in sorted(deps):
            dep_layer = top_layer(folder_of[dep])
            if dep_layer is not None and ORDER.index(dep_layer) > ORDER.index(layer):
                problems.append(f"CMakeLists.txt: {target} links {dep}, a higher layer ({dep_layer} above {layer})")

    def reach(target):
        seen, todo = set(), list(direct.get(target, ()))
        while todo:
            t = todo.pop()
            if t not in seen:
                seen.add(t)
                todo.extend(direct.get(t, ()))
        return seen

    closure = {t: reach(t) for t in direct}
    cycles = set()
    for target in closure:
        if target in closure[target]:
            cycles.add(tuple(sorted(d for d in closure[target] if target in closure[d])))
    for cycle in sorted(cycles):
        problems.append(f"CMakeLists.txt: {', '.join(cycle)} link each other in a circle")
    allowed = {folder_of[t]: {folder_of[t]} | {folder_of[d] for d in closure[t]} for t in closure}
    return allowed, problems


def walk_sources(root, top):
    base = os.path.join(root, top)
    for dirpath, dirnames, filenames in os.walk(base):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def folder_of_file(rel, folders):
    best = None
    for folder in folders:
        if rel.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def resolve(root, rel_file, kind, name, extra_dirs):
    """The tree file an include names (relative to root), or None."""
    candidates = []
    if kind == '"':
        candidates.append(os.path.join(os.path.dirname(rel_file), name))
    candidates.extend(os.path.join(d, name) for d in ["src"] + extra_dirs)
    for c in candidates:
        norm = os.path.normpath(c).replace(os.sep, "/")
        if norm.startswith("../") or norm == "..":
            continue  # outside the tree
        if os.path.isfile(os.path.join(root, norm)):
            return norm
    return None


def check_file(root, rel, rule):
    """Problems of one file; `rule(target_rel)` says why a tree file is refused (None: allowed)."""
    problems = []
    is_calc = rel.startswith("src/calc/")
    extra = ["tools"] if rel.startswith("tools/") else []
    try:
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
    except OSError as e:
        return [f"{rel}: cannot be read ({e.strerror})"]
    for number, line in enumerate(lines, 1):
        m = INCLUDE_RE.match(line)
        if not m:
            continue
        kind, name = m.group(1), m.group(2).strip()
        spelled = f'"{name}"' if kind == '"' else f"<{name}>"
        target = resolve(root, rel, kind, name, extra)
        if target is None:
            if is_calc and name not in STANDARD_HEADERS:
                problems.append(f"{rel}:{number}: includes {spelled}: calc uses only the standard library")
            elif kind == '"' and name not in GENERATED_HEADERS:
                problems.append(f"{rel}:{number}: includes {spelled}, which names no file of the tree")
            continue
        why = rule(target)
        if why:
            problems.append(f"{rel}:{number}: includes {spelled} ({target}): {why}")
    return problems


def check_tree(root):
    folder_of, direct = read_layers(root)
    allowed, problems = check_links(folder_of, direct)
    layer_folders = sorted(set(folder_of.values()))
    checked = 0

    def layer_name(target):
        f = folder_of_file(target, layer_folders)
        return f if f else None

    for rel in walk_sources(root, "src"):
        checked += 1
        own = folder_of_file(rel, layer_folders)
        if own is None:
            problems.append(f"{rel}: lies in no layer folder of CMakeLists.txt")
            continue
        may = allowed.get(own, {own})

        def rule(target, own=own, may=may):
            if not target.startswith("src/"):
                return f"{own} may include only files of src/"
            theirs = layer_name(target)
            if theirs is None or theirs not in may:
                return f"{own} may not use {theirs or 'a file outside the layers'}"
            return None

        problems.extend(check_file(root, rel, rule))

    for top, may_use in (("apps", "src/"), ("tools", "src/platform/")):
        for rel in walk_sources(root, top):
            checked += 1
            parts = rel.split("/")
            own = "/".join(parts[:2]) if len(parts) > 2 else top

            def rule(target, own=own, may_use=may_use):
                if target.startswith(own + "/") or target.startswith(may_use):
                    return None
                return f"{own} may use only {may_use} and its own folder"

            problems.extend(check_file(root, rel, rule))
    return checked, problems


def main(argv):
    parser = argparse.ArgumentParser(description="Refuses includes from a lower layer into a higher one.")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args(argv)
    try:
        checked, problems = check_tree(args.root)
    except Problem as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} offending include(s) or link(s)", file=sys.stderr)
        return 1
    print(f"check_layers: {checked} files, every include within its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
