#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own. The folders form one
# stack, top to bottom:
#   ui → app → session → engine | schema → db → dbaccess → base → platform
# A file may include its own folder and any folder lower in the stack; engine and schema sit
# side by side and include neither each other. Only src/ui may use Qt Widgets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/src"

declare -A rank=([platform]=0 [base]=1 [dbaccess]=2 [db]=3 [schema]=4 [engine]=4 [session]=5 [app]=6 [ui]=7)

failed=0
while IFS= read -r -d '' file; do
  folder=${file%%/*}
  [[ -n "${rank[$folder]+x}" ]] || continue
  while IFS=: read -r line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z]+)\/.*/\1/' <<<"$text")
    [[ "$target" == "$folder" ]] && continue
    if [[ -z "${rank[$target]+x}" ]]; then
      echo "src/$file:$line: includes a header of unknown folder '$target': $text"
      failed=1
    elif (( rank[$target] >= rank[$folder] )); then
      echo "src/$file:$line: $folder must not include $target: $text"
      failed=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$file" || true)
  if [[ "$folder" != ui ]]; then
    while IFS=: read -r line text; do
      echo "src/$file:$line: only src/ui may use Qt Widgets: $text"
      failed=1
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(QtWidgets|QApplication|QWidget|QMainWindow|QDialog|QMessageBox|QFileDialog)\b' "$file" || true)
  fi
done < <(find . -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) -printf '%P\0' | sort -z)

if (( failed )); then
  echo "Include check failed: a folder includes one above it (see the stack at the top of scripts/check-layers.sh)." >&2
  exit 1
fi
echo "Include check passed."
