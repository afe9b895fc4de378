"""The author's guide's screenshots, taken from the programs as built, so the
guide cannot show a window that no longer looks like that: the atelier with the
picture example open and an answer tried, and that quiz in the player with its
first question answered.

They are written to $ZELTO_SCREENSHOTS, else to the build's own guide
(<dist>/guide/screenshots); scripts/package.sh runs this file for the zip.
Every picture the guide shows must be one of them."""

import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zelto_e2e import PlayerTest, dist_path, wait_until  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLE = os.path.join(ROOT, "examples", "image")
GUIDE = os.path.join(ROOT, "docs", "guide-auteur.md")
SHOTS = ("atelier.png", "quiz-image.png")

# Ids from atelier/control_ids.h and the player's panel.
ID_PROBLEMS, ID_TRY_BOX, ID_TRY_VERDICT = 1001, 1002, 1003
LB_GETCOUNT = 0x018B
ID_BOX, ID_VERDICT = 4000, 5000


def out_folder():
    folder = os.environ.get("ZELTO_SCREENSHOTS") or dist_path(os.path.join("guide", "screenshots"))
    os.makedirs(folder, exist_ok=True)
    return folder


class GuideScreenshotsTest(PlayerTest):

    def save_window(self, hwnd, name):
        """The window as the screen shows it, as a PNG without dates (same pixels, same bytes). Without a
        window manager nothing draws the caption: the black band it leaves, and the frame's black edge,
        are trimmed off."""
        rect = self.session.probe.info(hwnd).rect
        left, top = max(rect.left, 0), max(rect.top, 0)
        width, height = rect.right - left, rect.bottom - top
        path = os.path.join(out_folder(), name)
        screen = os.path.join(self.session.root, "screen.ppm")
        subprocess.run(["import", "-display", self.session.display, "-window", "root", "ppm:" + screen],
                       env=self.session.env, check=True, capture_output=True, timeout=60)
        subprocess.run(["convert", screen, "-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage",
                        "-bordercolor", "black", "-border", "1", "-trim", "+repage", "-strip",
                        "-define", "png:exclude-chunks=date,time", "png:" + path],
                       check=True, capture_output=True, timeout=60)
        # A window still being drawn is mostly one colour: the shot must show controls and pictures.
        size = subprocess.run(["identify", "-format", "%w %h %k", path], check=True, capture_output=True,
                              text=True).stdout.split()
        client = self.session.probe.info(hwnd).client
        self.assertGreaterEqual((int(size[0]), int(size[1])), (client.width, client.height), name)
        self.assertGreater(int(size[2]), 64, "%s has too few colours to be a drawn window" % name)

    def copy_example(self):
        for name in os.listdir(EXAMPLE):
            if not name.endswith(".sh"):
                shutil.copy(os.path.join(EXAMPLE, name), self.session.path(name))

    def test_the_atelier_with_the_picture_example(self):
        s = self.session
        self.copy_example()
        s.start(dist_path("zelto-atelier.exe"), wait=False, args=["quiz.toml"])
        main = s.probe.find(cls="ZeltoAtelier", timeout=60)
        self.assertIsNotNone(main, "the atelier's window did not appear")
        wait_until(lambda: s.probe.text(main.hwnd) == "quiz.toml - Zelto Atelier", what="the example to open")
        tree = s.probe.tree(main.hwnd)
        problems = tree.by_id(main, ID_PROBLEMS).hwnd
        wait_until(lambda: s.probe.send(problems, LB_GETCOUNT) == 1, what="the check's 'no problem' line")
        s.probe.set_text(tree.by_id(main, ID_TRY_BOX).hwnd, "cercel")
        verdict = tree.by_id(main, ID_TRY_VERDICT).hwnd
        wait_until(lambda: s.probe.text(verdict).startswith("Anagramme"), what="the tried answer's verdict")
        self.save_window(main.hwnd, "atelier.png")

    def test_the_picture_example_in_the_player(self):
        s = self.session
        self.copy_example()
        result = subprocess.run([dist_path("zelto-build"), s.path("quiz.toml"), "-o", s.path("formes.exe")],
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        player = s.start("formes.exe")
        _, panel = player.panels()
        # The first question right (its answer picture shows), a near miss on the second.
        for box, typed, verdict in ((1, "cercle", "BRAVO"), (2, "rouge", "BRAVO"), (3, "carr", "Quasiment")):
            window = player.focus_control(panel, ID_BOX + box)
            s.probe.set_text(window.hwnd, typed)
            player.key("Return")
            player.wait_text(panel, ID_VERDICT + box, verdict)
        self.save_window(player.main.hwnd, "quiz-image.png")
        self.assertEqual(player.close(), 0)

    def test_the_guide_shows_only_these_screenshots(self):
        with open(GUIDE, encoding="utf-8") as f:
            shown = set(re.findall(r"\]\(screenshots/([^)]+)\)", f.read()))
        self.assertTrue(shown, "the guide shows no screenshot")
        self.assertLessEqual(shown, set(SHOTS), "the guide shows pictures no test takes")


if __name__ == "__main__":
    unittest.main()
