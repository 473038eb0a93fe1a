#!/usr/bin/env python3
"""The CodeRunner template (examples/javitas/coderunner_sablon.py) run as the
question would run it, on the example task: an answer typed after an empty
line is graded, relalg runs once per answer, and no temporary file is left.

Usage: coderunner_sablon_test.py RELALG_PROGRAM REPO_ROOT
"""
import json
import os
import subprocess
import sys
import tempfile

program, gyoker = sys.argv[1], sys.argv[2]
sablon = open(os.path.join(gyoker, "examples/javitas/coderunner_sablon.py"), encoding="utf-8").read()
feladat = os.path.join(gyoker, "examples/javitas/feladat")
helyes = open(os.path.join(gyoker, "examples/javitas/valaszok/helyes_1.txt")).readline().strip()
hibas = open(os.path.join(gyoker, "examples/javitas/valaszok/hibas_gt.txt")).readline().strip()

hibak = []
for valasz, vart in [(helyes, 1.0), ("\n" + helyes + "\n", 1.0), ("  \n\n" + hibas, 2 / 6),
                     ("", 0.0)]:
    with tempfile.TemporaryDirectory() as mappa:
        tmp = os.path.join(mappa, "tmp")
        os.mkdir(tmp)
        # relalg on PATH: a wrapper that counts its runs.
        naplo = os.path.join(mappa, "futasok")
        burok = os.path.join(mappa, "relalg")
        with open(burok, "w") as f:
            f.write('#!/bin/sh\necho x >> "%s"\nexec "%s" "$@"\n' % (naplo, program))
        os.chmod(burok, 0o755)
        kod = sablon.replace('"""{{ STUDENT_ANSWER | e(\'py\') }}"""', repr(valasz))
        kod = kod.replace('"/opt/relalg-feladatok/kurzusok"', repr(feladat))
        env = dict(os.environ, PATH=mappa + os.pathsep + os.environ.get("PATH", ""), TMPDIR=tmp)
        futas = subprocess.run([sys.executable, "-c", kod], capture_output=True, text=True, env=env)
        nev = repr(valasz)
        if futas.returncode != 0:
            hibak.append("%s: the template failed: %s" % (nev, futas.stderr))
            continue
        eredmeny = json.loads(futas.stdout)
        if abs(eredmeny["fraction"] - vart) > 1e-9:
            hibak.append("%s: fraction %s, expected %s" % (nev, eredmeny["fraction"], vart))
        futasok = open(naplo).read().count("x") if os.path.exists(naplo) else 0
        if futasok != 1:
            hibak.append("%s: relalg ran %d times" % (nev, futasok))
        if os.listdir(tmp):
            hibak.append("%s: left behind %s" % (nev, os.listdir(tmp)))

for h in hibak:
    print(h)
sys.exit(1 if hibak else 0)
