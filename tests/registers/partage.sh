#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The data folder on a real file server, as a classroom uses it: Samba on
# 127.0.0.1 only, serving one folder, mounted three times through smbnetfs
# (FUSE, libsmbclient) as three PCs would see it; and an SSH server of this test's
# own, its folder mounted twice through sshfs. Every server runs from a
# folder of the build tree (configuration, state, keys, pid files), on a
# loopback port (Samba: 445, where smbnetfs looks; sshd: a free one), and
# is stopped at the end; the system's own Samba and
# SSH services are never touched (they must not hold 127.0.0.1:445).
#
# On the SMB mounts: the eight-copy test across the three, then the pause
# trial on two, then the third's client killed under a copy working there;
# on the sshfs mounts: the pause trial (see tst_plusieurs_postes.cpp). With 0 trials, the
# eight copies alone. Where FUSE or a
# server cannot start, it says why and exits 77, which ctest shows as skipped.
#
#   partage.sh <tst_plusieurs_postes> <folder to work in> [pause trials per mount kind, default 3]
#   TABULO_FENETRE=<tst_partie_tabulo4> partage.sh … also runs the main window's
#     trial: the server stopped at a game's end
#   partage.sh --banc <tabulo_verrous> <folder to work in>
#     (the benchmark: a game's end and a register rewrite, 200 runs each, on
#     the share beside a local folder, with the machine's load; exits 1 over
#     budget)
#
# By hand, 20 trials: partage.sh build/bin/tst_plusieurs_postes build/partage 20
# SANS_SMB=1 runs the sshfs part alone, SANS_SSH=1 the SMB part alone. With ATTENTE/PERIME in the
# environment, the lock delays of the trials in
# ms (default 12000 and 10000, the program's own).

set -u
export PATH="$PATH:/usr/sbin:/sbin"
# Twenty trials outlast QtTest's five minutes for one test function.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-3600000}

# partage.sh --banc <tabulo_verrous> <folder>: the same servers, then the
# file layer's benchmark, 200 runs, in a local folder and on the SMB share.
banc=
if [ "${1:-}" = --banc ]; then
    banc=$(readlink -f "$2")
    shift
fi
essai=$(readlink -f "$1")
racine=$(readlink -m "$2")
essais=${3:-3}
attente=${ATTENTE:-12000}
perime=${PERIME:-10000}

passe() {
    echo "SKIP: $*"
    exit 77
}

for outil in smbd smbclient smbnetfs sshfs sshd ssh-keygen fusermount python3; do
    command -v "$outil" >/dev/null || passe "$outil is not installed (scripts/paquets.txt)"
done
[ -c /dev/fuse ] && [ -r /dev/fuse ] && [ -w /dev/fuse ] || passe "no usable /dev/fuse: FUSE is not available here"

# Left from an earlier run that was killed.
for m in "$racine"/smb1 "$racine"/smb2 "$racine"/smb3 "$racine"/ssh1 "$racine"/ssh2; do
    mountpoint -q "$m" 2>/dev/null && { fusermount3 -u -z "$m" 2>/dev/null || fusermount -u -z "$m"; }
done
# A mount whose client was killed is no mount point to mountpoint(1).
fusermount -u -z "$racine/smb3" 2>/dev/null
[ -f "$racine/samba/pid/smbd.pid" ] && kill "$(cat "$racine/samba/pid/smbd.pid")" 2>/dev/null
[ -f "$racine/ssh/sshd.pid" ] && kill "$(cat "$racine/ssh/sshd.pid")" 2>/dev/null
rm -rf "$racine"
mkdir -p "$racine"/{samba/{etat,verrous,cache,prive,pid,journal,ncalrpc},servi-smb,servi-ssh,smb1,smb2,smb3,ssh1,ssh2,pc1/.smb,pc2/.smb,pc3/.smb,ssh}

# The share's user (the guest account, nobody) must be able to search every
# folder above the served one, and write in it.
chmod 0777 "$racine/servi-smb"
d="$racine"
while [ "$d" != / ]; do
    [ -x "$d" ] && case "$(stat -c %A "$d" | cut -c10)" in x | t) true ;; *) false ;; esac || passe "$d cannot be searched by other users: the share would look empty"
    d=$(dirname "$d")
done

port_libre() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

arreter() {
    for m in "$racine"/smb1 "$racine"/smb2 "$racine"/smb3 "$racine"/ssh1 "$racine"/ssh2; do
        mountpoint -q "$m" 2>/dev/null && { fusermount -u "$m" 2>/dev/null || fusermount -u -z "$m"; }
    done
    fusermount -u -z "$racine/smb3" 2>/dev/null
    [ -f "$racine/samba/pid/smbd.pid" ] && kill "$(cat "$racine/samba/pid/smbd.pid")" 2>/dev/null
    [ -f "$racine/ssh/sshd.pid" ] && kill "$(cat "$racine/ssh/sshd.pid")" 2>/dev/null
}
trap arreter EXIT

