#!/usr/bin/env bash
# tools/check-map's own test, on a scratch copy of the tracked files as they stand: the copy
# passes, and each of a table of changes that leaves the map untrue (a file that no README
# or list names, a README that names a file that is gone, a folder without its README)
# fails, naming the file.
# usage: bash tests/tools/check_map_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# check-map goes by git's list, so the copy is a repository of its own; a file deleted but
# not yet committed is left out, as check-map leaves it out.
git ls-files -z | tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$scratch"
git -C "$scratch" init -q
git -C "$scratch" add -A
git -C "$scratch" -c user.name=test -c user.email=test@example.org commit -qm tree

# Runs the copy's check-map; its status and what it said go to status and said.
check() {
  status=0
  said=$("$scratch/tools/check-map" 2>&1) || status=$?
}

failed=0
fail() {
  echo "check_map_test: $1" >&2
  failed=1
}

check
[[ $status -eq 0 ]] || fail "the unchanged copy fails: $said"

# A change in the copy, made with git so check-map sees it, and what check-map must say.
cases=(
  "a test with no subject and no line|add tests/app/stray_test.cpp|tests/app/stray_test.cpp: not the test of a file of app/"
  "a script with no line|add tests/e2e/stray.py|tests/e2e/stray.py: no line of its own in tests/e2e/README.md"
  "a file named but gone|remove tools/screenshot.cpp|tools/README.md: names \`screenshot.cpp\`, which is not in the tree"
  "a folder without its README|add tools/stray/helper.sh|tools/stray/: no README.md"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what change says <<<"$entry"
  read -r how path <<<"$change"
  if [[ $how == add ]]; then
    mkdir -p "$scratch/$(dirname "$path")"
    : >"$scratch/$path"
    git -C "$scratch" add "$path"
  else
    git -C "$scratch" rm -q "$path"
  fi
  check
  if [[ $status -eq 0 ]]; then
    fail "$what ($change): check-map passed"
  elif [[ $said != *"$says"* ]]; then
    fail "$what ($change): check-map said '$said', not '$says'"
  else
    echo "check_map_test: $what: check-map failed, naming it"
  fi
  git -C "$scratch" reset -q --hard
  git -C "$scratch" clean -fdq
done

[[ $failed -eq 0 ]] || exit 1
echo "check_map_test: check-map passed on the copy of the tree and failed on each of ${#cases[@]} changes"
