"""A save that fails (read-only folder, read-only answers file) is reported in
one message box naming the file and the reason, at F2 and at the close; the
close still ends the program, and the old answers file stays as it was."""

import os
import subprocess
import time
import unittest

from zelto_e2e import IDOK, PlayerTest, wait_until

QUIZ = """genre = "texte"
titre = "Sauvegarde"
codes = ["UN", "DEUX"]

[[question]]
texte = "Capitale de la France ?"
reponse = "Paris"

[[question]]
texte = "Capitale de l'Italie ?"
reponse = "Rome"
"""
OLD_ANSWERS = b"Lyon\r\nMilan\r\n"


class SaveFailureTest(PlayerTest):

    def lock_folder(self):
        """Makes the working folder read-only, even for root (who ignores the permission bits)."""
        folder = self.session.work
        if os.geteuid() == 0:
            if subprocess.run(["chattr", "+i", folder], capture_output=True).returncode != 0:
                self.skipTest("chattr +i is not available here: no read-only folder for root")
            self.addCleanup(subprocess.run, ["chattr", "-i", folder], capture_output=True)
        else:
            os.chmod(folder, 0o555)
            self.addCleanup(os.chmod, folder, 0o755)

    def wait_message_box(self):
        probe = self.session.probe
        boxes = wait_until(lambda: [b for b in probe.message_boxes() if b["caption"] == "Zelto"],
                           what="the message box about the answers file")
        self.assertEqual(len(boxes), 1, boxes)
        return boxes[0]

    def check_reported(self, box, reason):
        text = " ".join(box["texts"])
        self.assertIn("Les r\u00e9ponses n'ont pas pu \u00eatre enregistr\u00e9es dans le fichier", text)
        self.assertIn("quiz.txt", text)
        self.assertIn(reason, text)
        self.session.probe.press(box["hwnd"], IDOK)
        self.assertTrue(self.session.probe.wait_gone(box["hwnd"]))

    def start_and_answer(self):
        s = self.session
        player = s.start("quiz.exe")
        player.place(1000, 400)
        _, panel = player.panels()
        s.probe.set_text(player.control(panel, 4001).hwnd, "Paris")
        return player, panel

    def test_read_only_folder_at_f2_and_at_close(self):
        s = self.session
        s.build_quiz(QUIZ)
        s.write("quiz.txt", OLD_ANSWERS)
        self.lock_folder()
        player, panel = self.start_and_answer()

        player.focus_control(panel, 4002)
        player.key("F2")
        self.check_reported(self.wait_message_box(), "acc\u00e8s refus\u00e9")
        self.assertEqual(player.text(panel, 4001), "Paris", "the pupil's answers stay in the boxes")

        s.probe.post(player.main.hwnd, 0x0010)  # WM_CLOSE
        self.check_reported(self.wait_message_box(), "acc\u00e8s refus\u00e9")
        self.assertEqual(player.wait_exit(), 0)
        self.assertEqual(s.read("quiz.txt"), OLD_ANSWERS)
        self.assertEqual(sorted(os.listdir(s.work)), ["quiz.exe", "quiz.txt"], "no temporary file left")

    def test_read_only_answers_file(self):
        s = self.session
        s.build_quiz(QUIZ)
        s.write("quiz.txt", OLD_ANSWERS)
        os.chmod(s.path("quiz.txt"), 0o444)
        player, _ = self.start_and_answer()
        s.probe.post(player.main.hwnd, 0x0010)  # WM_CLOSE
        self.check_reported(self.wait_message_box(), "le fichier est en lecture seule")
        self.assertEqual(player.wait_exit(), 0)
        self.assertEqual(s.read("quiz.txt"), OLD_ANSWERS)

    def test_a_save_cleans_what_a_killed_save_left(self):
        """A player killed during F2 leaves its temporary file beside the
        answers; the next save removes it, and only it."""
        s = self.session
        s.build_quiz(QUIZ)
        left = {"quiz.txt.tmp481516": True, "quiz.txt.tmpnotes": False, "autre.txt.tmp2342": False,
                "quiz.txt.bak": False}
        long_ago = time.time() - 3600
        for name in left:
            s.write(name, OLD_ANSWERS)
            os.utime(s.path(name), (long_ago, long_ago))
        player, panel = self.start_and_answer()
        player.focus_control(panel, 4002)
        player.key("F2")
        wait_until(lambda: s.exists("quiz.txt"), what="the answers file after F2")
        for name, removed in left.items():
            self.assertEqual(s.exists(name), not removed, name)
        self.assertEqual(player.close(), 0)
        self.assertEqual(s.read("quiz.txt"), b"Paris\r\n\r\n")

    def test_successful_save_shows_nothing(self):
        s = self.session
        s.build_quiz(QUIZ)
        player, panel = self.start_and_answer()
        player.focus_control(panel, 4002)
        player.key("F2")
        wait_until(lambda: s.exists("quiz.txt") and s.read("quiz.txt") == b"Paris\r\n\r\n",
                   what="the answers file after F2")
        self.assertEqual(player.close(), 0)
        self.assertEqual([b for b in s.probe.message_boxes() if b["caption"] == "Zelto"], [])


if __name__ == "__main__":
    unittest.main()
