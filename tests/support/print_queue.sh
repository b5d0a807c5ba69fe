#!/usr/bin/env bash
# The tests' print queue: CUPS (started here when it does not run, without systemd) with the
# cups-pdf queue KioskPDF, whose jobs become PDF files in a folder the tests name, on paper of the
# tickets' size.
#   print_queue.sh start <folder>   starts CUPS, empties the folder, sends cups-pdf output there, adds the queue
#   print_queue.sh stop <folder>    stops CUPS again when start started it
#   print_queue.sh add | remove     adds the queue (as the default printer) or removes it
#   print_queue.sh reject | accept  makes the queue refuse or take jobs
set -euo pipefail

queue=KioskPDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
config=/etc/cups/cups-pdf.conf

# lpstat answers 0 either way; only its text tells.
scheduler_runs() {
  LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'
}

add_queue() {
  # lpadmin warns that printer drivers are deprecated; cups-pdf still needs its PPD. The queue is a
  # ticket printer: its paper is the platform's A6 ticket (298 x 420 pt; the PPD has no A6).
  lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" -o PageSize=Custom.298x420 2>/dev/null
  lpadmin -d "$queue"
}

# Where start notes the scheduler it started, beside (not in) the folder it empties.
started_scheduler() {
  echo "$1.cupsd-pid"
}

start() {
  local folder=$1
  if ! scheduler_runs; then
    mkdir -p /run/cups
    # In the foreground of a child of ours, so that its process id is known; without our output, so
    # that CTest does not wait for it.
    cupsd -f </dev/null >/dev/null 2>&1 &
    echo $! > "$(started_scheduler "$folder")"
    for _ in $(seq 100); do
      scheduler_runs && break
      sleep 0.05
    done
  fi
  if ! scheduler_runs; then
    echo "CUPS did not start" >&2
    exit 1
  fi
  mkdir -p "$folder"
  find "$folder" -mindepth 1 -delete
  if grep -q '^Out ' "$config"; then
    sed -i "s|^Out .*|Out $folder|" "$config"
  else
    echo "Out $folder" >> "$config"
  fi
  add_queue
  cupsaccept "$queue"
}

# Only the scheduler start started, and only while it is still that cupsd: one that ran before the
# tests belongs to the machine.
stop() {
  local pid_file pid
  pid_file=$(started_scheduler "$1")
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

case "${1:-}" in
  start) start "${2:?the output folder}" ;;
  stop) stop "${2:?the output folder}" ;;
  add) add_queue ;;
  remove) lpadmin -x "$queue" ;;
  reject) cupsreject "$queue" ;;
  accept) cupsaccept "$queue" ;;
  *) echo "usage: $0 start <folder> | stop <folder> | add | remove | reject | accept" >&2; exit 2 ;;
esac
