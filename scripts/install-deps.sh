#!/usr/bin/env bash
# Installs the Debian packages Tarnlight needs to build and test, when they are missing.
# Idempotent: when every package is present it only asks dpkg and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libqscintilla2-qt6-dev
  libpq-dev postgresql-15 postgresql-client-15
  libssh-dev libssl-dev openssh-server openssh-client sshpass openssl
  libgtest-dev libgmock-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth x11-utils
  sqlfluff
  dpkg-dev fakeroot lintian
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
