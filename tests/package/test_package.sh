#!/usr/bin/env bash
# The Debian package, installed and used as a student would use it.
#
#   tests/package/test_package.sh [zootechnia_*.deb]
#
# Without an argument it builds the package first with packaging/build-package.sh. Then it
#   - checks the package with lintian, installs it with apt-get (dependencies resolved), and
#     checks what it installed: the command, the program with its module and documents beside
#     it, the desktop entry, icons, software centre entry, copyright, changelog;
#   - starts the installed program the way the desktop entry does, as the ordinary user
#     zoo-test (created if missing), on a virtual display of its own, with the web engine's
#     sandbox on; sees the welcome screen, opens «Лекция №1» in the lectures window, checks that
#     the lecture was loaded and that the engine's page process runs sandboxed; goes back and
#     quits with «Выход», and checks that nothing of the program is left running;
#   - purges the package and checks that nothing of it is left.
#
# It installs and purges a system-wide package and creates a user: it needs root, and is meant
# for a test or CI machine. Tools it needs are installed with apt-get when missing.
# The last line is "test_package: N passed, M failed"; the exit status is 0 only if all passed.
#
#   ZOO_TEST_USER           the ordinary user to run the program as (default zoo-test)
#   ZOO_PACKAGE_BUILD_DIR   passed on to packaging/build-package.sh
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
user=${ZOO_TEST_USER:-zoo-test}
package=zootechnia
libdir=/usr/lib/zootechnia
program="$libdir/Зоотехния"
module="$libdir/libzootechnia-webview.so"
documents="$libdir/Заготовки"
desktop_entry=/usr/share/applications/zootechnia.desktop
engine_process=/usr/lib/qt6/libexec/QtWebEngineProcess
sandbox_off_line="песочница движка веб-страниц отключена"
icon_sizes=(16 32 48 64 128 256)

passed=0
failed=0
started=$SECONDS
work=""
xvfb_pid=""
watch_pid=""
session_pid=""
installed_by_us=false

note() { printf '  %s\n' "$*"; }
pass() { passed=$((passed + 1)); printf 'PASS  %s\n' "$1"; }
fail() {
    failed=$((failed + 1))
    printf 'FAIL  %s\n' "$1"
    shift
    local line
    for line in "$@"; do note "$line"; done
}
# check DESCRIPTION COMMAND...: passes when the command succeeds; its output is shown on failure.
check() {
    local description=$1 output
    shift
    if output=$("$@" 2>&1); then
        pass "$description"
    else
        fail "$description" "${output:-(no output)}"
    fi
}
section() { printf '\n== %s (%ds)\n' "$1" $((SECONDS - started)); }

# wait_for SECONDS COMMAND...: polls the command every half second until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.5
    done
}

