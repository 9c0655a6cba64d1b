# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts. xvfb_prive starts a private Xvfb on a
# display number Xvfb picks itself (-displayfd, as the end-to-end tests do:
# a number chosen here first could be taken by another run in between), sets
# AFFICHAGE to ":N" once the server accepts connections, and stops the server
# when the script exits. -noreset: a program that makes its application
# twice ("Grand écran" on a screen it does not know yet) leaves the server
# without a client for a moment, and a server that resets then refuses it.
xvfb_prive() {
  coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null; }
  trap 'kill "$XVFB_PID" 2>/dev/null' EXIT
  local numero=""
  read -r -t 10 numero <&"${XVFB[0]}" || true
  if [ -z "$numero" ]; then
    echo "Xvfb does not start" >&2
    return 1
  fi
  AFFICHAGE=":$numero"
}
