#!/usr/bin/env bash
# Builds the two packages and checks them as a user would meet them:
#   build/relalg_VERSION_ARCH.deb          (cpack -G DEB in the release build)
#   build-windows/relalg-VERSION-win64.zip (cpack -G ZIP in the Windows build)
# The checks:
#   - `cmake --install` into a scratch prefix installs exactly the listed files,
#     the documents unchanged;
#   - lintian finds no error in the Debian package (its warnings are printed);
#   - the Debian package installs with dpkg -i, `relalg --version` and the
#     installed example run, both manual pages (English, and Hungarian under
#     man/hu) render without a warning (man --warnings, mandoc -T lint), and
#     dpkg -r leaves none of its files;
#   - the zip holds exactly the listed files, and its relalg.exe runs the
#     example under wine.
# VERSION is the CMake project's. Run as root, it installs the missing Debian
# packages (see install_packages); the dpkg -i check needs root and is skipped
# otherwise. It refuses to run the install check when a package named relalg
# is already installed, so as not to remove it. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
kezdet=$SECONDS

hiba() {
  echo "package: $*" >&2
  exit 1
}

hianyzo=()
command -v dpkg-shlibdeps >/dev/null 2>&1 || hianyzo+=(dpkg-dev)
command -v lintian >/dev/null 2>&1 || hianyzo+=(lintian)
command -v mandoc >/dev/null 2>&1 || hianyzo+=(mandoc)
command -v man >/dev/null 2>&1 || hianyzo+=(man-db)
command -v unzip >/dev/null 2>&1 || hianyzo+=(unzip)
[ ${#hianyzo[@]} -eq 0 ] || install_packages package "${hianyzo[@]}"
windows_eszkozok package
scripts/deps.sh

ideiglenes=$(mktemp -d)
telepitve=
takarit() {
  if [ -n "$telepitve" ]; then
    echo "package: removing the package installed for the check"
    dpkg -r relalg </dev/null >/dev/null 2>&1 || true
  fi
  wine_leallit
  rm -rf "$ideiglenes"
}
trap takarit EXIT

# Both builds are usually there already (the test and Windows steps of CI).
echo
echo "==== preset default: build"
build_preset default
echo
echo "==== preset windows: build"
build_preset windows

verzio=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/CPackConfig.cmake)
[ -n "$verzio" ] || hiba "no CPACK_PACKAGE_VERSION in build/CPackConfig.cmake"
printf 'relalg %s\n' "$verzio" >"$ideiglenes/verzio.txt"
echo "package: version $verzio"

# What every run of the example must write: the release build's output.
build/relalg examples/kurzusok.txt "$ideiglenes/vart.txt" </dev/null ||
  hiba "build/relalg failed on examples/kurzusok.txt"
sed 's/$/\r/' "$ideiglenes/vart.txt" >"$ideiglenes/vart_crlf.txt"

# Lists the regular files and links under a folder, relative to it, sorted.
fajllista() { (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); }

# The documents installed beside the README, as they lie in the source tree
# (so the relative links between them work there too).
dokumentumok=(bench/README.md doc/fejlesztes.md doc/hivatkozas.md doc/javitas.md doc/nyomkovetes.md
  doc/oldal.md doc/sql.md doc/utmutato.md doc/web.png doc/windows.md)
# The examples the documents link to, installed under examples/ beside them
# (kurzusok.txt, the plain run's example, is listed on its own: on Windows
# it lies beside the program).
peldak=(examples/feladatlap.json examples/javitas/coderunner_sablon.py
  examples/javitas/feladat/feladat.txt examples/javitas/feladat/megoldas.txt
  examples/javitas/feladat/rejtett1.txt examples/javitas/feladat/rejtett2.txt
  examples/javitas/generalt/evfolyam.txt examples/javitas/generalt/kiegeszites.txt
  examples/javitas/generalt/szovegkent.txt examples/javitas/hivatkozasok/feladat.txt
  examples/javitas/hivatkozasok/megoldas.txt
  examples/javitas/jegyzet.csv examples/javitas/run_autograder
  examples/javitas/valaszok/helyes_1.txt examples/javitas/valaszok/helyes_2.txt
  examples/javitas/valaszok/hiba_tablanev.txt examples/javitas/valaszok/hibas_gt.txt
  examples/javitas/valaszok/hibas_kapcsolat.txt examples/javitas/valaszok/hibas_oszlopok.txt
  examples/javitas/valaszok/tiltott_minus.txt)
# The manual pages, under share/man/: the English one and its Hungarian
# translation, which man finds for a Hungarian locale or with -L hu.
kezikonyvek=(man1/relalg.1 hu/man1/relalg.1)

echo
echo "==== cmake --install into a scratch prefix"
cmake --install build --prefix "$ideiglenes/elotag" >/dev/null
fajllista "$ideiglenes/elotag" >"$ideiglenes/telepitett.txt"
printf '%s\n' bin/relalg share/doc/relalg/README.md "${dokumentumok[@]/#/share/doc/relalg/}" \
  share/doc/relalg/examples/kurzusok.txt "${peldak[@]/#/share/doc/relalg/}" "${kezikonyvek[@]/#/share/man/}" |
  LC_ALL=C sort >"$ideiglenes/vart_lista.txt"
diff -u "$ideiglenes/vart_lista.txt" "$ideiglenes/telepitett.txt" ||
  hiba "cmake --install put other files than the listed ones"
for d in README.md "${dokumentumok[@]}" "${peldak[@]}"; do
  cmp -s "$d" "$ideiglenes/elotag/share/doc/relalg/$d" || hiba "installed $d differs"
done
for k in "${kezikonyvek[@]}"; do
  grep -q "relalg $verzio" "$ideiglenes/elotag/share/man/$k" ||
    hiba "the installed manual page $k does not show the version $verzio"
done
echo "package: cmake --install put exactly the $(wc -l <"$ideiglenes/vart_lista.txt") listed files"

echo
echo "==== Debian package"
rm -f build/relalg_*.deb
(cd build && cpack -G DEB)
debek=(build/relalg_*.deb)
[ ${#debek[@]} -eq 1 ] && [ -f "${debek[0]}" ] || hiba "cpack made no single build/relalg_*.deb"
deb=${debek[0]}
dpkg-deb --info "$deb"
[ "$(dpkg-deb --field "$deb" Version)" = "$verzio" ] || hiba "$deb: Version is not $verzio"
fuggosegek=$(dpkg-deb --field "$deb" Depends)
case $fuggosegek in
  *libc6*) ;;
  *) hiba "$deb: Depends lacks libc6 (dpkg-shlibdeps did not run?): '$fuggosegek'" ;;
esac
dpkg-deb --contents "$deb"

echo
echo "==== lintian $deb"
# Errors fail the step (lintian's exit status), warnings and notes are only
# shown. Its remark about running as root is not about the package.
lintian_kod=0
lintian --fail-on error --display-info --pedantic "$deb" >"$ideiglenes/lintian.txt" 2>&1 ||
  lintian_kod=$?
grep -v 'running with root privileges' "$ideiglenes/lintian.txt" || true
lintian_hiba=$(grep -c '^E: ' "$ideiglenes/lintian.txt" || true)
lintian_figy=$(grep -c '^W: ' "$ideiglenes/lintian.txt" || true)
[ "$lintian_kod" -eq 0 ] && [ "$lintian_hiba" -eq 0 ] ||
  hiba "lintian: exit status $lintian_kod, $lintian_hiba errors"
echo "package: lintian: no error, $lintian_figy warnings"

# Every path the package holds, with a leading /; a path that is already there
# before the install must be a directory (/usr, /usr/bin, ...).
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^$' |
  LC_ALL=C sort >"$ideiglenes/deb_utak.txt"
meglevo() {
  local ut
  while read -r ut; do
    if [ -e "$ut" ] || [ -L "$ut" ]; then echo "$ut"; fi
  done <"$ideiglenes/deb_utak.txt"
}

# dpkg's state of the package: empty, or ending in not-installed, when it is
# not on the machine.
allapot() { dpkg-query -W -f='${Status}' relalg 2>/dev/null || true; }
ismeretlen() { case $(allapot) in '' | *not-installed) return 0 ;; *) return 1 ;; esac; }

