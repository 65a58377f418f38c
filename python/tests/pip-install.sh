#!/usr/bin/env bash
# The package as pip installs it from the checkout, offline, with the build tools Debian ships:
# into a fresh virtual environment (which sees the system's pytest and mypy), where the tests
# then run against it; and as a wheel, into a bare environment of its own.
#   pip-install.sh PYTHON SOURCE_DIR WORK_DIR
# CMake builds in WORK_DIR/build, kept from one run to the next: the first run builds the
# engine, later ones only what changed.
set -euo pipefail
python="$1" source="$2" work="$3"
export PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INDEX=1 PIP_NO_CACHE_DIR=1 DOTARU_PYTHON_BUILD_DIR="$work/build"
unset DOTARU_PYTHON_MODULE_DIR PYTHONPATH
rm -rf "$work/venv" "$work/bare" "$work/dist"
mkdir -p "$work"

"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/pip" install --no-build-isolation -q "$source"
"$work/venv/bin/pip" wheel --no-build-isolation --no-deps -q -w "$work/dist" "$source"

# The wheel alone, in an environment without the system's packages.
wheel=("$work/dist"/dotaru-*.whl)
# Listed whole first: grep -q would end the listing early, and pipefail take its broken pipe for a failure.
listing="$("$python" -m zipfile -l "${wheel[0]}")"
grep -q "dotaru/Dotaru_DotaruCore.bundle/turkish-patterns.bin" <<<"$listing" ||
  { echo "FAIL: the wheel holds no pattern table"; exit 1; }
"$python" -m venv "$work/bare"
"$work/bare/bin/pip" install -q "${wheel[0]}"
out="$(cd "$work" && printf 'nasilsin omer\n' | "$work/bare/bin/python" -m dotaru)"
[ "$out" = "nasılsın ömer" ] || { echo "FAIL: python -m dotaru from the wheel printed \"$out\""; exit 1; }
out="$(cd "$work" && "$work/bare/bin/python" -c 'import dotaru; print(dotaru.deasciify_batch(["cok", "guzel"]))')"
[ "$out" = "['çok', 'güzel']" ] || { echo "FAIL: deasciify_batch from the wheel gave $out"; exit 1; }
# The word check from the wheel: the frequency list inside it, the system's dictionaries.
grep -q "Dotaru_DotaruCore.bundle/turkish-word-frequencies.bin" <<<"$listing" ||
  { echo "FAIL: the wheel holds no word-frequency list"; exit 1; }
text='Calc ve Impress, ontanimli deger ile onizleme acar. URL ve API.'
out="$(cd "$work" && echo "$text" | "$work/bare/bin/python" -m dotaru --check-words 2>&1; echo "exit $?")"
expected="$(echo "$text" | "$DOTARU_CLI" --check-words 2>&1 | sed 's/^dotaru-deasciify:/python -m dotaru:/'; echo "exit $?")"
[ "$out" = "$expected" ] ||
  { echo "FAIL: python -m dotaru --check-words from the wheel printed \"$out\", not \"$expected\""
    exit 1; }

cd "$work"
DOTARU_PYTHON_INSTALLED_UNDER="$work/venv" exec "$work/venv/bin/python" -m pytest -q -p no:cacheprovider "$source/python/tests"
