#!/usr/bin/env bash
# Builds the Debian package of Tarnlight: a release build (no sanitizers, no tests) of the
# program in build-package/, then CPack's DEB generator, which declares the dependencies
# dpkg-shlibdeps finds. Prints the package's path as its last line.
# Install it with:  sudo apt install ./build-package/tarnlight_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh

build="$root/build-package"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debian's hardening flags (stack protector, fortified functions, read-only relocations), as
# a package built by dpkg-buildpackage gets them; without -g, which the package strips anyway.
cxxflags="$(dpkg-buildflags --get CXXFLAGS | sed -e 's/^-g //' -e 's/ -g / /') $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DTARNLIGHT_BUILD_TESTS=OFF -DTARNLIGHT_SANITIZE=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/tarnlight_*.deb
# fakeroot: the package's files belong to root whoever builds it.
(cd "$build" && fakeroot cpack -G DEB >/dev/null)
ls "$build"/tarnlight_*.deb