if [ "$(id -u)" -ne 0 ]; then
  echo "package: not root: the dpkg -i check is skipped"
elif ! ismeretlen; then
  hiba "a package named relalg is on the machine already ($(allapot)); remove it first (dpkg -r relalg)"
else
  meglevo >"$ideiglenes/elotte.txt"
  while read -r ut; do
    [ -d "$ut" ] && [ ! -L "$ut" ] || hiba "$ut is there before the install and is no directory"
  done <"$ideiglenes/elotte.txt"

  echo
  echo "==== dpkg -i $deb"
  telepitve=1
  dpkg -i "$deb" </dev/null
  [ "$(command -v relalg)" = /usr/bin/relalg ] || hiba "relalg on PATH is '$(command -v relalg || true)'"

  echo "==== relalg --version"
  relalg --version </dev/null >"$ideiglenes/kapott_verzio.txt" || hiba "relalg --version failed"
  cat "$ideiglenes/kapott_verzio.txt"
  cmp -s "$ideiglenes/verzio.txt" "$ideiglenes/kapott_verzio.txt" ||
    hiba "relalg --version does not print exactly 'relalg $verzio'"

  echo "==== relalg /usr/share/doc/relalg/examples/kurzusok.txt"
  relalg /usr/share/doc/relalg/examples/kurzusok.txt "$ideiglenes/kapott.txt" </dev/null \
    >"$ideiglenes/konzol.txt" || hiba "the installed program failed on the installed example"
  [ ! -s "$ideiglenes/konzol.txt" ] || hiba "the example printed: $(cat "$ideiglenes/konzol.txt")"
  cmp -s "$ideiglenes/vart.txt" "$ideiglenes/kapott.txt" ||
    hiba "the installed program wrote another output than build/relalg"
  tail -n 4 "$ideiglenes/kapott.txt"

  # Each page as man finds it (the Hungarian one by its language), rendered
  # in a UTF-8 locale, as a reader of the accented page has one: in the C
  # locale groff has no glyph for some Hungarian letters and says so.
  for k in "${kezikonyvek[@]}"; do
    case $k in
      hu/*) nyelv=(-L hu) ;;
      *) nyelv=() ;;
    esac
    echo "==== man ${nyelv[*]} relalg"
    oldal=$(man "${nyelv[@]}" -w relalg)
    [ "$oldal" = "/usr/share/man/$k.gz" ] || hiba "man ${nyelv[*]} -w relalg gives '$oldal'"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$oldal" 2>"$ideiglenes/man_hibak.txt" \
      >"$ideiglenes/man.txt" || hiba "man -l $oldal failed"
    [ ! -s "$ideiglenes/man_hibak.txt" ] || { cat "$ideiglenes/man_hibak.txt" >&2; hiba "man -l $oldal warned"; }
    grep -q "relalg $verzio" "$ideiglenes/man.txt" || hiba "$oldal does not show $verzio"
    mandoc -T lint -W warning "$oldal" || hiba "mandoc -T lint found problems in $oldal"
    head -n 4 "$ideiglenes/man.txt"
    echo "package: $oldal renders without warnings ($(wc -l <"$ideiglenes/man.txt") lines)"
  done

  echo
  echo "==== dpkg -r relalg"
  dpkg -r relalg </dev/null
  telepitve=
  ismeretlen || hiba "dpkg still holds relalg after dpkg -r: $(allapot)"
  meglevo >"$ideiglenes/utana.txt"
  diff -u "$ideiglenes/elotte.txt" "$ideiglenes/utana.txt" ||
    hiba "dpkg -r left paths of the package behind (lines with +)"
  echo "package: dpkg -r left none of the package's $(wc -l <"$ideiglenes/deb_utak.txt") paths"
fi

echo
echo "==== Windows zip"
rm -f build-windows/relalg-*.zip
(cd build-windows && cpack -G ZIP)
zip=build-windows/relalg-$verzio-win64.zip
[ -f "$zip" ] || hiba "cpack made no $zip"
mappa=relalg-$verzio-win64
# Folder entries (doc/, bench/), should the zip hold them, are no files.
unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort >"$ideiglenes/zip_lista.txt"
printf '%s\n' "$mappa/README.txt" "${dokumentumok[@]/#/$mappa/}" "${peldak[@]/#/$mappa/}" "$mappa/kurzusok.txt" \
  "$mappa/relalg.exe" |
  LC_ALL=C sort >"$ideiglenes/vart_zip.txt"
diff -u "$ideiglenes/vart_zip.txt" "$ideiglenes/zip_lista.txt" || hiba "$zip holds other files than the listed ones"
echo "package: $zip holds exactly: $(tr '\n' ' ' <"$ideiglenes/zip_lista.txt")"
# Extracted inside the wine prefix's reach (the whole file system is drive Z:).
kicsomagolt=build-windows/zip_proba
rm -rf "$kicsomagolt"
unzip -q "$zip" -d "$kicsomagolt"
cmp -s README.md "$kicsomagolt/$mappa/README.txt" || hiba "README.txt in the zip is not README.md"
for d in "${dokumentumok[@]}" "${peldak[@]}"; do
  cmp -s "$d" "$kicsomagolt/$mappa/$d" || hiba "$d in the zip differs"
done
cmp -s examples/kurzusok.txt "$kicsomagolt/$mappa/kurzusok.txt" || hiba "kurzusok.txt in the zip differs"

echo
wine_elokeszit package
echo "==== wine relalg.exe --version, and the example"
# The program ends every run with the command processor's pause prompt,
# which returns at once at the end of standard input.
"$WINE" "$kicsomagolt/$mappa/relalg.exe" --version </dev/null 2>/dev/null | tr -d '\r' |
  head -n 1 >"$ideiglenes/exe_verzio.txt" || true
cat "$ideiglenes/exe_verzio.txt"
cmp -s "$ideiglenes/verzio.txt" "$ideiglenes/exe_verzio.txt" ||
  hiba "relalg.exe --version does not print 'relalg $verzio' first"
(cd "$kicsomagolt/$mappa" && "$WINE" relalg.exe kurzusok.txt kimenet.txt </dev/null >/dev/null 2>&1) ||
  hiba "relalg.exe from the zip failed on kurzusok.txt under wine"
cmp -s "$ideiglenes/vart_crlf.txt" "$kicsomagolt/$mappa/kimenet.txt" ||
  hiba "relalg.exe from the zip wrote another output than build/relalg (with CRLF line ends)"
echo "package: relalg.exe from the zip wrote the expected output"
rm -rf "$kicsomagolt"

echo
echo "==== summary"
echo "  $deb: $(stat -c %s "$deb") bytes, installed size $(dpkg-deb --field "$deb" Installed-Size) KiB"
echo "  $zip: $(stat -c %s "$zip") bytes"
echo "  lintian: no error, $lintian_figy warnings"
echo "  the whole step took $((SECONDS - kezdet)) s"
