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
set +e
sqlfluff parse --config "$work/config" --nocolor "$work/all.sql" >"$work/out.txt" 2>&1
status=$?
set -e
refused=$(grep -E '^L: *[0-9]+ \| P: *[0-9]+ \| +PRS' "$work/out.txt" | sed -E 's/^L: *([0-9]+) .*/\1/' | sort -un || true)
if [[ -z "$refused" ]]; then
  if ((status != 0)); then
    cat "$work/out.txt" | tail -20
    exit "$status"
  fi
  exit 0
fi
for line in $refused; do
  statement=$(sed -n "${line}p" "$work/all.sql")
  echo "Oracle parse refuses: $statement"
  echo "  made by: $(grep -lF -- "$statement" "$folder"/*.sql | xargs -n1 basename | sed 's/-[0-9a-f]*\.sql$//' | sort -u | tr '\n' ' ')"
done
grep -E 'PRS' "$work/out.txt" | head -40
exit 1