# --- Samba -----------------------------------------------------------------
# SANS_SMB=1 skips it: the sshfs trials alone.
echec=0
if [ -z "${SANS_SMB:-}" ]; then
# libsmbclient, under smbnetfs, reaches a server on the SMB port alone (it
# takes no port in a path, nor "smb ports" from its settings): Samba listens
# on 127.0.0.1:445, which must be free.
port_smb=445
python3 -c 'import socket; s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1); s.bind(("127.0.0.1", 445))' 2>/dev/null \
    || passe "127.0.0.1:445 is taken or needs root: Samba cannot listen where smbnetfs looks"
cat >"$racine/samba/smb.conf" <<EOF
[global]
    interfaces = 127.0.0.1
    bind interfaces only = yes
    smb ports = $port_smb
    disable netbios = yes
    server role = standalone server
    server min protocol = SMB2
    map to guest = Bad User
    guest account = nobody
    lock directory = $racine/samba/verrous
    state directory = $racine/samba/etat
    cache directory = $racine/samba/cache
    private dir = $racine/samba/prive
    pid directory = $racine/samba/pid
    ncalrpc dir = $racine/samba/ncalrpc
    log file = $racine/samba/journal/%m.log
    load printers = no
    printing = bsd
    printcap name = /dev/null
    disable spoolss = yes
[partage]
    path = $racine/servi-smb
    read only = no
    guest ok = yes
    guest only = yes
    create mask = 0666
    directory mask = 0777
EOF
smbd -D -s "$racine/samba/smb.conf" || passe "smbd did not start (see $racine/samba/journal)"
pret=
for _ in $(seq 100); do
    smbclient -s "$racine/samba/smb.conf" -p "$port_smb" -N -c ls //127.0.0.1/partage >/dev/null 2>&1 && { pret=1; break; }
    sleep 0.1
done
[ -n "$pret" ] || passe "Samba does not answer on 127.0.0.1:$port_smb (see $racine/samba/journal)"

# Each PC mounts the share with smbnetfs, its settings in a home of its own.
# Its cache of failed look-ups is cut to 1 ms (it cannot be turned off): it
# keeps a failure by server name for three seconds, and after one (smbnetfs
# restarts its server process on some errors) every file of the share would
# read as missing, a register read so being written back without the other
# PC's names.
for pc in 1 2 3; do
    cat >"$racine/pc$pc/.smb/smb.conf" <<EOF
[global]
    client min protocol = SMB2
EOF
    cat >"$racine/pc$pc/.smb/smbnetfs.conf" <<EOF
auth "guest" ""
neg_cache_timeout 1
smb_query_browsers "false"
show_hidden_hosts "true"
log_file "$racine/pc$pc/smbnetfs.log"
EOF
    chmod 600 "$racine/pc$pc/.smb/smbnetfs.conf"
    HOME="$racine/pc$pc" smbnetfs "$racine/smb$pc" || passe "smbnetfs could not mount the share"
done
for pc in 1 2 3; do
    pret=
    for _ in $(seq 100); do
        [ -d "$racine/smb$pc/127.0.0.1/partage" ] && ls "$racine/smb$pc/127.0.0.1/partage" >/dev/null 2>&1 && { pret=1; break; }
        sleep 0.1
    done
    [ -n "$pret" ] || passe "the share cannot be seen through smbnetfs mount $pc"
done
smb1="$racine/smb1/127.0.0.1/partage"
smb2="$racine/smb2/127.0.0.1/partage"
smb3="$racine/smb3/127.0.0.1/partage"
# Seen by both: what one PC writes the other reads.
echo essai >"$smb1/essai" && [ "$(cat "$smb2/essai" 2>/dev/null)" = essai ] && rm -f "$smb1/essai" \
    || passe "a file written through one smbnetfs mount cannot be read through the other"

if [ -n "$banc" ]; then
    # 200 runs each in a local folder of the build tree and on the share, set
    # side by side in milliseconds, with the machine's load: the figures of a
    # busy machine are no measure of the program.
    mkdir -p "$racine/local"
    charge_avant=$(cut -d' ' -f1-3 /proc/loadavg)
    local_=$("$banc" --court 200 "$racine/local") || { echo "the benchmark failed in the local folder"; exit 1; }
    partage_=$("$banc" --court 200 "$smb1") || { echo "the benchmark failed on the share"; exit 1; }
    charge_apres=$(cut -d' ' -f1-3 /proc/loadavg)
    echo "load average (1, 5, 15 min) on $(nproc) cores: $charge_avant before, $charge_apres after"
    printf '%-38s %26s   %26s   %s\n' "200 runs, milliseconds" "local folder" "SMB share (smbnetfs)" "budget"
    printf '%-38s %8s %8s %8s   %8s %8s %8s\n' "" median p95 max median p95 max
    ligne() {
        l=$(echo "$local_" | grep "^$1 " | cut -d' ' -f2-4)
        p=$(echo "$partage_" | grep "^$1 " | cut -d' ' -f2-4)
        # shellcheck disable=SC2086 # three figures each
        printf '%-38s %8s %8s %8s   %8s %8s %8s   %s\n' "$2" $l $p "$3"
    }
    ligne fin "end of a game (record + 20 answers)" "p95 < 100 on the share"
    ligne reecriture "rewrite of a register of 30 names" "-"
    p95=$(echo "$partage_" | grep '^fin ' | cut -d' ' -f3)
    if python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) < 100 else 1)" "$p95"; then
        echo "end of a game on the share: p95 $p95 ms, within its budget of 100 ms"
        exit 0
    fi
    echo "end of a game on the share: p95 $p95 ms, OVER its budget of 100 ms"
    exit 1
