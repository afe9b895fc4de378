#!/usr/bin/env python3
"""Turns the author's guide (Markdown) into one HTML page that opens in any browser.

Usage: guide_html.py GUIDE.md OUT.html
Pictures keep their relative paths: copy the screenshots folder beside the page.
"""
import sys

import markdown

PAGE = """<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
body {{ font-family: "Segoe UI", Arial, sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em;
       line-height: 1.5; color: #222; }}
h1, h2, h3 {{ color: #3a3f7a; }}
code, pre {{ font-family: Consolas, "DejaVu Sans Mono", monospace; background: #f3f3f7; }}
pre {{ padding: 0.6em 0.8em; overflow-x: auto; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #ccd; padding: 0.3em 0.6em; vertical-align: top; }}
img {{ max-width: 100%; border: 1px solid #ccd; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    title = next((line[2:].strip() for line in text.splitlines() if line.startswith("# ")), "Guide")
    body = markdown.markdown(text, extensions=["tables", "fenced_code", "toc", "attr_list"])
    with open(target, "w", encoding="utf-8") as f:
        f.write(PAGE.format(title=title, body=body))


if __name__ == "__main__":
    main()
