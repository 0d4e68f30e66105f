#!/usr/bin/env bash
# Installs the Debian packages the build, the local database and the tests
# need; with --fuzz, also what the importers' fuzz targets need (clang and
# libFuzzer; scripts/run-bench.sh --fuzz).
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-psql libgl-dev
  postgresql-15 postgresql-client-15
  tzdata fonts-nanum libjpeg-dev poppler-utils xvfb xauth
  libfreexl-dev libquazip1-qt6-dev libpq-dev libgsf-1-dev libxlsxwriter-dev
  python3-xlrd python3-openpyxl
  qt6-charts-dev libqt6charts6
  pgbackrest
  # what the packages are made with (file: dpkg-shlibdeps) and what the
  # client's package names beside its libraries, so the test installs it
  # from what is here
  file qt6-qpa-plugins qt6-translations-l10n)
# Exported spreadsheets are read back by LibreOffice and Gnumeric as well;
# their recommended packages (documentation, viewers, solvers) add nothing
# the conversions need.
LEAN=(libreoffice-calc-nogui gnumeric)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi
missing_of() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${PACKAGES[@]}")
mapfile -t missing_lean < <(missing_of "${LEAN[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]} ${missing_lean[*]}" >&2
$SUDO apt-get update -qq
[ ${#missing[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
[ ${#missing_lean[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing_lean[@]}" >/dev/null
