#!/usr/bin/env python3
"""Makes a page from the template (index.html) by filling each of its {{places}}: index.html,
served beside the program, or (--one-file) vorlan-kidney.html, which carries the program
(vorlan-kidney.js and its WebAssembly) and the icon inside it, so that a browser plays it opened
from a file, which cannot load a .wasm.

Usage: fill_page.py TEMPLATE SCRIPTS_DIR PROGRAM_WASM OUTPUT_HTML [--one-file PROGRAM_JS ICON_SVG]
"""
import base64
import html
import os
import re
import sys

# The page's own script, in the order it runs: the program's download first, before anything that
# makes the browser lay the page out.
PAGE_SCRIPTS = ("stream.js", "loader.js", "layout.js", "pointer.js", "keyboard.js", "status.js",
                "host.js")


ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def header(path, pattern, what):
    """The groups of `pattern` in the program's header `path`, or an error that says so."""
    match = re.search(pattern, read(os.path.join(ROOT, path)), re.S)
    if not match:
        sys.exit(f"fill_page.py: {path} no longer states {what} as it did")
    return match


def slide_size():
    """The slides' width and height, as runtime/picture.h states them for the whole program."""
    return header("runtime/picture.h", r"constexpr int kSlideWidth = (\d+), kSlideHeight = (\d+);",
                  "the slide size").groups()


def caption():
    """The window's caption, as the description writer takes it."""
    return header("presentation/window_definition.h", r'kCaption\[\] =\s*"([^"]*)";',
                  "the caption").group(1)


def legend():
    """The page's legend lines, keys and meaning, from the table --help formats too: each entry
    of runtime/legend.h is four strings (or nullptr): keys, the page's keys, meaning, more."""
    table = header("runtime/legend.h", r"kLegend\{\{(.*?)\}\};", "the legend").group(1)
    lines = []
    for entry in re.findall(r"\{(.*?)\}", table, re.S):
        fields = [None if f == "nullptr" else f.strip('"')
                  for f in re.findall(r'"(?:[^"\\]|\\.)*"(?:\s*"(?:[^"\\]|\\.)*")*|nullptr', entry)]
        fields = [None if f is None else re.sub(r'"\s*"', "", f) for f in fields]
        if len(fields) != 4:
            sys.exit(f"fill_page.py: a legend entry of runtime/legend.h is not four strings: {entry}")
        if fields[1] is not None:
            lines.append(f"<dt>{html.escape(fields[1])}</dt><dd>{html.escape(fields[2])}</dd>")
    return "\n    ".join(lines)


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def inline(script, name):
    # Inside a script element these would end it, or change how the page parses it.
    for bad in ("</script", "<!--"):
        if bad in script.lower():
            sys.exit(f"fill_page.py: {name} holds {bad!r}, which would break the page")
    return script.rstrip("\n")


def fill(template, places):
    def one(match):
        name = match.group(1)
        if name not in places:
            sys.exit(f"fill_page.py: the template has a place {{{{{name}}}}} that nothing fills")
        return places.pop(name)

    page = re.sub(r"\{\{(\w+)\}\}", one, template)
    if places:
        sys.exit(f"fill_page.py: the template has no place for {', '.join(sorted(places))}")
    return page


def main():
    args = sys.argv[1:]
    one_file = len(args) == 7 and args[4] == "--one-file"
    if len(args) != 4 and not one_file:
        sys.exit(__doc__.strip().splitlines()[-1])
    template, scripts, wasm, output = args[:4]
    script = "\n".join(
        inline(read(os.path.join(scripts, name)), name) for name in PAGE_SCRIPTS)
    width, height = slide_size()
    # A title collapses runs of spaces: those of the caption's stay as no-break spaces.
    title = re.sub(r" {2,}", lambda m: "\u00a0" * len(m.group(0)), caption())
    places = {"module_bytes": str(os.path.getsize(wasm)), "script": script,
              "slide_width": width, "slide_height": height, "title": html.escape(title),
              "caption": html.escape(caption()), "legend": legend()}
    if one_file:
        program, icon = args[5:]
        icon_uri = "data:image/svg+xml;base64," + base64.b64encode(read(icon, "rb")).decode()
        wasm_text = base64.b64encode(read(wasm, "rb")).decode("ascii")
        carried = inline(read(os.path.join(scripts, "carried.js")), "carried.js")
        # A page from a file has no manifest, no service worker and nothing beside it to fetch.
        places.update(
            carried="true",
            program_name="vorlan-kidney",
            links=f'<link rel="icon" href="{icon_uri}" type="image/svg+xml">',
            program=(
                f'<script id="program-wasm" type="application/octet-stream">{wasm_text}</script>\n'
                f"<script>\n{carried}\n</script>\n"
                f"<script>\n{inline(read(program), program)}\n</script>"
            ),
        )
    else:
        # The program under the name make web gave it for its contents (name_program.py).
        with open(os.path.join(os.path.dirname(wasm), "program-name.txt"), encoding="utf-8") as f:
            name = f.read().strip()
        places.update(
            carried="false",
            program_name=name,
            links=(
                '<link rel="manifest" href="manifest.webmanifest">\n'
                '<link rel="icon" href="icon.svg" type="image/svg+xml">\n'
                # Asked for at once: nothing the page waits for stands in front of the program.
                f'<link rel="preload" href="{name}.wasm" as="fetch" '
                'type="application/wasm" crossorigin>\n'
                f'<link rel="preload" href="{name}.js" as="script">'
            ),
            program="",
        )
    with open(output, "w", encoding="utf-8") as f:
        f.write(fill(read(template), places))


if __name__ == "__main__":
    main()
