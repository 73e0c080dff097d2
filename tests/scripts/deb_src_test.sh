#!/usr/bin/env bash
# The deb-src entry that scripts/deps adds, over a table of apt configurations: each folder of fixtures/ is an
# /etc/apt with the stanza it must give in `expected` (empty: nothing to add), or `expected-failure` when it has
# no Debian archive to copy.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/lib/deb-src.sh"

failures=0
for case in "$here"/fixtures/*/; do
  name=$(basename "$case")
  got=$(deb_src_entry "$case" bookworm 2>"${TMPDIR:-/tmp}/deb-src-err.$$")
  status=$?
  if [ -f "$case/expected-failure" ]; then
    if [ $status -eq 0 ] || [ ! -s "${TMPDIR:-/tmp}/deb-src-err.$$" ]; then
      echo "FAIL $name: expected a failure with a message, got status $status and:"; echo "$got"
      failures=$((failures + 1))
    fi
  elif [ $status -ne 0 ] || [ "$got" != "$(cat "$case/expected")" ]; then
    echo "FAIL $name (status $status): expected"; cat "$case/expected"; echo "got"; echo "$got"
    failures=$((failures + 1))
  fi
done
rm -f "${TMPDIR:-/tmp}/deb-src-err.$$"
[ $failures -eq 0 ] && echo "all deb-src cases pass"
exit $(( failures > 0 ))
