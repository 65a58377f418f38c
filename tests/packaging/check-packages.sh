#!/usr/bin/env bash
# Builds the Debian packages from the build tree and checks what they hold and depend on, then
# runs the command-line program from the unpacked files, far from any build tree.
#   check-packages.sh CPACK_CONFIG VERSION APP_ID WITH_APP(ON/OFF) WITH_FCITX5(ON/OFF) [WITH_PYTHON(ON/OFF)]
set -euo pipefail
config="$1" version="$2" appId="$3" withApp="$4" withFcitx5="${5:-OFF}" withPython="${6:-OFF}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }

arch="$(dpkg --print-architecture)"
cli="$work/out/dotaru-deasciify_${version}_${arch}.deb"
app="$work/out/dotaru_${version}_${arch}.deb"
fcitx5="$work/out/dotaru-fcitx5_${version}_${arch}.deb"
python="$work/out/python3-dotaru_${version}_${arch}.deb"
[ -f "$cli" ] || { ls "$work/out"; echo "FAIL: no $(basename "$cli")"; exit 1; }

# Every file a package must hold.
holds() {
  local deb="$1"; shift
  local listing
  listing="$(dpkg-deb -c "$deb" | awk '{print $6}')"
  for path in "$@"; do
    grep -qxF "./$path" <<<"$listing" || fail "$(basename "$deb") lacks $path"
  done
}
# Dependencies a package must and must not name.
depends() {
  local deb="$1" field
  field="$(dpkg-deb -f "$deb" Depends)"
  shift
  for want in "$@"; do
    if [ "${want:0:1}" = "!" ]; then
      grep -q "${want:1}" <<<"$field" && fail "$(basename "$deb") should not depend on ${want:1}: $field"
    else
      grep -q "$want" <<<"$field" || fail "$(basename "$deb") does not depend on $want: $field"
    fi
  done
  return 0
}

# Each package's copyright file, naming the data it holds from elsewhere.
copyright() {
  local deb="$1" package="$2"
  holds "$deb" "usr/share/doc/$package/copyright"
  local text
  text="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/copyright" 2>/dev/null)" || true
  grep -q "turkish-word-frequencies" <<<"$text" ||
    fail "$(basename "$deb"): the copyright file does not name the frequency list"
}
copyright "$cli" dotaru-deasciify
holds "$cli" usr/bin/dotaru-deasciify usr/share/man/man1/dotaru-deasciify.1 \
  usr/share/dotaru/Dotaru_DotaruCore.bundle/turkish-patterns.tsv \
  usr/share/dotaru/Dotaru_DotaruCore.bundle/turkish-patterns.bin \
  usr/share/dotaru/Dotaru_DotaruCore.bundle/turkish-mode-LICENSE.txt
# The command line needs neither Qt nor X11.
depends "$cli" "libicu" "libstdc++6" "!libqt6" "!libx11" "!libsodium"

if [ "$withApp" = ON ]; then
  [ -f "$app" ] || { ls "$work/out"; echo "FAIL: no $(basename "$app")"; exit 1; }
  icons=()
  for size in 16 22 24 32 48 64 128 256 512; do
    icons+=("usr/share/icons/hicolor/${size}x${size}/apps/$appId.png")
  done
  copyright "$app" dotaru
  holds "$app" usr/bin/dotaru usr/share/man/man1/dotaru.1 "usr/share/applications/$appId.desktop" \
    "usr/share/icons/hicolor/scalable/apps/$appId.svg" "${icons[@]}" \
    usr/share/dotaru/licenses/libsodium-LICENSE.txt \
    usr/share/gnome-shell/extensions/dotaru@dotaru.org/metadata.json \
    usr/share/gnome-shell/extensions/dotaru@dotaru.org/extension.js \
    usr/share/dotaru/kwin/dotaru-front-window.js
  depends "$app" "dotaru-deasciify (= $version)" libicu libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 \
    libqt6network6 libqt6dbus6 libx11-6 libxtst6 libxres1 libxkbcommon libatspi2.0-0 libsodium
  # The pattern data comes with the command-line package only.
  grep -q turkish-patterns <<<"$(dpkg-deb -c "$app")" && fail "both packages hold the pattern data"

  mkdir -p "$work/root"
  dpkg-deb -x "$app" "$work/root"
  entry="$work/root/usr/share/applications/$appId.desktop"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry does not validate"
  fi
  # The manual page renders without a warning and documents the requests a later launch hands over.
  page="$work/root/usr/share/man/man1/dotaru.1"
  if rendered="$(MANWIDTH=100 man --warnings -l "$page" 2>"$work/man.err")"; then
    [ -s "$work/man.err" ] && fail "man warns about dotaru.1: $(cat "$work/man.err")"
    for option in --toggle "--show SECTION" --help org.dotaru.Dotaru dotaru.lock; do
      grep -qF -- "$option" <<<"$rendered" || fail "dotaru.1 does not mention $option"
    done
  else
    fail "man cannot render dotaru.1: $(cat "$work/man.err")"
  fi
  for key in "Name=Dotaru" "Comment=" "Comment\[tr\]=" "Icon=$appId" "Categories=" "StartupWMClass=Dotaru" \
    "Exec=dotaru"; do
    grep -q "^$key" "$entry" || fail "the desktop entry has no $key"
  done
  # Each PNG is drawn at the size its folder names (bytes 16-23 of a PNG: width, height).
  for size in 16 48 256; do
    png="$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$appId.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
      awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
  done
