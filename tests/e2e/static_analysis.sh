#!/usr/bin/env bash
# clang-tidy and cppcheck over every source: any finding fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec tools/static-analysis
