#!/usr/bin/env bash
# Starts a private MariaDB and a private PostgreSQL on 127.0.0.1 for the
# database tests and the database benchmark: data folders under the build
# folder (or $KELVORA_DB_DIR), free ports of their own (never 3306 or 5432),
# a test database "kelvora_test" with the user "kelvora" and a password.
# Source it; it exports for the tests (host:port:database:user:password)
#   KELVORA_TEST_MYSQL and KELVORA_TEST_PGSQL
# and defines kelvora_db_stop, which stops both servers. A server that cannot
# start leaves its variable unset, and the tests that need it skip.
# Works as root (the servers then run as root and as "postgres") and as a
# normal user. A second start reuses the data folders, which saves most of the
# start-up time.

kelvora_db_free_port() {
    local port=$1
    while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
        port=$((port + 1))
    done
    echo "$port"
}

kelvora_db_wait() { # seconds command...
    local tries=$(($1 * 5))
    shift
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.2
    done
}

kelvora_db_mysql() {
    local dir=$1 password=$2
    local data="$dir/data" sock="$dir/mysqld.sock"
    command -v mariadbd >/dev/null || [ -x /usr/sbin/mariadbd ] || {
        echo "db-servers: mariadbd is missing" >&2
        return 1
    }
    mkdir -p "$dir"
    local me
    me="$(id -un)"
    if [ ! -d "$data/mysql" ]; then
        rm -rf "$data"
        mariadb-install-db --no-defaults --datadir="$data" --user="$me" \
            --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 || {
            echo "db-servers: mariadb-install-db failed, see $dir/install.log" >&2
            return 1
        }
    fi
    local port
    port="$(kelvora_db_free_port $((33060 + RANDOM % 400)))"
    /usr/sbin/mariadbd --no-defaults --datadir="$data" --user="$me" --socket="$sock" \
        --pid-file="$dir/mysqld.pid" --log-error="$dir/mysqld.err" \
        --skip-networking=0 --bind-address=127.0.0.1 --port="$port" \
        --innodb-buffer-pool-size=64M --innodb-log-file-size=32M \
        --innodb-flush-log-at-trx-commit=2 >/dev/null 2>&1 &
    KELVORA_DB_MYSQL_PID=$!
    if ! kelvora_db_wait 30 mariadb --no-defaults -S "$sock" -uroot -e "select 1"; then
        echo "db-servers: MariaDB did not start, see $dir/mysqld.err" >&2
        kill "$KELVORA_DB_MYSQL_PID" 2>/dev/null
        KELVORA_DB_MYSQL_PID=
        return 1
    fi
    mariadb --no-defaults -S "$sock" -uroot <<EOF || return 1
CREATE DATABASE IF NOT EXISTS kelvora_test CHARACTER SET utf8mb4;
CREATE USER IF NOT EXISTS 'kelvora'@'127.0.0.1' IDENTIFIED BY '$password';
CREATE USER IF NOT EXISTS 'kelvora'@'localhost' IDENTIFIED BY '$password';
GRANT ALL ON kelvora_test.* TO 'kelvora'@'127.0.0.1';
GRANT ALL ON kelvora_test.* TO 'kelvora'@'localhost';
EOF
    export KELVORA_TEST_MYSQL="127.0.0.1:$port:kelvora_test:kelvora:$password"
}

kelvora_db_pgsql() {
    local dir=$1 password=$2
    local bin=/usr/lib/postgresql/15/bin
    [ -x "$bin/pg_ctl" ] || {
        echo "db-servers: PostgreSQL 15 is missing" >&2
        return 1
    }
    # PostgreSQL refuses to run as root: as root the cluster belongs to the
    # "postgres" user, which must reach the folder.
    # A build folder the user postgres cannot reach (under /root, say) gives
    # way to a folder of its own under /tmp.
    local as=()
    if [ "$(id -u)" -eq 0 ]; then
        as=(runuser -u postgres --)
        mkdir -p "$dir"
        chown postgres "$dir"
        if ! "${as[@]}" test -w "$dir"; then
            dir="$(mktemp -d /tmp/kelvora-pgsql.XXXXXX)" || return 1
            chown postgres "$dir"
        fi
    fi
    "${as[@]}" mkdir -p "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
        "${as[@]}" rm -rf "$dir/data"
        printf '%s\n' "$password" | "${as[@]}" tee "$dir/pw" >/dev/null
        "${as[@]}" "$bin/initdb" -D "$dir/data" -U kelvora --pwfile="$dir/pw" -A scram-sha-256 \
            -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || {
            echo "db-servers: initdb failed, see $dir/initdb.log" >&2
            return 1
        }
        "${as[@]}" rm -f "$dir/pw"
    fi
    local port
    port="$(kelvora_db_free_port $((54330 + RANDOM % 400)))"
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off" \
        start >/dev/null 2>&1 || {
        echo "db-servers: PostgreSQL did not start, see $dir/server.log" >&2
        return 1
    }
    KELVORA_DB_PGSQL_DIR="$dir"
    KELVORA_DB_PGSQL_AS=("${as[@]}")
    PGPASSWORD="$password" "$bin/psql" -h 127.0.0.1 -p "$port" -U kelvora -d postgres -qtAc \
        "SELECT 1 FROM pg_database WHERE datname='kelvora_test'" | grep -q 1 ||
        PGPASSWORD="$password" "$bin/psql" -h 127.0.0.1 -p "$port" -U kelvora -d postgres -qc \
            "CREATE DATABASE kelvora_test" >/dev/null || return 1
    export KELVORA_TEST_PGSQL="127.0.0.1:$port:kelvora_test:kelvora:$password"
}

kelvora_db_stop() {
    if [ -n "${KELVORA_DB_MYSQL_PID:-}" ]; then
        kill "$KELVORA_DB_MYSQL_PID" 2>/dev/null
        wait "$KELVORA_DB_MYSQL_PID" 2>/dev/null
        KELVORA_DB_MYSQL_PID=
    fi
    if [ -n "${KELVORA_DB_PGSQL_DIR:-}" ]; then
        "${KELVORA_DB_PGSQL_AS[@]}" /usr/lib/postgresql/15/bin/pg_ctl -D "$KELVORA_DB_PGSQL_DIR/data" \
            -m fast -w stop >/dev/null 2>&1
        case "$KELVORA_DB_PGSQL_DIR" in /tmp/kelvora-pgsql.*) rm -rf "$KELVORA_DB_PGSQL_DIR" ;; esac
        KELVORA_DB_PGSQL_DIR=
    fi
    unset KELVORA_TEST_MYSQL KELVORA_TEST_PGSQL
}

kelvora_db_start() {
    local here
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    local root="${KELVORA_DB_DIR:-$here/build-test/db}"
    # A throw-away account of the private test servers only.
    local password="kelvora-test-pw"
    local started=$SECONDS
    kelvora_db_mysql "$root/mariadb" "$password" ||
        echo "db-servers: no MariaDB test server; those tests skip" >&2
    kelvora_db_pgsql "$root/postgresql" "$password" ||
        echo "db-servers: no PostgreSQL test server; those tests skip" >&2
    echo "db-servers: started in $((SECONDS - started)) s" >&2
}

kelvora_db_start
