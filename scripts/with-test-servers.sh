#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster and, when possible, a throwaway
# OpenSSH server, both on 127.0.0.1 at free ports. Both are stopped and their folders
# removed when the command ends, whatever its result.
#
# The command finds them through:
#   PGHOST PGPORT PGUSER PGPASSWORD PGDATABASE        the PostgreSQL test role
#   TARNLIGHT_TEST_SSH_HOST/_PORT/_USER/_PASSWORD     the SSH test user (password login)
#   TARNLIGHT_TEST_SSH_HOSTKEY                        the server's public host key file
# Usage: scripts/with-test-servers.sh command [args...]
# Set TARNLIGHT_NO_SSH=1 to start PostgreSQL only.
set -euo pipefail

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[[ -x "$pg_bin/initdb" ]] || { echo "PostgreSQL server binaries not found; run scripts/install-deps.sh" >&2; exit 2; }

work=$(mktemp -d /tmp/tarnlight-servers.XXXXXX)
chmod 755 "$work"
pg_pid=""
sshd_pid=""
# One test user per run, so runs side by side never change each other's password.
ssh_user="tarnlight-ssh-$$"
ssh_user_made=""

as_pg() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

cleanup() {
  set +e
  if [[ -n "$sshd_pid" ]]; then kill "$sshd_pid" 2>/dev/null; wait "$sshd_pid" 2>/dev/null; fi
  if [[ -n "$ssh_user_made" ]]; then userdel "$ssh_user" >/dev/null 2>&1; fi
  if [[ -d "$work/pg/data" ]]; then as_pg "$pg_bin/pg_ctl" -D "$work/pg/data" -m immediate stop >/dev/null 2>&1; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

free_port() {
  local p
  for _ in $(seq 1 200); do
    p=$((20000 + RANDOM % 30000))
    port_in_use "$p" || { echo "$p"; return 0; }
  done
  echo "no free port found" >&2
  return 1
}

# --- PostgreSQL -------------------------------------------------------------
pg_password="tarnlight-test-$RANDOM$RANDOM"
mkdir -p "$work/pg/data" "$work/pg/sock"
if [[ $(id -u) -eq 0 ]]; then chown -R postgres:postgres "$work/pg"; fi
as_pg "$pg_bin/initdb" -D "$work/pg/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null 2>"$work/initdb.err" \
  || { cat "$work/initdb.err" >&2; exit 2; }
cat >> "$work/pg/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$work/pg/sock'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 50
CONF
cat > "$work/pg/data/pg_hba.conf" <<HBA
local all postgres trust
host  all postgres 127.0.0.1/32 trust
host  all all 127.0.0.1/32 scram-sha-256
HBA
started=0
for _ in 1 2 3 4 5; do
  pg_port=$(free_port)
  if as_pg "$pg_bin/pg_ctl" -D "$work/pg/data" -o "-p $pg_port" -l "$work/pg/server.log" -w -t 30 start >/dev/null 2>&1; then
    started=1; break
  fi
done
[[ $started -eq 1 ]] || { echo "PostgreSQL did not start:" >&2; cat "$work/pg/server.log" >&2; exit 2; }
psql_admin() { as_pg psql -h "$work/pg/sock" -p "$pg_port" -U postgres -v ON_ERROR_STOP=1 -q "$@"; }
psql_admin -d postgres -c "CREATE ROLE tarnlight LOGIN SUPERUSER PASSWORD '$pg_password'" \
  -c "CREATE DATABASE tarnlight OWNER tarnlight ENCODING 'UTF8'"
export PGHOST=127.0.0.1 PGPORT="$pg_port" PGUSER=tarnlight PGPASSWORD="$pg_password" PGDATABASE=tarnlight
echo "Throwaway PostgreSQL on 127.0.0.1:$pg_port (database tarnlight, user tarnlight)"

# --- OpenSSH (needs root to create the test user and to check passwords) ----
if [[ -n "${TARNLIGHT_NO_SSH:-}" ]]; then
  :
elif [[ $(id -u) -eq 0 && -x /usr/sbin/sshd ]]; then
  ssh_password="ssh-test-$RANDOM$RANDOM"
  # Users left by runs that were killed go first.
  for stale in $(getent passwd | cut -d: -f1 | grep -E '^tarnlight-ssh-[0-9]+$'); do
    kill -0 "${stale#tarnlight-ssh-}" 2>/dev/null || userdel "$stale" >/dev/null 2>&1 || true
  done
  useradd --system --no-create-home --shell /usr/sbin/nologin "$ssh_user"
  ssh_user_made=1
  echo "$ssh_user:$ssh_password" | chpasswd
  mkdir -p /run/sshd
  ssh-keygen -q -t ed25519 -N '' -f "$work/ssh_host_ed25519_key"
  ssh_port=$(free_port)
  cat > "$work/sshd_config" <<CONF
Port $ssh_port
ListenAddress 127.0.0.1
HostKey $work/ssh_host_ed25519_key
PidFile $work/sshd.pid
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication no
UsePAM no
PermitRootLogin no
AllowUsers $ssh_user
AllowTcpForwarding yes
GatewayPorts no
X11Forwarding no
PermitTTY no
StrictModes no
CONF
  /usr/sbin/sshd -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
  sshd_pid=$!
  for _ in $(seq 1 50); do port_in_use "$ssh_port" && break; sleep 0.1; done
  if port_in_use "$ssh_port"; then
    export TARNLIGHT_TEST_SSH_HOST=127.0.0.1 TARNLIGHT_TEST_SSH_PORT="$ssh_port" \
           TARNLIGHT_TEST_SSH_USER="$ssh_user" TARNLIGHT_TEST_SSH_PASSWORD="$ssh_password" \
           TARNLIGHT_TEST_SSH_HOSTKEY="$work/ssh_host_ed25519_key.pub"
    echo "Throwaway OpenSSH on 127.0.0.1:$ssh_port (user $ssh_user)"
  else
    echo "OpenSSH did not start; SSH tests will skip:" >&2
    cat "$work/sshd.log" >&2
  fi
else
  echo "Not root or no sshd: SSH tests will skip."
fi

set +e
"$@"
rc=$?
exit $rc
