#!/usr/bin/env bash
# Runs a command on a private D-Bus session with an accessibility bus of its own, as a desktop
# gives its screen reader, and the Qt programs it starts talking to that bus; both buses end with
# the command.
set -u

if [[ -z "${PROMPTCRAFT_PRIVATE_BUS:-}" ]]; then
  PROMPTCRAFT_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v "fd limit" >&2)
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null; wait "$launcher" 2>/dev/null' EXIT
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
