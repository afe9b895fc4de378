"""Rebuilding a quiz that is open in the player, with the Windows builder:
refused in French with the way out, and the running quiz's file untouched."""

import subprocess
import unittest

from zelto_e2e import PlayerTest, dist_path

QUIZ = """genre = "texte"
titre = "Ouvert"
codes = ["UN"]

[[question]]
texte = "Capitale de la France ?"
reponse = "paris"
"""


class RebuildOpenQuizTest(PlayerTest):

    def test_open_quiz_is_not_replaced(self):
        s = self.session
        s.write("quiz.toml", QUIZ)
        s.build_quiz(QUIZ)
        before = s.read("quiz.exe")
        player = s.start("quiz.exe")
        result = subprocess.run(["wine", dist_path("zelto-build.exe"), "quiz.toml", "-o", "quiz.exe",
                                 "--player", "Z:" + dist_path("zelto.exe").replace("/", "\\")],
                                env=s.env, cwd=s.work, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        output = result.stdout.decode("utf-8", "replace") + result.stderr.decode("utf-8", "replace")
        self.assertEqual(result.returncode, 1, output)
        self.assertIn("zelto-build : impossible de remplacer quiz.exe (acc\u00e8s refus\u00e9) : fermez-le s'il est "
                      "ouvert, par exemple le quiz dans le lecteur, avant de le refaire", output)
        self.assertEqual(s.read("quiz.exe"), before)
        self.assertEqual(player.close(), 0)


if __name__ == "__main__":
    unittest.main()
