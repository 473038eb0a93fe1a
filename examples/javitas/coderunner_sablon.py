# Template of a Moodle CodeRunner question (question type "python3", with
# "Template does grading" ticked): the student's answer is the expression;
# the task folder lies on the sandbox server at FELADAT, relalg on its PATH.
# relalg runs once, with the text report: its header line gives the points,
# the whole of it is the feedback.
import json
import os
import re
import subprocess
import tempfile

FELADAT = "/opt/relalg-feladatok/kurzusok"

valasz = """{{ STUDENT_ANSWER | e('py') }}"""
# The expression is the answer's first line that is not blank: an empty
# line typed before it does not make the answer empty.
sorok = [s for s in valasz.splitlines() if s.strip()]
fd, ut = tempfile.mkstemp(suffix=".txt")
try:
    with os.fdopen(fd, "w") as f:
        f.write((sorok[0] if sorok else "") + "\n")
    futas = subprocess.run(["relalg", "--grade", FELADAT, ut], capture_output=True, text=True)
finally:
    os.remove(ut)
szoveg = futas.stdout
fej = re.match(r"== .*: (\d+)/(\d+) pont ==\n", szoveg)
if futas.returncode != 0 or fej is None:
    print(json.dumps({"fraction": 0, "got": szoveg}))
else:
    pont, maximum = int(fej.group(1)), int(fej.group(2))
    print(json.dumps({
        "fraction": pont / maximum if maximum else 0,
        "prologuehtml": "<pre>" + szoveg.replace("&", "&amp;").replace("<", "&lt;") + "</pre>",
    }))
