#!/usr/bin/env python3
"""Opening a 96-question picture quiz of 1600 x 1200 JPEGs in the atelier
under Wine: time from launch to the 96 rows listed, and to every row showing
its own thumbnail (its image index above 0, the placeholder's), against the
same source with no picture files (rows listed, placeholders only). Then the
memory: the atelier's resident and peak size with the quiz open, against
the same baseline, beside the command-line builder's peak while it builds
the same quiz (under Wine and natively). Figures only.

Environment (all optional): ZELTO_DIST (default <repo>/dist), ZELTO_PROBE
(default <repo>/build/windows/tests/e2e/probe/probe.exe), ZELTO_E2E_PREFIX (a
Wine prefix to copy; made here when unset), ZELTO_BENCH_RUNS (default 3).
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import zelto_e2e as e2e  # noqa: E402

QUESTIONS = 96
LVM_GETITEMCOUNT = 0x1004
ID_QUESTION_LIST = 1000
TIMEOUT = 300.0


def make_pictures(folder):
    for q in range(1, QUESTIONS + 1):
        subprocess.run(["convert", "-size", "1600x1200", "gradient:rgb(%d,90,200)-rgb(250,%d,40)" % (q * 2, q),
                        "-quality", "90", os.path.join(folder, "photo%d.jpg" % q)], check=True)


def source():
    lines = ['genre = "image"', 'titre = "Photos"',
             "codes = [%s]" % ", ".join('"C%d"' % q for q in range(1, QUESTIONS + 1))]
    for q in range(1, QUESTIONS + 1):
        lines += ["", "[[question]]", 'reponse = "PHOTO %d"' % q, 'image = "photo%d.jpg"' % q]
    return "\n".join(lines) + "\n"


def memory_of(pid):
    """(resident, peak) in MB of a Linux process: a Windows program under Wine is one."""
    with open("/proc/%d/status" % pid) as status:
        fields = dict(line.split(":", 1) for line in status if ":" in line)
    return tuple(int(fields[k].split()[0]) / 1024 for k in ("VmRSS", "VmHWM"))


def builder_peak(command, cwd, env=None):
    """The peak resident size in MB of a build, from the kernel's account of the finished child."""
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise RuntimeError("%s failed" % command)
    return usage.ru_maxrss / 1024


def one_run(pictures):
    """(seconds to the rows listed, seconds to every thumbnail or None, (resident, peak) MB)."""
    session = e2e.Session()
    try:
        if pictures:
            for name in os.listdir(pictures):
                shutil.copy(os.path.join(pictures, name), session.path(name))
        session.write("quiz.toml", source().encode("utf-8"))
        start = time.monotonic()
        session.start(e2e.dist_path("zelto-atelier.exe"), wait=False, args=["quiz.toml"])
        main = session.probe.find(cls="ZeltoAtelier", timeout=TIMEOUT)
        the_list = session.probe.tree(main.hwnd).by_id(main, ID_QUESTION_LIST).hwnd
        e2e.wait_until(lambda: session.probe.send(the_list, LVM_GETITEMCOUNT) == QUESTIONS, TIMEOUT, "the rows")
        listed = time.monotonic() - start
        atelier = session.players[-1].process.pid
        if not pictures:
            time.sleep(2)
            return listed, None, memory_of(atelier)
        pending = set(range(QUESTIONS))

        def all_shown():
            for i in sorted(pending):
                if session.probe.list_image(the_list, i) > 0:
                    pending.discard(i)
                else:
                    return False
            return True
        e2e.wait_until(all_shown, TIMEOUT, "every thumbnail")
        shown = time.monotonic() - start
        time.sleep(2)
        return listed, shown, memory_of(atelier)
    finally:
        session.close()


def main():
    os.environ.setdefault("ZELTO_DIST", os.path.join(ROOT, "dist"))
    os.environ.setdefault("ZELTO_PROBE", os.path.join(ROOT, "build", "windows", "tests", "e2e", "probe", "probe.exe"))
    runs = int(os.environ.get("ZELTO_BENCH_RUNS", "3"))
    scratch = tempfile.mkdtemp(prefix="zelto-atelier-thumbs-")
    try:
        if "ZELTO_E2E_PREFIX" not in os.environ:
            os.environ["ZELTO_E2E_PREFIX"] = os.path.join(scratch, "prefix")
            e2e.make_prefix(os.environ["ZELTO_E2E_PREFIX"])
        pictures = os.path.join(scratch, "pictures")
        os.makedirs(pictures)
        make_pictures(pictures)
        bare_runs = [one_run(None) for _ in range(runs)]
        bare = [r[0] for r in bare_runs]
        with_pictures = [one_run(pictures) for _ in range(runs)]
        base = statistics.median(bare)
        listed = statistics.median(r[0] for r in with_pictures)
        shown = statistics.median(r[1] for r in with_pictures)
        print("atelier, 96-picture quiz (1600x1200 JPEG), median of %d runs under Wine:" % runs)
        print("  rows listed, no picture files (baseline)  %6.2f s" % base)
        print("  rows listed, pictures present             %6.2f s  (%.2fx baseline)" % (listed, listed / base))
        print("  every thumbnail shown                     %6.2f s  (%.2fx baseline)" % (shown, shown / base))

        bare_rss, bare_peak = (statistics.median(r[2][i] for r in bare_runs) for i in (0, 1))
        rss, peak = (statistics.median(r[2][i] for r in with_pictures) for i in (0, 1))
        with open(os.path.join(pictures, "quiz.toml"), "w", encoding="utf-8") as f:
            f.write(source())
        session = e2e.Session()
        try:
            wine_build = builder_peak(["wine", e2e.dist_path("zelto-build.exe"), "quiz.toml", "-o", "quiz.exe"],
                                      pictures, session.env)
        finally:
            session.close()
        os.remove(os.path.join(pictures, "quiz.exe"))
        native_build = builder_peak([e2e.dist_path("zelto-build"), "quiz.toml", "-o", "quiz.exe"], pictures)
        print("memory, median of %d runs (resident / peak):" % runs)
        print("  atelier, no picture files (baseline)      %6.1f / %6.1f MB" % (bare_rss, bare_peak))
        print("  atelier, every thumbnail shown            %6.1f / %6.1f MB  (%.2fx / %.2fx baseline)"
              % (rss, peak, rss / bare_rss, peak / bare_peak))
        print("  zelto-build.exe under Wine, same quiz     %15.1f MB peak (%.2fx the atelier's baseline)"
              % (wine_build, wine_build / bare_peak))
        print("  zelto-build (Linux), same quiz            %15.1f MB peak" % native_build)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
