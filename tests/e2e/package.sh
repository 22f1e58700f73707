#!/usr/bin/env bash
# tools/package: the Debian source and binary packages built with dpkg-buildpackage, checked
# by lintian and by their autopkgtest, which installs the package and plays it.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec tools/package
