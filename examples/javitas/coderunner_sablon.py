# Template of a Moodle CodeRunner question (question type "python3", with
# "Template does grading" ticked): the student's answer is the expression;
# the task folder lies on the sandbox server at FELADAT, relalg on its PATH.
# The JSON report is read and turned into CodeRunner's grading result.
import json
import subprocess
import tempfile

FELADAT = "/opt/relalg-feladatok/kurzusok"

valasz = """{{ STUDENT_ANSWER | e('py') }}"""
with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
    f.write(valasz.splitlines()[0] if valasz.strip() else "")
    f.write("\n")
    ut = f.name

futas = subprocess.run(["relalg", "--grade", FELADAT, ut], capture_output=True, text=True)
szoveg = futas.stdout
futas = subprocess.run(["relalg", "--grade", FELADAT, "--report=json", ut],
                       capture_output=True, text=True)
if futas.returncode != 0:
    print(json.dumps({"fraction": 0, "got": futas.stdout}))
else:
    v = json.loads(futas.stdout)["valaszok"][0]
    print(json.dumps({
        "fraction": v["pont"] / v["maximum"] if v["maximum"] else 0,
        "prologuehtml": "<pre>" + szoveg.replace("&", "&amp;").replace("<", "&lt;") + "</pre>",
    }))
