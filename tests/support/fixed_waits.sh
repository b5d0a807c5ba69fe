#!/usr/bin/env bash
# Fails when a test under the folder waits a fixed time of more than half a second: a test waits for
# what it waits for (QTRY_*, a signal spy, a still screen), so that it is as quick as the program and
# no slower on a fast machine than on a slow one. The one exception is a window in which something
# must not happen; its line says so with "fixed window: <why>".
set -euo pipefail

folder=${1:?the folder of the tests}
# A literal count of milliseconds above 500.
long='(50[1-9]|5[1-9][0-9]|[6-9][0-9]{2}|[1-9][0-9]{3,})'
found=$(grep -rnE --include='*.cpp' --include='*.h' "q(Wait|Sleep)\(\s*${long}\s*\)" "$folder" |
          grep -vE 'fixed window: \S' || true)
if [ -n "$found" ]; then
  echo "Fixed waits above 500 ms: wait for the event instead, or mark a window in which something must" >&2
  echo "not happen with \"// fixed window: <why>\" on its line." >&2
  echo "$found" >&2
  exit 1
fi
