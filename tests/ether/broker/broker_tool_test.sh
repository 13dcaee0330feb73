#!/usr/bin/env bash
# brelvan-test-broker as scripts use it: the port it prints accepts connections, "kill" ends
# the broker, "start" brings it back on the same port, "quit" ends the program and the broker.
# Exit 77 (skipped) where mosquitto is missing and CI is not set.
set -euo pipefail
tool=$1
if ! command -v mosquitto >/dev/null && [ ! -x /usr/sbin/mosquitto ]; then
  if [ -n "${CI:-}" ]; then echo "mosquitto is not installed (CI)"; exit 1; fi
  echo "mosquitto is not installed: skipped"; exit 77
fi
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null || true; rm -rf "$work"' EXIT
mkfifo "$work/in"
"$tool" <"$work/in" >"$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/in"

# Waits (bounded) until the tool wrote the line.
wait_line() {
  for _ in $(seq 1 500); do
    grep -qx "$1" "$work/out" && return 0
    kill -0 "$pid" 2>/dev/null || { cat "$work/err"; return 1; }
    sleep 0.02
  done
  echo "no line '$1':"; cat "$work/out" "$work/err"; return 1
}
accepts() { (exec 4<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

wait_line 'port=[0-9]*'
port=$(sed -n 's/^port=//p' "$work/out")
accepts "$port" || { echo "port $port does not accept connections"; exit 1; }
echo kill >&3
wait_line killed
if accepts "$port"; then echo "the broker still accepts after kill"; exit 1; fi
echo start >&3
wait_line started
accepts "$port" || { echo "the broker did not come back on port $port"; exit 1; }
echo quit >&3
wait "$pid"
if accepts "$port"; then echo "the broker outlived the tool"; exit 1; fi
echo "brelvan-test-broker: port $port, kill, start and quit work"
