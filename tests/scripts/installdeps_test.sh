#!/usr/bin/env bash
# Checks scripts/install-deps against the build: every library the programs' build finds comes from a
# package of the plain list (what scripts/run installs), the build tools too, and the test tools only
# from the --test list. Needs a Debian system with the packages installed (dpkg tells who owns what).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail=0
run_list=$("$root/scripts/install-deps" --list) || { echo "install-deps --list failed"; exit 1; }
test_list=$("$root/scripts/install-deps" --list --test) || { echo "install-deps --list --test failed"; exit 1; }
# A here-string, not a pipe: with pipefail, grep -q leaving early could fail the writer with SIGPIPE.
in_list() { grep -x -- "$1" <<<"$2" >/dev/null; }
expect_run() { # package, why
  if ! in_list "$1" "$run_list"; then
    echo "missing from the run list: $1 ($2)"; fail=1
  fi
}
owner() { dpkg -S "$1" 2>/dev/null | head -n 1 | cut -d: -f1; }

# The programs' build files: everything but the tests' and the benchmarks'.
build_files=$(cd "$root" && git ls-files 'CMakeLists.txt' 'src/*CMakeLists.txt' 'data/*CMakeLists.txt' 2>/dev/null)
[ -n "$build_files" ] || { echo "no build files found"; exit 1; }

# pkg-config modules.
modules=$(cd "$root" && grep -ho 'pkg_check_modules([^)]*' $build_files | sed 's/.*IMPORTED_TARGET//; s/GLOBAL//; s/REQUIRED//' | tr ' ' '\n' | grep -v '^$' | sort -u)
[ -n "$modules" ] || { echo "no pkg-config modules found in the build"; fail=1; }
for m in $modules; do
  pc="$(pkg-config --variable=pcfiledir "$m" 2>/dev/null)/$m.pc"
  p=$(owner "$pc")
  if [ -z "$p" ]; then echo "no package owns $pc ($m)"; fail=1; else expect_run "$p" "pkg-config $m"; fi
done

# Qt components.
components=$(cd "$root" && grep -ho 'find_package(Qt6[^)]*' $build_files | sed 's/.*COMPONENTS//' | tr ' ' '\n' | grep -v '^$' | sort -u)
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)
for c in $components; do
  config="/usr/lib/$arch/cmake/Qt6$c/Qt6${c}Config.cmake"
  p=$(owner "$config")
  if [ -z "$p" ]; then echo "no package owns $config (Qt $c)"; fail=1; else expect_run "$p" "Qt6 $c"; fi
done

# The tools the build itself runs (their commands come from these packages or their dependencies).
for p in cmake ninja-build g++ pkg-config; do
  expect_run "$p" "the build runs it"
done

# Test tools stay out of what a user installs, and are in the test list.
for p in googletest libgtest-dev libbenchmark-dev clang clang-format xvfb poppler-utils calcurse khal python3-icalendar; do
  if in_list "$p" "$run_list"; then echo "test tool in the run list: $p"; fail=1; fi
  if ! in_list "$p" "$test_list"; then echo "test tool missing from the --test list: $p"; fail=1; fi
done
# The test list holds the run list.
for p in $run_list; do
  in_list "$p" "$test_list" || { echo "run package missing from the --test list: $p"; fail=1; }
done

if [ "$fail" -eq 0 ]; then
  echo "install-deps lists what the build needs ($(printf '%s\n' "$run_list" | wc -l) run packages)"
fi
exit $fail
