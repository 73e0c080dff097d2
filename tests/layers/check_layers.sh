#!/usr/bin/env bash
# Fails on an #include that crosses a layer the table below forbids. Usage: check_layers.sh SOURCE_ROOT
#
#   board (pure rules) <- data <- game, title, online (none includes another) <- scenes <- launcher, tools
#   engine includes no game folder; the online client does not include the scene components beside it;
#   server shares only the leaf libraries.
#
# Each folder lists the folders its files may include, besides itself; the most specific folder of a file
# counts. tests, bench and fuzz may include anything.
set -euo pipefail
root=${1:?usage: check_layers.sh SOURCE_ROOT}
cd "$root"

leaves="compat outcome textrules"
declare -A allowed=(
  [board]="compat"
  [compat]=""
  [outcome]=""
  [textrules]=""
  [text]=""
  [engine]="$leaves"
  [app]="engine $leaves"
  [data]="board app engine text $leaves"
  [online/client]="engine server $leaves"
  [online]="online/client data board app engine text $leaves"
  [game]="data board app engine text $leaves"
  [title]="data board app engine text $leaves"
  [scenes/art]="engine text $leaves"
  [scenes]="scenes/art game title online data board app engine text $leaves"
  [launcher]="scenes game title online online/client data board app engine text $leaves"
  [server]="$leaves"
  [tools]="scenes game title online online/client data board app engine text $leaves"
)

# The most specific folder of the table that holds `path`, or nothing.
layer_of() {
  local path=$1 best=""
  for layer in "${!allowed[@]}"; do
    if [[ $path == "$layer"/* && ${#layer} -gt ${#best} ]]; then best=$layer; fi
  done
  printf '%s' "$best"
}

status=0
while IFS= read -r file; do
  from=$(layer_of "$file")
  [[ -n $from ]] || continue
  while IFS= read -r line; do
    target=${line#*\"}
    target=${target%%\"*}
    to=$(layer_of "$target")
    [[ -n $to && $to != "$from" ]] || continue
    ok=false
    for may in ${allowed[$from]}; do
      if [[ $to == "$may" || $to == "$may"/* ]]; then ok=true; fi
    done
    if ! $ok; then
      echo "$file: includes $target ($from may not include $to)"
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "${!allowed[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
exit $status
