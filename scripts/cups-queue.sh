#!/usr/bin/env bash
# Sets up local CUPS queues for the tests that print through the system's
# printing path: one that prints into PDF files (cups-pdf), and two label
# printers with CUPS' own Zebra ZPL driver at 203 and 300 dpi, whose device is
# a TCP port on this machine where the test listens. Installs CUPS and cups-pdf
# when they are missing, starts the scheduler when it is not running (there is
# no service manager on the CI machine), adds the queues when they are missing
# and prints the line that names them to the tests:
#   export KELVORA_CUPS_QUEUE=KelvoraTestPDF KELVORA_CUPS_OUT=/var/spool/cups-pdf/kelvora
#     KELVORA_CUPS_ZPL203=KelvoraTestZPL203:39203 KELVORA_CUPS_ZPL300=KelvoraTestZPL300:39300
# Run it as `eval "$(scripts/cups-queue.sh)"`, or source it: then the variables
# are exported in the calling shell as well. Everything else goes to stderr.
# Needs root; running it again when all is in place takes well under a second.

kelvora_cups_running() {
    [[ "$(lpstat -r 2>/dev/null)" == "scheduler is running" ]]
}

kelvora_cups_queue() {
    local here
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    local queue=KelvoraTestPDF
    # A cups-pdf instance of its own ("cups-pdf:/kelvora" reads
    # cups-pdf-kelvora.conf), so the machine's own PDF queue stays as it is.
    local instance=kelvora
    local out=/var/spool/cups-pdf/kelvora
    local conf=/etc/cups/cups-pdf-$instance.conf
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

    if [ "$(id -u)" -ne 0 ]; then
        echo "cups-queue: needs root to start the scheduler and add the queue" >&2
        return 1
    fi

    # shellcheck source=deps.sh
    source "$here/scripts/deps.sh"
    ensure_packages cups cups-client printer-driver-cups-pdf >&2 || return 1

    # One folder for every job, whoever sends it; pages keep the orientation
    # they were sent with (no turning by the text on them).
    local wanted
    wanted="$(
        cat <<EOF
# Written by the Kelvora test set-up (scripts/cups-queue.sh).
Out $out
AnonDirName $out
Grp lpadmin
AnonUMask 0000
UserUMask 0000
GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/None -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dPDFSETTINGS=/prepress -c -f %s
EOF
    )"
    if [ ! -f "$conf" ] || [ "$(cat "$conf")" != "$wanted" ]; then
        printf '%s\n' "$wanted" >"$conf"
    fi
    mkdir -p "$out"
    chmod 1777 "$out"
    # The files of earlier runs are of no further use. cups-pdf names each
    # file after the job title, with some noise of its own appended.
    find "$out" -maxdepth 1 -name '*.pdf' -mmin +60 -delete 2>/dev/null || true

    # lpstat -r answers 0 either way; only its text tells.
    if ! kelvora_cups_running; then
        mkdir -p /run/cups
        /usr/sbin/cupsd || {
            echo "cups-queue: cupsd did not start" >&2
            return 1
        }
        local tries=0
        until kelvora_cups_running; do
            tries=$((tries + 1))
            if [ "$tries" -gt 100 ]; then
                echo "cups-queue: the scheduler does not answer" >&2
                return 1
            fi
            sleep 0.1
        done
    fi

    if ! lpstat -v "$queue" 2>/dev/null | grep -q "cups-pdf:/$instance"; then
        lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" || {
            echo "cups-queue: could not add the queue $queue" >&2
            return 1
        }
    fi
    # A queue stopped by an earlier failed job would hold every new job.
    cupsenable "$queue" 2>/dev/null || true
    cupsaccept "$queue" 2>/dev/null || true

    local zpl203 zpl300
    zpl203="$(kelvora_zpl_queue KelvoraTestZPL203 39203 203dpi)" || return 1
    zpl300="$(kelvora_zpl_queue KelvoraTestZPL300 39300 300dpi)" || return 1

    export KELVORA_CUPS_QUEUE="$queue" KELVORA_CUPS_OUT="$out" KELVORA_CUPS_ZPL203="$zpl203" \
        KELVORA_CUPS_ZPL300="$zpl300"
    echo "export KELVORA_CUPS_QUEUE=$queue KELVORA_CUPS_OUT=$out KELVORA_CUPS_ZPL203=$zpl203" \
        "KELVORA_CUPS_ZPL300=$zpl300"
}

# A label printer queue with CUPS' own ZPL driver at one resolution, sending
# to 127.0.0.1:port, where only a test listens. A failed job is dropped rather
# than stopping the queue, and jobs left over from an earlier run are
# cancelled (the socket backend would wait for a listener for ever). Prints
# "queue:port".
kelvora_zpl_queue() {
    local queue=$1 port=$2 resolution=$3
    local uri="socket://127.0.0.1:$port"
    if ! lpstat -v "$queue" 2>/dev/null | grep -q "$uri\$" ||
        ! lpoptions -p "$queue" -l 2>/dev/null | grep -q "^Resolution.*\*$resolution"; then
        lpadmin -p "$queue" -E -v "$uri" -m drv:///sample.drv/zebra.ppd -o "Resolution=$resolution" \
            -o printer-error-policy=abort-job || {
            echo "cups-queue: could not add the queue $queue" >&2
            return 1
        }
    fi
    cancel -a -x "$queue" 2>/dev/null || true
    cupsenable "$queue" 2>/dev/null || true
    cupsaccept "$queue" 2>/dev/null || true
    echo "$queue:$port"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    kelvora_cups_queue
else
    kelvora_cups_queue >/dev/null
fi