fi

cd "$racine" || exit 1
echo "== eight copies across the three SMB mounts"
mkdir "$smb1/huit" || exit 1
TABULO_PARTAGES="$smb1/huit:$smb2/huit:$smb3/huit" "$essai" huitCopiesEnMemeTemps || echec=1
if [ "$essais" -gt 0 ]; then
    echo "== $essais pause trials on the SMB mounts"
    mkdir "$smb1/pause" || exit 1
    TABULO_PARTAGES="$smb1/pause:$smb2/pause" TABULO_ESSAIS_PAUSE=$essais TABULO_ATTENTE=$attente TABULO_PERIME=$perime \
        "$essai" posteEnPause || echec=1
fi
# The main window on the share, offscreen, the whole server stopped for
# 15 s just before a game's last answer (TABULO_FENETRE: the window's test
# program, tst_partie_tabulo4; ARRET: the stop in ms).
if [ -n "${TABULO_FENETRE:-}" ]; then
    echo "== the server stopped at a game's end, under the main window"
    mkdir "$smb1/fenetre" || exit 1
    groupe=$(ps -o pgid= -p "$(cat "$racine/samba/pid/smbd.pid")" | tr -d ' ')
    TABULO_PARTAGE_FENETRE="$smb1/fenetre" TABULO_GROUPE_SERVEUR=$groupe TABULO_ARRET_SERVEUR=${ARRET:-15000} \
        QT_QPA_PLATFORM=offscreen "$TABULO_FENETRE" serveurArreteEnFinDePartie || echec=1
    kill -CONT -- "-$groupe" 2>/dev/null
fi
# The third PC's client killed under a copy working on the share: its
# calls fail at once ("Transport endpoint is not connected"), time after
# time. The copy kills it itself, by the pid given, once in its folder.
echo "== the client of one SMB mount killed"
mkdir "$smb1/mort" || exit 1
client=$(pgrep -f -x "smbnetfs $racine/smb3" | tr '\n' ' ')
if [ -n "$client" ]; then
    TABULO_PARTAGES="$smb3/mort" TABULO_CLIENT_A_TUER=$client "$essai" clientDuPartageTue || echec=1
else
    echo "the client of $racine/smb3 cannot be found: not run"
    echec=1
fi
fusermount -u -z "$racine/smb3" 2>/dev/null

fi
[ -n "${SANS_SSH:-}" ] && exit $echec

# --- SSH -------------------------------------------------------------------
if [ "$essais" -eq 0 ]; then
    echo "== pause trials: not run (0 asked)"
    exit $echec
fi
port_ssh=$(port_libre)
ssh-keygen -q -t ed25519 -N '' -f "$racine/ssh/cle_hote" || passe "ssh-keygen failed"
ssh-keygen -q -t ed25519 -N '' -f "$racine/ssh/cle" || passe "ssh-keygen failed"
cp "$racine/ssh/cle.pub" "$racine/ssh/autorisees"
chmod 600 "$racine/ssh/autorisees"
cat >"$racine/ssh/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port_ssh
HostKey $racine/ssh/cle_hote
AuthorizedKeysFile $racine/ssh/autorisees
PidFile $racine/ssh/sshd.pid
PasswordAuthentication no
KbdInteractiveAuthentication no
PubkeyAuthentication yes
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
Subsystem sftp internal-sftp
EOF
# sshd wants its privilege-separation folder when started as root.
[ "$(id -u)" = 0 ] && mkdir -p /run/sshd
"$(command -v sshd)" -f "$racine/ssh/sshd_config" -E "$racine/ssh/journal" || passe "sshd did not start"
for pc in 1 2; do
    pret=
    for _ in $(seq 50); do
        sshfs -p "$port_ssh" -o "cache=no,IdentityFile=$racine/ssh/cle,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,LogLevel=ERROR" \
            "$(id -un)@127.0.0.1:$racine/servi-ssh" "$racine/ssh$pc" 2>"$racine/ssh/sshfs$pc.err" && { pret=1; break; }
        sleep 0.1
    done
    [ -n "$pret" ] || passe "sshfs could not mount: $(cat "$racine/ssh/sshfs$pc.err")"
done
echo "== $essais pause trials on the sshfs mounts"
mkdir "$racine/ssh1/pause" || exit 1
TABULO_PARTAGES="$racine/ssh1/pause:$racine/ssh2/pause" TABULO_ESSAIS_PAUSE=$essais TABULO_ATTENTE=$attente \
    TABULO_PERIME=$perime "$essai" posteEnPause || echec=1

exit $echec
