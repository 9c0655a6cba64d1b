#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as an unprivileged user. Root reads and writes any file
# whatever its mode, so a test of a file the user may not read or a folder the
# user may not write would prove nothing as root: run as root, the program
# runs as nobody (uid and gid 65534, no supplementary group, no capability).
# Exits 77 (skipped) when nobody cannot reach the program.
set -eu
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
en_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all"
if ! $en_nobody test -x "$1"; then
  echo "nobody cannot run $1 (a folder above it is closed to other users)" >&2
  exit 77
fi
cd /tmp
exec env -u XDG_RUNTIME_DIR HOME=/tmp $en_nobody "$@"
