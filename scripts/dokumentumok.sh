#!/usr/bin/env bash
# Checks the links between the documents: every relative link of README.md,
# doc/*.md and bench/README.md names a file that exists and, after a #, a
# heading of it (anchors made as the repository host's viewer makes them).
# The install puts exactly these documents (and doc/web.png, and the examples
# under examples/ they link to) beside each other as in the source tree, so
# a link must also stay inside that set (a folder: one holding some of it):
# one to any other file of the repository would be broken in the installed
# copy. Exits non-zero and lists the broken links when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."

python3 - README.md doc/*.md bench/README.md doc/web.png examples/feladatlap.json \
  $(find examples/javitas -type f | LC_ALL=C sort) <<'EOF'
import os
import re
import sys

telepitett = {os.path.normpath(f) for f in sys.argv[1:]}
dokumentumok = [f for f in sys.argv[1:] if f.endswith(".md")]


def horgonyok(fajl):
    # The anchors of a file's headings: lower case, punctuation dropped,
    # blanks as "-", a repeated one numbered from -1.
    latott = {}
    ki = set()
    kodban = False
    with open(fajl, encoding="utf-8") as f:
        for sor in f:
            if sor.startswith("```"):
                kodban = not kodban
                continue
            m = None if kodban else re.match(r"#{1,6} +(.*?) *#* *$", sor)
            if not m:
                continue
            h = re.sub(r"[^\w\- ]", "", m.group(1).lower()).replace(" ", "-")
            n = latott.get(h, 0)
            latott[h] = n + 1
            ki.add(h if n == 0 else f"{h}-{n}")
    return ki


hibak = []
for fajl in dokumentumok:
    szoveg = open(fajl, encoding="utf-8").read()
    # Code blocks and code spans hold no links.
    szoveg = re.sub(r"```.*?```", "", szoveg, flags=re.S)
    szoveg = re.sub(r"`[^`\n]*`", "", szoveg)
    for cel in re.findall(r"\]\(([^)\s]+)\)", szoveg):
        if re.match(r"[a-z]+:", cel):
            continue
        ut, _, horgony = cel.partition("#")
        celfajl = os.path.normpath(os.path.join(os.path.dirname(fajl), ut)) if ut else fajl
        if not os.path.exists(celfajl):
            hibak.append(f"{fajl}: {cel}: no such file")
        elif celfajl not in telepitett and not any(t.startswith(celfajl + os.sep) for t in telepitett):
            hibak.append(f"{fajl}: {cel}: not installed with the documents")
        elif horgony and horgony not in horgonyok(celfajl):
            hibak.append(f"{fajl}: {cel}: no such heading")

for h in hibak:
    print("dokumentumok:", h)
if hibak:
    sys.exit(1)
print(f"dokumentumok: every link of the {len(dokumentumok)} documents resolves")
EOF
