#!/usr/bin/env bash
# Checks that the production C++ (everything but the tests and the fuzz harnesses) follows the
# root .clang-format; prints the differences and fails where it does not. To mend a file:
# clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!:tests/**' ':!:fuzz/**')
clang-format --dry-run --Werror "${files[@]}"
echo "check-format.sh: ${#files[@]} files follow .clang-format"
