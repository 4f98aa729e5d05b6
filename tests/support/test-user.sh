#!/usr/bin/env bash
# Makes sure the ordinary user that tests run the program as exists (root only):
#   tests/support/test-user.sh [NAME]        (default zoo-test)
# The fault tests and the package test make it the same way: an ordinary account with a home.
set -euo pipefail
user=${1:-zoo-test}
id "$user" >/dev/null 2>&1 && exit 0
useradd --create-home --shell /bin/bash --comment "Zootechnia test user" "$user"
