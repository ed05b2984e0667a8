#!/usr/bin/env bash
# Lists the C++ files that clang-format would change and fails when there is any.
# With no arguments it checks every tracked .cpp and .h file; otherwise the files given.
# `ninja -C build format` (or clang-format -i on the files listed) fixes them.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
clang_format=${CLANG_FORMAT:-clang-format}

if [ $# -eq 0 ]; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    files=("$@")
fi

status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 "$clang_format" --style=file --dry-run --Werror 2>&1) || status=$?
mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)

if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted with clang-format (${#unformatted[@]} of ${#files[@]} files):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    # clang-format itself failed: missing, or a file it could not read.
    echo "$report" >&2
    exit "$status"
fi
echo "All ${#files[@]} files formatted."
