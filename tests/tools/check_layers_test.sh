#!/usr/bin/env bash
# tools/check-layers' own test, on a scratch copy of the tracked files as they stand: the
# copy passes, and each of a table of changes fails, naming the file: an include against
# layers.txt (by name, by a climb with "..", of SDL outside its host), a folder README
# (of a layer, above layers, beneath tests/) or HACKING.md's table saying otherwise than
# layers.txt, and layers.txt changed with the map left as it was.
# usage: bash tests/tools/check_layers_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# check-layers goes by git's list, so the copy is a repository of its own.
git ls-files -z | tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$scratch"
git -C "$scratch" init -q
git -C "$scratch" add -A
git -C "$scratch" -c user.name=test -c user.email=test@example.org commit -qm tree

# Runs the copy's check-layers; its status and what it said go to status and said.
check() {
  status=0
  said=$("$scratch/tools/check-layers" 2>&1) || status=$?
}

failed=0
fail() {
  echo "check_layers_test: $1" >&2
  failed=1
}

check
[[ $status -eq 0 ]] || fail "the unchanged copy fails: $said"

# The changes, each a function run in the copy.
climb_to_ui() { echo '#include "../ui/push_button.h"' >>draw/cells.cpp; }
host_from_model() { echo '#include "hosts/sdl/sdl_host.h"' >>field/game.cpp; }
host_into_host() { echo '#include "hosts/sdl/placement.h"' >>hosts/web/web_host.cpp; }
sdl_in_machine() { echo '#include <SDL.h>' >>platform/clock.cpp; }
readme_drops_field() { sed -i 's/`draw\/`, `field\/`, `input\/`/`draw\/`, `input\/`/' ui/README.md; }
hosts_readme_adds_layout() { sed -i 's/A host may include `platform\/`/A host may include `platform\/`, `layout\/`/' hosts/README.md; }
support_readme_narrows() { sed -i 's/may include anything, but the library/may include `platform\/`, but the library/' tests/support/README.md; }
row_adds_field() { sed -i 's/^| `input\/` | `input\/`, /| `input\/` | `input\/`, `field\/`, /' HACKING.md; }
row_gone() { sed -i '/^| `hosts\/web\/`/d' HACKING.md; }
table_alone() { sed -i 's/^\(input .*\) layout platform$/\1 field layout platform/' layers.txt; }

cases=(
  "a climb with ..|climb_to_ui|draw/cells.cpp:N: includes \"../ui/push_button.h\", which climbs out of its folder"
  "a host from the model|host_from_model|field/game.cpp:N: includes \"hosts/sdl/sdl_host.h\" (sdl), but field may include only: field/"
  "a host into another|host_into_host|hosts/web/web_host.cpp:N: includes \"hosts/sdl/placement.h\" (sdl), but web may include only"
  "SDL in the machine|sdl_in_machine|platform/clock.cpp:N: #include <SDL.h>: only the layers that list <SDL"
  "a README's may include untrue|readme_drops_field|ui/README.md: says ui/ may include draw/ input/ layout/ platform/ ui/, but layers.txt says draw/ field/"
  "the hosts' README untrue|hosts_readme_adds_layout|hosts/README.md: says hosts/ may include layout/, which layers.txt does not give hosts/scripted/"
  "a README under tests/ untrue|support_readme_narrows|tests/support/README.md: says tests/support/ may include platform/, but layers.txt says *"
  "a row of HACKING.md untrue|row_adds_field|HACKING.md: the layer table says input/ may include field/ input/ layout/ platform/"
  "a row of HACKING.md gone|row_gone|HACKING.md: the layer table has no row for hosts/web/ (web)"
  "the table changed alone|table_alone|input/README.md: says input/ may include input/ layout/ platform/, but layers.txt says field/ input/"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what change says <<<"$entry"
  (cd "$scratch" && "$change")
  [[ -n $(git -C "$scratch" status --porcelain) ]] || fail "$what ($change): the change changed nothing"
  check
  # The line a message names (:N:) may be any.
  pattern=${says//:N:/:*:}
  if [[ $status -eq 0 ]]; then
    fail "$what ($change): check-layers passed"
  elif [[ $said != *$pattern* ]]; then
    fail "$what ($change): check-layers said '$said', not '$says'"
  else
    echo "check_layers_test: $what: check-layers failed, naming it"
  fi
  git -C "$scratch" reset -q --hard
done

[[ $failed -eq 0 ]] || exit 1
echo "check_layers_test: check-layers passed on the copy of the tree and failed on each of ${#cases[@]} changes"
