#!/usr/bin/env bash
# Runs a command, and every process it starts, on a share of one processor core, as on an older
# classroom computer: a control group of its own whose cpu quota is that share. 0.5 of one core
# is about a quarter of a two-core machine's speed. Memory and disk are not limited. Needs root and
# the cpu controller of the kernel's control groups (v2, or v1); where there is none it says so and
# exits with 2. Otherwise its exit status is the command's.
#
#   scripts/slow-machine.sh [--cores SHARE] COMMAND [ARGUMENT...]     (SHARE: 0.5 unless given)
set -euo pipefail

share=0.5
if [[ "${1:-}" == --cores ]]; then
    share=${2:?"--cores needs a share of one core, such as 0.5"}
    shift 2
fi
if [[ $# -eq 0 ]]; then
    echo "usage: scripts/slow-machine.sh [--cores SHARE] COMMAND [ARGUMENT...]" >&2
    exit 2
fi
# The kernel takes the quota in microseconds of every period; it refuses less than a millisecond.
period_us=100000
quota_us=$(awk -v share="$share" -v period="$period_us" \
    'BEGIN { if (share <= 0) exit 1; quota = int(share * period); print (quota < 1000 ? 1000 : quota) }') ||
    { echo "slow-machine: the share must be a number above 0, not '$share'" >&2; exit 2; }

cgroups=/sys/fs/cgroup
group=""
if [[ -f $cgroups/cgroup.controllers ]] && grep -qw cpu "$cgroups/cgroup.controllers"; then
    # v2: the controller is handed down to the root's children first.
    echo +cpu >"$cgroups/cgroup.subtree_control" 2>/dev/null || true
    group=$cgroups/zootechnia-slow-$$
    mkdir "$group" 2>/dev/null && echo "$quota_us $period_us" >"$group/cpu.max" 2>/dev/null || group=""
elif [[ -d $cgroups/cpu ]]; then
    group=$cgroups/cpu/zootechnia-slow-$$
    mkdir "$group" 2>/dev/null &&
        echo "$period_us" >"$group/cpu.cfs_period_us" &&
        echo "$quota_us" >"$group/cpu.cfs_quota_us" || group=""
fi
if [[ -z "$group" ]]; then
    echo "slow-machine: cannot make a control group with a cpu quota here (root and the cpu controller are needed)" >&2
    exit 2
fi

# Whatever still runs in the group when the command ends goes back to the parent group, so that
# the group can be removed.
remove_group() {
    local parent pid
    parent=$(dirname "$group")
    if [[ -f "$group/cgroup.procs" ]]; then
        while read -r pid; do
            echo "$pid" >"$parent/cgroup.procs" 2>/dev/null || true
        done <"$group/cgroup.procs"
    fi
    rmdir "$group" 2>/dev/null || true
}
trap remove_group EXIT

echo "slow-machine: $share of one core for: $*" >&2
status=0
# The shell that starts the command joins the group first, so that the command and all it
# starts are in it from their first instruction.
bash -c 'echo $$ >"$0/cgroup.procs" && exec "$@"' "$group" "$@" || status=$?
exit $status