is_installed() { [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" == "install ok installed" ]]; }

# Processes of the test user running the installed program or the engine's helper.
pids_running() {
    local exe=$1 pid
    for pid in $(pgrep -u "$user" 2>/dev/null); do
        [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == "$exe" ]] && echo "$pid"
    done
}
program_pids() { pids_running "$program"; }
engine_pids() { pids_running "$engine_process"; }
nothing_running() { [[ -z "$(program_pids)" && -z "$(engine_pids)" ]]; }

stop_process() {
    local pid=$1
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
}

finish() {
    local status=$?
    trap - EXIT INT TERM
    # Whatever was left by a failure part-way.
    if [[ -n "$session_pid" ]] && kill -0 "$session_pid" 2>/dev/null; then
        kill -TERM -- "-$session_pid" 2>/dev/null
        sleep 2
        kill -KILL -- "-$session_pid" 2>/dev/null
    fi
    stop_process "$watch_pid"
    stop_process "$xvfb_pid"
    if $installed_by_us && is_installed; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y "$package" >/dev/null 2>&1
    fi
    [[ -n "$work" ]] && rm -rf "$work"
    if ((failed == 0 && passed > 0 && status == 0)); then
        printf '\nAll package checks passed in %ds.\n' $((SECONDS - started))
    else
        ((failed == 0)) && failed=1
        printf '\nPackage checks FAILED (%ds).\n' $((SECONDS - started))
    fi
    printf 'test_package: %d passed, %d failed\n' "$passed" "$failed"
    ((failed == 0)) && exit 0
    exit 1
}
trap finish EXIT
trap 'fail "interrupted"; exit 1' INT TERM

# abort REASON...: a failure after which the rest cannot run.
abort() {
    fail "$@"
    exit 1
}

# --- Preparation ------------------------------------------------------------------------------

section "preparation"
[[ $(id -u) -eq 0 ]] || abort "this test installs a package and creates a user: run it as root"

tools=(xdotool x11-utils xvfb xauth desktop-file-utils lintian appstream inotify-tools binutils
    file procps util-linux passwd)
"$root/scripts/setup.sh" "${tools[@]}" >/dev/null || abort "could not install the tools this test needs: ${tools[*]}"

# The ordinary user who runs the installed program, made as the fault tests make it.
"$root/tests/support/test-user.sh" "$user" || abort "could not make the user $user"
home=$(getent passwd "$user" | cut -d: -f6)
[[ -d "$home" ]] || abort "the home folder of $user ($home) does not exist"

work=$(mktemp -d /tmp/zootechnia-package-test.XXXXXX)
# The test user reaches its X authority file and apt's own user reaches the package in here.
chmod 711 "$work"

built_here=false
if [[ $# -ge 1 ]]; then
    source_deb=$(realpath "$1")
else
    built_here=true
    note "building the package with packaging/build-package.sh"
    build_started=$SECONDS
    source_deb=$("$root/packaging/build-package.sh" | tail -n 1) ||
        abort "packaging/build-package.sh failed"
    note "built in $((SECONDS - build_started))s"
fi
[[ -f "$source_deb" ]] || abort "no package at '$source_deb'"
deb="$work/$package.deb"
cp "$source_deb" "$deb" && chmod 644 "$deb"
note "package: $source_deb"
deb_version=$(dpkg-deb -f "$deb" Version)

check "the package's name is $package" test "$(dpkg-deb -f "$deb" Package)" = "$package"
lintian_report=$(LC_ALL=C.UTF-8 lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges')
if grep -q '^[EW]: ' <<<"$lintian_report"; then
    fail "lintian finds no error or warning" "$lintian_report"
else
    pass "lintian finds no error or warning"
fi

# --- Install ----------------------------------------------------------------------------------

section "installing"
if is_installed; then
    note "$package is installed already: purging it first"
    DEBIAN_FRONTEND=noninteractive apt-get purge -y "$package" >/dev/null 2>&1 ||
        abort "could not purge the $package installed before the test"
fi
install_log="$work/install.log"
installed_by_us=true
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$install_log" 2>&1; then
    # Perhaps only the package lists were missing or old.
    { DEBIAN_FRONTEND=noninteractive apt-get update &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"; } >>"$install_log" 2>&1
fi
if is_installed; then
    pass "apt-get installs the package with its dependencies"
else
    abort "apt-get installs the package with its dependencies" "$(tail -n 20 "$install_log")"
fi
check "the installed version is the package's ($deb_version)" \
    test "$(dpkg-query -W -f='${Version}' "$package")" = "$deb_version"
check "dpkg --verify finds every installed file intact" \
    bash -c "out=\$(dpkg --verify $package) && [[ -z \"\$out\" ]] || { echo \"\$out\"; false; }"

# --- What it installed ------------------------------------------------------------------------

section "installed layout"
check "/usr/bin/zootechnia is a relative symlink to ../lib/zootechnia/Зоотехния" \
    test "$(readlink /usr/bin/zootechnia)" = "../lib/zootechnia/Зоотехния"
check "/usr/bin/zootechnia resolves to the program in $libdir" \
    test "$(realpath /usr/bin/zootechnia)" = "$program"
check "the program is an executable ELF file" \
    bash -c "[[ -x '$program' ]] && file -b '$program' | grep -q '^ELF .*executable'"
check "the web view module lies beside the program and is a Qt plugin" \
    bash -c "file -b '$module' | grep -q '^ELF .*shared object' &&
             readelf --dyn-syms -W '$module' | grep -qw qt_plugin_instance || { ls -l '$libdir'; false; }"
for binary in "$program" "$module"; do
    name=$(basename "$binary")
    check "$name finds every library it needs" \
        bash -c "[[ -f '$binary' ]] && ! ldd '$binary' | grep 'not found'"
    check "$name carries no RPATH or RUNPATH" \
        bash -c "[[ -f '$binary' ]] && ! readelf -d '$binary' | grep -E 'RPATH|RUNPATH'"
done
check "the course documents lie beside the program, with «Лекция №1»" \
    test -f "$documents/Лекция1.htm"
check "the built-in tests lie beside them as samples for a teacher" \
    bash -c "ls '$documents/Образцы тестов/'*.gift | wc -l | grep -qx 3"
# A package given on the command line may come from another state of the tree: only the one
# built here is compared with the tree.
if $built_here && [[ -d "$root/Заготовки" ]]; then
    check "the installed documents are exactly those of the source tree, and the samples" \
        diff -rq -x "Образцы тестов" "$root/Заготовки" "$documents"
fi
# Owner other than root, or writable by anyone but the owner.
badly_owned_files() {
    local path owner group mode
    while IFS= read -r path; do
        [[ -e "$path" && ! -L "$path" ]] || continue
        read -r owner group mode < <(stat -c '%U %G %a' "$path")
        if [[ "$owner:$group" != root:root ]] || (((8#$mode & 8#022) != 0)); then
            echo "$owner:$group $mode $path"
        fi
    done < <(dpkg -L "$package")
}
bad_files=$(badly_owned_files)
if [[ -z "$bad_files" ]]; then
    pass "every installed file is owned by root and writable by root alone"
else
    fail "every installed file is owned by root and writable by root alone" "$bad_files"
fi

section "desktop integration"
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$desktop_entry"
exec_line=$(sed -n 's/^Exec=//p' "$desktop_entry" | head -n 1)
# The Exec line without field codes (%f, %U, ...), as a launcher runs it.
exec_command=$(sed -E 's/ +%[fFuUdDnNickvm]//g' <<<"$exec_line")
check "the desktop entry's command is on $user's PATH and is /usr/bin/zootechnia" \
    test "$(runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin sh -c "command -v ${exec_command%% *}")" \
    = /usr/bin/zootechnia
check "the desktop entry names the program and its icon" \
    bash -c "grep -qx 'Name=Зоотехния' '$desktop_entry' && grep -qx 'Icon=zootechnia' '$desktop_entry' &&
             grep -q '^Categories=.*Education;' '$desktop_entry' && grep -qx 'Terminal=false' '$desktop_entry'"
for size in "${icon_sizes[@]}"; do
    check "the ${size}x${size} icon is a ${size} x ${size} PNG" \
        bash -c "file -b /usr/share/icons/hicolor/${size}x${size}/apps/zootechnia.png | grep -q '^PNG image data, $size x $size,'"
done
check "the scalable icon is an SVG" \
    bash -c "file -b /usr/share/icons/hicolor/scalable/apps/zootechnia.svg | grep -q SVG"
# The component's id is not a reversed domain name: the validator notes that and nothing else.
check "appstreamcli accepts the software centre entry" \
    appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    /usr/share/metainfo/zootechnia.metainfo.xml
check "the package brings the fonts the screens and documents ask for" \
    bash -c "dpkg-query -W -f='\${Status}' fonts-liberation | grep -q 'install ok installed' &&
             fc-match -f '%{family}' Arial | grep -q 'Liberation Sans'"
check "the AppArmor profile is shipped, and put in place only where AppArmor knows its rule" \
    bash -c "grep -q '^profile zootechnia /usr/lib/zootechnia/Зоотехния' /usr/share/$package/apparmor/zootechnia &&
             { [[ -e /etc/apparmor.d/abi/4.0 ]] || [[ ! -e /etc/apparmor.d/zootechnia ]]; }"
check "the changelog's latest entry is this version" \
    bash -c "zcat /usr/share/doc/$package/changelog.gz | head -n 1 | grep -q '^$package ($deb_version) '"
check "the manual pages are there" \
    bash -c "gzip -t /usr/share/man/man1/zootechnia.1.gz && gzip -t /usr/share/man/ru/man1/zootechnia.1.gz"

# --- Running it -------------------------------------------------------------------------------

section "running as $user"
# The engine's sandbox puts its page processes into new user and PID namespaces, which an
# ordinary user may create only where the kernel allows unprivileged user namespaces.
if runuser -u "$user" -- unshare --user --map-root-user true 2>"$work/unshare.err"; then
    pass "$user may create user namespaces, which the engine's sandbox needs"
else
    abort "$user may create user namespaces, which the engine's sandbox needs" \
        "unshare --user fails for $user: $(cat "$work/unshare.err")" \
        "kernel.unprivileged_userns_clone=$(sysctl -n kernel.unprivileged_userns_clone 2>/dev/null || echo absent)," \
        "user.max_user_namespaces=$(sysctl -n user.max_user_namespaces 2>/dev/null || echo absent)," \
        "kernel.apparmor_restrict_unprivileged_userns=$(sysctl -n kernel.apparmor_restrict_unprivileged_userns 2>/dev/null || echo absent)" \
        "This machine forbids unprivileged user namespaces: the web engine cannot sandbox its pages" \
        "here, and the lectures would only open with the sandbox off. Allow them (for example" \
        "sysctl kernel.unprivileged_userns_clone=1) to run this test."
fi

# A virtual display of our own, on the first free number; only holders of its cookie connect.
root_xauth="$work/xauthority"
user_xauth="$work/xauthority-$user"
display=""
for number in $(seq 90 140); do
    [[ -e "/tmp/.X11-unix/X$number" || -e "/tmp/.X$number-lock" ]] && continue
    : >"$root_xauth"
    xauth -f "$root_xauth" add ":$number" . "$(mcookie)" || continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -auth "$root_xauth" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if wait_for 15 env DISPLAY=":$number" XAUTHORITY="$root_xauth" xdpyinfo; then
        display=":$number"
        break
    fi
    stop_process "$xvfb_pid"
    xvfb_pid=""
done
[[ -n "$display" ]] || abort "could not start Xvfb on a free display" "$(cat "$work/xvfb.log" 2>/dev/null)"
export DISPLAY="$display" XAUTHORITY="$root_xauth"
install -o "$user" -m 600 "$root_xauth" "$user_xauth"
runtime_dir="$work/runtime-$user"
install -d -o "$user" -m 700 "$runtime_dir"
note "virtual display $display"

# Every file the program opens in the documents folder, in order.
opened="$work/opened.log"
inotifywait -m -e open --format '%f' "$documents" >"$opened" 2>"$work/inotifywait.log" &
watch_pid=$!
wait_for 10 grep -q 'Watches established' "$work/inotifywait.log" ||
    abort "inotifywait watches the documents folder" "$(cat "$work/inotifywait.log")"

# Started as a launcher starts it: the desktop entry's command, found on the PATH, with a clean
# desktop environment. The program's own process group, so that a failure can end all of it.
program_log="$work/program.log"
note "starting: $exec_command"
setsid runuser -u "$user" -- env -i \
    HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
    DISPLAY="$display" XAUTHORITY="$user_xauth" XDG_RUNTIME_DIR="$runtime_dir" \
    sh -c "exec $exec_command" >"$program_log" 2>&1 &
session_pid=$!

# find_window TITLE: the id of the visible top-level window with exactly that title.
find_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
window_shown() { [[ -n "$(find_window "$1")" ]]; }
# The session's process is our child: once it ends it stays a zombie until waited for.
session_ended() {
    local state
    state=$(ps -o stat= -p "$session_pid" 2>/dev/null)
    [[ -z "$state" || "$state" == Z* ]]
}
# click TITLE X Y: a left click at a point of the window's client area.
click() {
    local window
    window=$(find_window "$1") || return 1
    [[ -n "$window" ]] || return 1
    xdotool mousemove --window "$window" "$2" "$3" click 1
}
# window_size TITLE: "WIDTH HEIGHT" of the window's client area.
window_size() {
    xwininfo -id "$(find_window "$1")" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}'
}
show_program_log() {
    note "windows on $display:"
    xwininfo -root -tree 2>&1 | grep '^ *0x' | grep -v '"Qt Selection Owner' | sed 's/^ */    /' | head -n 10
    note "the program's output:"
    sed 's/^/    /' "$program_log" | tail -n 30
}

welcome="Добро пожаловать !"
lectures="Лекции, Лабораторные"
if wait_for 60 window_shown "$welcome"; then
    pass "the welcome window «$welcome» appears"
else
    fail "the welcome window «$welcome» appears"
    show_program_log
    exit 1
fi
program_pid=$(program_pids | head -n 1)
[[ -n "$program_pid" ]] || abort "the program runs as $user from $program" "$(ps -u "$user" -o pid,args)"
pass "the program runs as $user from $program"
if tr '\0' '\n' <"/proc/$program_pid/environ" | grep -q '^QTWEBENGINE_DISABLE_SANDBOX='; then
    fail "the program was started without QTWEBENGINE_DISABLE_SANDBOX"
else
    pass "the program was started without QTWEBENGINE_DISABLE_SANDBOX"
fi

# «Начать Занятие»: the button at (208, 426), 169 × 25 in the welcome window.
read -r welcome_width welcome_height < <(window_size "$welcome")
note "welcome window ${welcome_width}x${welcome_height}"
click "$welcome" $((208 + 84)) $((426 + 12))
if wait_for 20 window_shown "$lectures" && ! window_shown "$welcome"; then
    pass "«Начать Занятие» opens the lectures window in place of the welcome window"
else
    show_program_log
    abort "«Начать Занятие» opens the lectures window in place of the welcome window"
fi

# The tree is the left 225 px of the lectures window. Its rows are about 13 px high and the
# first (the course's contents, Лекции.htm) is at the top: «Лекция №1» is the second. Which
# document a click opened tells where it landed; the click moves until it opens Лекция1.htm.
target="Лекция1.htm"
row_y=21
opened_document=""
for attempt in 1 2 3 4 5 6; do
    before=$(wc -l <"$opened")
    click "$lectures" 60 "$row_y"
    # The first document also waits for the engine's page process to start.
    wait_for 30 bash -c "tail -n +$((before + 1)) '$opened' | grep -q '\.htm$'"
    opened_document=$(tail -n +$((before + 1)) "$opened" | grep '\.htm$' | head -n 1)
    case "$opened_document" in
        "$target") break ;;
        "Лекции.htm") row_y=$((row_y + 5)) ;;   # the row above: move down
        "") ;;                                   # nothing yet: click again
        *) row_y=$((row_y - 5)) ;;               # a row below: move up
    esac
    note "a click at y=$row_y opened '${opened_document:-nothing}'; trying again"
done
if [[ "$opened_document" == "$target" ]]; then
    pass "a click on «Лекция №1» in the tree loads $target"
else
    show_program_log
    abort "a click on «Лекция №1» in the tree loads $target" "documents opened: $(tr '\n' ' ' <"$opened")"
fi
# The page's own style sheet is fetched only once the page process has parsed the lecture.
if wait_for 20 bash -c "sed -n '/^$target\$/,\$p' '$opened' | grep -q '^style.css\$'"; then
    pass "the lecture is parsed and its style sheet loaded"
else
    fail "the lecture is parsed and its style sheet loaded" "documents opened: $(tr '\n' ' ' <"$opened")"
fi
sleep 1
if [[ -n "$(program_pids)" ]] && window_shown "$lectures"; then
    pass "the program is still running with the lecture shown"
else
    fail "the program is still running with the lecture shown"
fi

section "the web engine's sandbox"
engines=$(engine_pids | tr '\n' ' ')
check "the web engine's processes run as $user" test -n "$engines"
no_sandbox=""
sandboxed=""
program_pidns=$(readlink "/proc/$program_pid/ns/pid")
for pid in $engines; do
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- '--no-sandbox' && no_sandbox+="$pid "
    if grep -q '^NoNewPrivs:[[:space:]]*1' "/proc/$pid/status" 2>/dev/null &&
        grep -q '^Seccomp:[[:space:]]*2' "/proc/$pid/status" 2>/dev/null &&
        [[ "$(readlink "/proc/$pid/ns/pid")" != "$program_pidns" ]]; then
        sandboxed+="$pid "
    fi
done
check "no engine process was started with --no-sandbox" test -z "$no_sandbox"
if [[ -n "$sandboxed" ]]; then
    pass "the page process runs sandboxed (own PID namespace, no new privileges, seccomp filter)"
else
    fail "the page process runs sandboxed (own PID namespace, no new privileges, seccomp filter)" \
        "$(for pid in $engines; do
               printf '%s: %s | %s\n' "$pid" "$(grep -E '^(NoNewPrivs|Seccomp):' "/proc/$pid/status" | tr '\n\t' '  ')" \
                   "$(tr '\0' ' ' <"/proc/$pid/cmdline" | cut -c1-120)"
           done)"
fi
check "no engine process has QTWEBENGINE_DISABLE_SANDBOX in its environment" \
    bash -c "for pid in $engines; do tr '\0' '\n' </proc/\$pid/environ; done | grep -c '^QTWEBENGINE_DISABLE_SANDBOX=' | grep -qx 0"
check "the program did not say it switched the sandbox off" \
    bash -c "! grep -F '$sandbox_off_line' '$program_log'"

section "quitting"
# «Вернуться»: at (8, 0), 121 × 41 on the 65 px panel along the bottom of the lectures window.
read -r _ lectures_height < <(window_size "$lectures")
click "$lectures" $((8 + 60)) $((lectures_height - 65 + 20))
if wait_for 15 window_shown "$welcome" && ! window_shown "$lectures"; then
    pass "«Вернуться» brings the welcome window back"
else
    fail "«Вернуться» brings the welcome window back"
fi
# «Выход»: the button at (395, 426), 193 × 25 in the welcome window.
click "$welcome" $((395 + 96)) $((426 + 12))
if wait_for 30 session_ended; then
    wait "$session_pid"
    status=$?
    session_pid=""
    check "«Выход» ends the program with exit status 0" test "$status" -eq 0
else
    fail "«Выход» ends the program" "it is still running 30 s after the click"
    show_program_log
fi
if wait_for 15 nothing_running; then
    pass "no process of the program or of its web engine is left"
else
    fail "no process of the program or of its web engine is left" \
        "$(ps -o pid,args -p "$( (program_pids; engine_pids) | paste -sd,)" 2>&1 | cut -c1-150)"
fi
check "no window of the program is left" \
    bash -c "[[ -z \"\$(xdotool search --name '^($welcome|$lectures)\$')\" ]]"

# --- Purge ------------------------------------------------------------------------------------

section "purging"
stop_process "$watch_pid"
watch_pid=""
owned=$(dpkg -L "$package" 2>/dev/null)
if DEBIAN_FRONTEND=noninteractive apt-get purge -y "$package" >"$work/purge.log" 2>&1; then
    pass "apt-get purges the package"
else
    fail "apt-get purges the package" "$(tail -n 20 "$work/purge.log")"
fi
purged_status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)
if [[ -z "$(dpkg -L "$package" 2>/dev/null)" && ( -z "$purged_status" || "$purged_status" == *not-installed ) ]]; then
    pass "dpkg no longer knows the package or its files"
else
    fail "dpkg no longer knows the package or its files" "status: $purged_status"
fi
left=()
for path in $libdir /usr/bin/zootechnia "$desktop_entry" /usr/share/doc/$package \
    /usr/share/metainfo/zootechnia.metainfo.xml /usr/share/lintian/overrides/$package \
    /usr/share/man/man1/zootechnia.1.gz /usr/share/man/ru/man1/zootechnia.1.gz \
    /usr/share/icons/hicolor/scalable/apps/zootechnia.svg /usr/share/$package /etc/apparmor.d/zootechnia; do
    [[ -e "$path" || -L "$path" ]] && left+=("$path")
done
for size in "${icon_sizes[@]}"; do
    path=/usr/share/icons/hicolor/${size}x${size}/apps/zootechnia.png
    [[ -e "$path" ]] && left+=("$path")
done
# Anything else the package had installed, apart from the shared folders it put files in.
while IFS= read -r path; do
    [[ -z "$path" || -d "$path" && ! -L "$path" && "$path" != "$libdir"* && "$path" != */$package ]] && continue
    [[ -e "$path" || -L "$path" ]] && left+=("$path")
done <<<"$owned"
if ((${#left[@]} == 0)); then
    pass "nothing of the package is left: program, command, desktop entry, icons, documentation"
else
    fail "nothing of the package is left" "$(printf '%s\n' "${left[@]}" | sort -u)"
fi
installed_by_us=false
