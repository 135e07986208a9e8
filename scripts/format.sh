#!/usr/bin/env bash
# Formats C++ files with the committed .clang-format (includes regrouped and
# sorted in the one order it gives).
# Usage: scripts/format.sh [--check] [FILE...]
#   no files: every .cpp and .h under git;  --check: change nothing, list
#   the files that differ and exit 1 when there are any.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
fmt="$(command -v clang-format || command -v clang-format-14 || true)"
if [[ -z "$fmt" ]]; then
  echo "format.sh: clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi
check=0
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
differ=0
for f in "${files[@]}"; do
  if ((check)); then
    if ! "$fmt" --style=file "$f" | cmp -s - "$f"; then
      echo "$f"
      differ=1
    fi
  else
    "$fmt" --style=file -i "$f"
  fi
done
exit "$differ"
