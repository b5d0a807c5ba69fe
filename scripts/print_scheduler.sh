#!/usr/bin/env bash
# A CUPS scheduler of our own, beside (never instead of) the machine's, with one cups-pdf queue whose
# jobs become PDF files in a folder of ours, on paper of the tickets' size. Everything it keeps is in
# the folder: its configuration, spool, cache, state, logs and the socket that clients reach it by
# (CUPS_SERVER=<folder>/socket). The machine's scheduler, its queues, its default printer and
# /etc/cups stay as they are; only the queue's own cups-pdf configuration,
# /etc/cups/cups-pdf-<queue>.conf (cups-pdf reads it by the name in its device URI), lives there
# while the scheduler runs.
#   print_scheduler.sh start <folder> <queue> <output folder>
#                                               starts it with the queue <queue> as its default
#                                               printer, whose files land in the output folder
#   print_scheduler.sh stop <folder>            stops it and removes the queue's cups-pdf configuration
#   print_scheduler.sh run <folder> <queue> <output folder> <program> [arguments...]
#                                               runs the program against it: started before, stopped
#                                               however the program ends
#   print_scheduler.sh add|remove <folder>      adds the queue (as the default printer) or removes it
#   print_scheduler.sh reject|accept <folder>   makes the queue refuse or take jobs
# It runs as root: cupsd starts the cups-pdf backend as root only from a scheduler that runs as root,
# and the queue's configuration goes to /etc/cups.
set -euo pipefail

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

usage() {
  echo "usage: $0 start <folder> <queue> <output folder> | stop <folder> | add|remove|reject|accept <folder>" \
    "| run <folder> <queue> <output folder> <program> [arguments...]" >&2
  exit 2
}

command=${1:-}
folder=${2:-}
[ -n "$folder" ] || usage
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
export CUPS_SERVER="$folder/socket"
pid_file="$folder/cupsd.pid"
# The queue's name, which start notes for the other commands.
name_file="$folder/queue"
queue_name() { cat "$name_file"; }
queue_config() { echo "/etc/cups/cups-pdf-$1.conf"; }

# lpstat answers 0 either way; only its text tells.
scheduler_runs() {
  LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'
}

add_queue() {
  local queue
  queue=$(queue_name)
  # lpadmin warns that printer drivers are deprecated; cups-pdf still needs its PPD. The queue is a
  # ticket printer: its paper is the platform's A6 ticket (298 x 420 pt; the PPD has no A6).
  lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o PageSize=Custom.298x420 2>/dev/null
  lpadmin -d "$queue"
}

write_configuration() {
  local queue=$1 output=$2
  mkdir -p "$folder/config" "$folder/spool" "$folder/cache" "$folder/state" "$folder/logs"
  cat > "$folder/config/cupsd.conf" <<EOF
LogLevel warn
Listen $folder/socket
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat > "$folder/config/cups-files.conf" <<EOF
ServerRoot $folder/config
RequestRoot $folder/spool
CacheDir $folder/cache
StateDir $folder/state
ErrorLog $folder/logs/error_log
AccessLog $folder/logs/access_log
PageLog $folder/logs/page_log
ServerBin /usr/lib/cups
EOF
  # The backend reads only this file for the queue, not /etc/cups/cups-pdf.conf: everything it writes
  # stays in the folder.
  cat > "$(queue_config "$queue")" <<EOF
Out $output
Spool $folder/cups-pdf-spool
Log $folder/logs
Grp lpadmin
DecodeHexStrings 1
EOF
}

start() {
  local queue=${1:-} output=${2:-}
  [ -n "$queue" ] && [ -n "$output" ] || usage
  # The scheduler's filters run as lp and read the queue's files here.
  if ! setpriv --reuid=lp --regid=lp --clear-groups test -x "$folder"; then
    echo "the user lp cannot enter $folder, where the print scheduler keeps its files" >&2
    exit 1
  fi
  # One that an interrupted run left behind goes first.
  stop
  mkdir -p "$output"
  echo "$queue" > "$name_file"
  write_configuration "$queue" "$(cd "$output" && pwd)"
  # In the foreground of a child of ours, so that its process id is known; without our output, so
  # that CTest does not wait for it.
  cupsd -f -c "$folder/config/cupsd.conf" -s "$folder/config/cups-files.conf" </dev/null >/dev/null 2>&1 &
  echo $! > "$pid_file"
  for _ in $(seq 100); do
    scheduler_runs && break
    sleep 0.05
  done
  if ! scheduler_runs; then
    echo "CUPS did not start; see $folder/logs/error_log" >&2
    stop
    exit 1
  fi
  add_queue
}

# Only the scheduler start started, and only while it is still that cupsd: after a restart of the
# machine the number may be another program's.
stop() {
  local pid
  if [ -f "$name_file" ]; then
    rm -f "$(queue_config "$(queue_name)")" "$name_file"
  fi
  [ -f "$pid_file" ] || return 0
  pid=$(cat "$pid_file")
  rm -f "$pid_file"
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = cupsd ] || return 0
  kill "$pid"
  for _ in $(seq 100); do
    # Ended once it is gone or only waits for its parent to collect it.
    ps -o stat= -p "$pid" | grep -qv '^Z' || return 0
    sleep 0.05
  done
  echo "CUPS did not stop" >&2
  exit 1
}

run_with() {
  [ $# -ge 3 ] || usage
  trap stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  start "$1" "$2"
  shift 2
  "$@"
}

case "$command" in
  start) start "${3:-}" "${4:-}" ;;
  run) run_with "${@:3}" ;;
  stop) stop ;;
  add) add_queue ;;
  remove) lpadmin -x "$(queue_name)" ;;
  reject) cupsreject "$(queue_name)" ;;
  accept) cupsaccept "$(queue_name)" ;;
  *) usage ;;
esac
