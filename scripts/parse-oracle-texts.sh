#!/usr/bin/env bash
# Parses every Oracle statement shape the tests kept (one per line, in files named after the
# test that made them) with sqlfluff's Oracle dialect, in one run: a syntax slip in generated
# SQL fails here as it would on the server. Statement shapes only: literals are 'x', binds NULL.
set -euo pipefail
folder=${1:?folder of kept statements}
if [[ ! -d "$folder" ]] || ! compgen -G "$folder/*.sql" >/dev/null; then
  echo "no statements kept"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat "$folder"/*.sql | sort -u >"$work/all.sql"
printf '[sqlfluff]\ndialect = oracle\nlarge_file_skip_byte_limit = 0\n' >"$work/config"
echo "parsing $(wc -l <"$work/all.sql") statement shapes"
# sqlfluff's time grows faster than the file: small parts, several at once, take a fraction of
# one run over everything.
mkdir "$work/parts"
split -l 40 -d -a 4 --additional-suffix=.sql "$work/all.sql" "$work/parts/part"
set +e
find "$work/parts" -name 'part*.sql' -print0 |
  xargs -0 -P "$(nproc)" -I{} sh -c 'sqlfluff parse --config "$1" --nocolor "$2" >"$2.out" 2>&1; echo $? >"$2.status"' \
    _ "$work/config" {}
set -e
failed=0
for part in "$work"/parts/part*.sql; do
  refused=$(grep -E '^L: *[0-9]+ \| P: *[0-9]+ \| +PRS' "$part.out" | sed -E 's/^L: *([0-9]+) .*/\1/' | sort -un || true)
  if [[ -z "$refused" ]]; then
    if [[ "$(cat "$part.status")" != 0 ]]; then
      tail -20 "$part.out"
      failed=1
    fi
    continue
  fi
  failed=1
  for line in $refused; do
    statement=$(sed -n "${line}p" "$part")
    echo "Oracle parse refuses: $statement"
    echo "  made by: $(grep -lF -- "$statement" "$folder"/*.sql | xargs -n1 basename | sed 's/-[0-9a-f]*\.sql$//' | sort -u | tr '\n' ' ')"
  done
  grep -E 'PRS' "$part.out" | head -40
done
exit "$failed"
