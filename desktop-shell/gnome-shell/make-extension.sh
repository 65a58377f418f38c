#!/usr/bin/env bash
# Makes a GNOME Shell extension folder for one GNOME Shell from the extension's logic: GNOME Shell
# 43 and 44 load extension.js in the `imports` form, 45 and later only as an ES module. The logic
# is written once, in SOURCE/CLASS.js: one class CLASS with enable() and disable(), using the GI
# modules its `// gi:` line names and the shell's `global`; each form adds only its own imports
# and entry point. metadata.json keeps the shell versions of the form made.
#
#   make-extension.sh SOURCE OUTPUT SHELL_MAJOR     e.g. make-extension.sh dotaru@dotaru.org out/dotaru@dotaru.org 48
set -euo pipefail
source=$1 output=$2 major=$3
fail() {
  echo "make-extension: $*" >&2
  exit 1
}
[[ $major =~ ^[0-9]+$ ]] || fail "not a GNOME Shell major version: $major"
logic=("$source"/*.js)
[ ${#logic[@]} -eq 1 ] && [ -f "${logic[0]}" ] || fail "$source: not exactly one .js file"
class="$(basename "${logic[0]}" .js)"
read -r -a modules <<<"$(sed -n 's|^// gi: *||p' "${logic[0]}" | head -n 1)"

mkdir -p "$output"
script="$output/extension.js"
if ((major >= 45)); then
  {
    echo "// Made from $class.js for GNOME Shell 45 and later (an ES module)."
    for module in "${modules[@]}"; do echo "import $module from 'gi://$module';"; done
    echo "import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';"
    echo
    cat "${logic[0]}"
    cat <<END

export default class extends Extension {
    enable() {
        this._logic = new $class();
        this._logic.enable();
    }

    disable() {
        this._logic.disable();
        this._logic = null;
    }
}
END
  } >"$script.new"
else
  {
    echo "// Made from $class.js for GNOME Shell 43 and 44 (the imports form)."
    echo "'use strict';"
    [ ${#modules[@]} -eq 0 ] || echo "const { $(IFS=,; echo "${modules[*]}" | sed 's/,/, /g') } = imports.gi;"
    echo
    cat "${logic[0]}"
    cat <<END

function init() {
    return new $class();
}
END
  } >"$script.new"
fi
mv "$script.new" "$script"

# The versions of metadata.json that this form serves.
declared="$(sed -n 's/.*"shell-version": *\[\(.*\)\].*/\1/p' "$source/metadata.json")"
[ -n "$declared" ] || fail "$source/metadata.json: no shell-version on one line"
served=()
for version in $(grep -o '[0-9][0-9]*' <<<"$declared"); do
  if ((major >= 45 ? version >= 45 : version < 45)); then served+=("\"$version\""); fi
done
[ ${#served[@]} -gt 0 ] || fail "$source/metadata.json declares no version of this form"
list="$(IFS=,; echo "${served[*]}" | sed 's/,/, /g')"
sed "s/\"shell-version\": *\[.*\]/\"shell-version\": [$list]/" "$source/metadata.json" >"$output/metadata.json"