fi

if [ "$withFcitx5" = ON ]; then
  [ -f "$fcitx5" ] || { ls "$work/out"; echo "FAIL: no $(basename "$fcitx5")"; exit 1; }
  multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
  copyright "$fcitx5" dotaru-fcitx5
  holds "$fcitx5" "usr/lib/$multiarch/fcitx5/libdotaru-fcitx5.so" usr/share/fcitx5/addon/dotaru.conf \
    usr/share/fcitx5/inputmethod/dotaru.conf
  # The addon runs inside fcitx5 and needs the tray; it brings neither Qt nor IBus.
  depends "$fcitx5" "dotaru (= $version)" "fcitx5" libfcitx5core libfcitx5utils libicu "!libqt6" "!libibus"
  # Not the IBus engine's package: the addon is the only thing in it besides its documents.
  grep -q -e dotaru-ibus-engine -e turkish-patterns <<<"$(dpkg-deb -c "$fcitx5")" &&
    fail "dotaru-fcitx5 holds another package's files"
  mkdir -p "$work/fcitx5"
  dpkg-deb -x "$fcitx5" "$work/fcitx5"
  grep -qx "Library=libdotaru-fcitx5" "$work/fcitx5/usr/share/fcitx5/addon/dotaru.conf" ||
    fail "the addon file does not name the library"
  grep -qx "Addon=dotaru" "$work/fcitx5/usr/share/fcitx5/inputmethod/dotaru.conf" ||
    fail "the input-method file does not name the addon"
  ldd "$work/fcitx5/usr/lib/$multiarch/fcitx5/libdotaru-fcitx5.so" | grep "not found" &&
    fail "the addon has libraries that are not found"
  # Fcitx5 looks up this one symbol; the core's own symbols stay inside.
  exported="$(nm -D --defined-only "$work/fcitx5/usr/lib/$multiarch/fcitx5/libdotaru-fcitx5.so" | grep -c " T " || true)"
  [ "$exported" = 1 ] || fail "the addon exports $exported functions, not only its factory"
fi

# Unpacked under an unusual prefix, the program finds its pattern data beside itself.
mkdir -p "$work/elsewhere/opt/some prefix"
dpkg-deb -x "$cli" "$work/elsewhere/opt/some prefix"
out="$(printf 'nasilsin omer' | "$work/elsewhere/opt/some prefix/usr/bin/dotaru-deasciify")" ||
  fail "the unpacked dotaru-deasciify failed"
[ "$out" = "nasılsın ömer" ] || fail "the unpacked dotaru-deasciify printed \"$out\""
where="$("$work/elsewhere/opt/some prefix/usr/bin/dotaru-deasciify" --version | sed -n 's/^pattern data: //p')"
[ "$where" = "$work/elsewhere/opt/some prefix/usr/share/dotaru/Dotaru_DotaruCore.bundle" ] ||
  fail "the unpacked dotaru-deasciify reads its patterns from $where"

if [ "$withPython" = ON ]; then
  [ -f "$python" ] || { ls "$work/out"; echo "FAIL: no $(basename "$python")"; exit 1; }
  # The package dotaru: its Python files and type stub around the extension.
  copyright "$python" python3-dotaru
  holds "$python" usr/lib/python3/dist-packages/dotaru/__init__.py usr/lib/python3/dist-packages/dotaru/__main__.py \
    usr/lib/python3/dist-packages/dotaru/_dotaru.pyi usr/lib/python3/dist-packages/dotaru/py.typed
  # The listing whole first: grep -q ending it early would fail the pipe under pipefail.
  pythonFiles="$(dpkg-deb -c "$python" | awk '{print $6}')"
  grep -qE '^\./usr/lib/python3/dist-packages/dotaru/_dotaru\.cpython-[0-9]+-[^/]*\.so$' <<<"$pythonFiles" ||
    fail "$(basename "$python") holds no extension dotaru._dotaru in usr/lib/python3/dist-packages"
  # The pattern data comes from the command-line package; the interpreter loads the module, so
  # it names python3 and no libpython.
  depends "$python" "dotaru-deasciify (= $version)" "python3 (>= " "python3 (<< " libicu libstdc++6 \
    "!libqt6" "!libx11" "!libpython"
  grep -q turkish-patterns <<<"$pythonFiles" && fail "python3-dotaru holds the pattern data"
  # Unpacked beside the command line under the same unusual prefix, the module finds the data.
  dpkg-deb -x "$python" "$work/elsewhere/opt/some prefix"
  out="$(PYTHONPATH="$work/elsewhere/opt/some prefix/usr/lib/python3/dist-packages" python3 -c \
    'import dotaru; print(dotaru.deasciify("nasilsin omer"))')" || fail "the unpacked python3-dotaru failed"
  [ "$out" = "nasılsın ömer" ] || fail "the unpacked python3-dotaru printed \"$out\""
  out="$(printf 'cok guzel' | PYTHONPATH="$work/elsewhere/opt/some prefix/usr/lib/python3/dist-packages" python3 -m dotaru)" ||
    fail "the unpacked python3-dotaru's python -m dotaru failed"
  [ "$out" = "çok güzel" ] || fail "the unpacked python3-dotaru's python -m dotaru printed \"$out\""
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: $(cd "$work/out" && ls ./*.deb | tr '\n' ' ')"
