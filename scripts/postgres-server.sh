#!/usr/bin/env bash
# A private PostgreSQL server for the archive's tests and for trying the team archive locally:
#     scripts/postgres-server.sh start STATE_DIR    starts one on a free port of 127.0.0.1
#     scripts/postgres-server.sh stop STATE_DIR     stops it and removes its data
# STATE_DIR/url then holds the superuser's URL (for tests that make a database each), and
# STATE_DIR/team the URLs of the database "corvane" for a technician (read and write) and a
# supervisor (read only). The data lives in a folder of its own under /tmp, which the server's
# user can reach wherever STATE_DIR is. As root the server runs as the postgres user.
set -euo pipefail

command=${1:?usage: postgres-server.sh start|stop STATE_DIR}
state=${2:?usage: postgres-server.sh start|stop STATE_DIR}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL is not installed (Debian package postgresql)." >&2; exit 1; }

as_server() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop() {
    [ -f "$state/datadir" ] || return 0
    local data
    data=$(cat "$state/datadir")
    if [ -f "$data/data/postmaster.pid" ]; then
        as_server "$bin/pg_ctl" -D "$data/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$data"
    rm -f "$state/datadir" "$state/url" "$state/team"
}

if [ "$command" = stop ]; then
    stop
    exit 0
fi
[ "$command" = start ] || { echo "usage: postgres-server.sh start|stop STATE_DIR" >&2; exit 2; }

mkdir -p "$state"
stop # a server left over by an earlier run
data=$(mktemp -d /tmp/corvane-pg.XXXXXX)
chmod 755 "$data"
echo "$data" >"$state/datadir"
password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
echo "$password" >"$data/pw"
chmod 644 "$data/pw"
[ "$(id -u)" -eq 0 ] && chown postgres "$data"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
as_server "$bin/initdb" -D "$data/data" -E UTF8 --locale=C.UTF-8 -U postgres -A scram-sha-256 \
    --pwfile="$data/pw" >"$data/initdb.log" 2>&1 || { cat "$data/initdb.log" >&2; exit 1; }
as_server "$bin/pg_ctl" -D "$data/data" -l "$data/log" -w \
    -o "-k $data -p $port -c listen_addresses=127.0.0.1 -c max_connections=200 -c fsync=off" start >/dev/null \
    || { cat "$data/log" >&2; exit 1; }

PGPASSWORD=$password psql -q -h 127.0.0.1 -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 <<'SQL' >/dev/null
CREATE ROLE technician LOGIN PASSWORD 'technician';
CREATE ROLE supervisor LOGIN PASSWORD 'supervisor';
CREATE DATABASE corvane OWNER technician;
SQL
PGPASSWORD=$password psql -q -h 127.0.0.1 -p "$port" -U postgres -d corvane -v ON_ERROR_STOP=1 <<'SQL' >/dev/null
GRANT CONNECT ON DATABASE corvane TO supervisor;
GRANT USAGE ON SCHEMA public TO supervisor;
ALTER DEFAULT PRIVILEGES FOR ROLE technician IN SCHEMA public GRANT SELECT ON TABLES TO supervisor;
SQL

echo "postgresql://postgres:$password@127.0.0.1:$port/postgres" >"$state/url"
printf 'postgresql://technician:technician@127.0.0.1:%s/corvane\npostgresql://supervisor:supervisor@127.0.0.1:%s/corvane\n' \
    "$port" "$port" >"$state/team"
echo "PostgreSQL on 127.0.0.1:$port; the team archive:"
cat "$state/team"
