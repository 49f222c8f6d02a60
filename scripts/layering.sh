#!/usr/bin/env bash
# Checks that every library of the program includes only its own headers and those of the
# layers below it, as its link line allows: reads every #include "..." of every source and
# header of the libraries and fails on one that reaches upward or sideways. The field model
# and the layer below it include no Qt header at all.
# Usage: scripts/layering.sh [root] (default: the project). Prints one line per offending
# include and closes with "layering: N files, M upward includes"; exits non-zero on any.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

# The libraries from the bottom up, and what each links below itself (CMakeLists.txt).
declare -A allowed=(
  [base]="base"
  [files]="files"
  [field]="field base"
  [gui]="gui files base"
  [plot]="plot field gui files base"
  [scene_file]="scene_file field gui files base"
  [scene]="scene scene_file plot field gui files base"
  [widgets]="widgets gui files base"
  [forms]="forms widgets scene scene_file plot field gui files base"
)
# Layers whose code links no Qt.
declare -A without_qt=([base]=1 [field]=1)

# The scene files' reader and writer form a library of their own inside scene/, below the scene.
scene_file_names=" ExactNumber JsonCursor RecoveryFile SceneData SceneFile SceneLimits SceneReader SceneRules SceneWriter "

# The layer of a path relative to the root; empty for one outside the libraries.
layer_of() {
  local path=$1 name
  case "$path" in
    platform/base/*) echo base ;;
    platform/files/*) echo files ;;
    platform/gui/*) echo gui ;;
    platform/*/*) ;;
    platform/*) echo widgets ;;
    field/*) echo field ;;
    plot/*) echo plot ;;
    scene/*/*) ;;
    scene/*)
      name=${path#scene/}
      name=${name%.*}
      if [[ "$scene_file_names" == *" $name "* ]]; then echo scene_file; else echo scene; fi ;;
    ui/*) echo forms ;;
  esac
}

files=0
upward=0
while IFS= read -r file; do
  layer=$(layer_of "$file")
  [ -n "$layer" ] || continue
  files=$((files + 1))
  while IFS=: read -r line text; do
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target=${BASH_REMATCH[1]}
      target_layer=$(layer_of "$target")
      if [ -z "$target_layer" ]; then
        echo "$file:$line: includes \"$target\", which is no header of a library"
        upward=$((upward + 1))
      elif [[ " ${allowed[$layer]} " != *" $target_layer "* ]]; then
        echo "$file:$line: includes \"$target\" of layer $target_layer, which layer $layer does not link"
        upward=$((upward + 1))
      fi
    elif [ -n "${without_qt[$layer]:-}" ] && [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[^>]*)\> ]]; then
      echo "$file:$line: includes <${BASH_REMATCH[1]}>, but layer $layer links no Qt"
      upward=$((upward + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find platform field plot scene ui -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

echo "layering: $files files, $upward upward includes"
[ "$upward" -eq 0 ]
