#!/usr/bin/env bash
# Makes sure the ordinary user that tests run the program as exists, with a home (root only):
#   tests/support/test-user.sh [NAME]        (default zoo-test)
# The fault tests and the package test make it the same way: an ordinary account with a home.
set -euo pipefail
user=${1:-zoo-test}
if ! id "$user" >/dev/null 2>&1; then
    useradd --create-home --shell /bin/bash --comment "Zootechnia test user" "$user"
fi
home=$(getent passwd "$user" | cut -d: -f6)
if [[ -n "$home" && ! -d "$home" ]]; then
    install -d -m 755 -o "$user" -g "$(id -gn "$user")" "$home"
fi
