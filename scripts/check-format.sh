#!/usr/bin/env bash
# The C++ written from now on follows .clang-format: every line of src/, tests/, bench/ and fuzz/
# changed since .clang-format itself last changed (and every new file not yet committed) must be
# as clang-format writes it. Older lines are left as they are, so no change ever reformats a
# whole file of someone else's.
#   scripts/check-format.sh          lists what differs, exit status 1 when anything does
#   scripts/check-format.sh --fix    formats those lines in place
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = "--fix" ] && fix=1
paths=(src tests bench fuzz)

base="$(git log -1 --format=%H -- .clang-format 2>/dev/null || true)"
if [ -z "$base" ]; then
  echo "format: error: no commit of .clang-format in this checkout's history (shallow clone?); nothing checked" >&2
  exit 0
fi

new_files=()
while IFS= read -r f; do new_files+=("$f"); done < <(git ls-files --others --exclude-standard -- "${paths[@]}" |
  grep -E '\.(cpp|h)$' || true)

if [ "$fix" -eq 1 ]; then
  git diff -M -U0 --no-color "$base" -- "${paths[@]}" |
    clang-format-diff -p1 -i -regex '.*\.(cpp|h)'
  [ ${#new_files[@]} -gt 0 ] && clang-format -i "${new_files[@]}"
  exit 0
fi

report="$(mktemp)"
trap 'rm -f "$report"' EXIT
git diff -M -U0 --no-color "$base" -- "${paths[@]}" | clang-format-diff -p1 -regex '.*\.(cpp|h)' >"$report" || true
for f in "${new_files[@]}"; do
  clang-format "$f" | diff -u --label "a/$f" --label "b/$f" "$f" - >>"$report" || true
done
if [ -s "$report" ]; then
  cat "$report"
  echo "format: the lines above differ from .clang-format; scripts/check-format.sh --fix formats them" >&2
  exit 1
fi
echo "format: lines changed since $(git log -1 --format=%h "$base") follow .clang-format"
