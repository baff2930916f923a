#!/usr/bin/env bash
# Formats the tree's C++ sources with its .clang-format.
#   tools/format.sh          rewrite the files in place
#   tools/format.sh --check  change nothing; list the files that differ, fail if any
# The version is pinned: another clang-format may lay the same code out
# differently, and the check would then fail on code nobody touched.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tool=clang-format-14
command -v "$tool" >/dev/null || { echo "format.sh: $tool is not installed (tools/setup.sh installs it)" >&2; exit 2; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
if [ "${1:-}" = "--check" ]; then
  bad=()
  for f in "${files[@]}"; do
    "$tool" --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if ((${#bad[@]})); then
    printf 'not formatted (run tools/format.sh): %s\n' "${bad[@]}"
    exit 1
  fi
  echo "format.sh: ${#files[@]} files formatted"
else
  "$tool" -i "${files[@]}"
fi
