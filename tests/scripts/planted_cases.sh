# The harness of the source checks' tests, sourced with the check as $1: the
# caller defines base(), which lays a tree that passes in "$tmp/t"; each
# `cas expected file line` plants one line in it and says whether the check
# must pass or fail; `fin` reports.
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

cas() { # expected (pass|fail), file, line
  base
  mkdir -p "$(dirname "$tmp/t/$2")"
  printf '%s\n' "$3" >>"$tmp/t/$2"
  if "$check" "$tmp/t" >"$tmp/out" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$1" ]; then
    echo "FAILED: $2 with '$3': expected $1, got $got"
    cat "$tmp/out"
    failures=$((failures + 1))
  fi
}

fin() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
  fi
  echo "all cases gave what they should"
}
