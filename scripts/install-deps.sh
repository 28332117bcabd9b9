#!/usr/bin/env bash
# Installs from Debian's packages what building and testing need and the machine lacks.
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev)
# The Linux desktop, and the X server and clipboard reader its tests run with.
packages+=(qt6-base-dev fonts-dejavu-core xvfb xauth xclip)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
