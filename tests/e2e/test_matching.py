"""Answers as the author accepts them: further accepted answers, accents and
typography forgiven, the author's own link; the same quiz without its
options, or with a damaged extension, judges as before."""

import os
import re
import subprocess
import unittest

from test_picture_quiz import GREY, jpeg
from zelto_e2e import PlayerTest, wait_until

WM_COMMAND = 0x0111
LINK_ID = 24
ADDRESS = "https://ecole.example/classe"
CODES = ["UN", "DEUX", "TROIS"]
# (question, accepted answers as the source lists them, typed, verdict with the extension)
ROWS = [
    ("Capitale de la France", '["PARIS", "VILLE DE PARIS"]', "ville de paris", "BRAVO"),
    ("Celui qui apprend", '"\u00c9L\u00c8VE"', "eleve", "BRAVO"),
    ("Saison chaude", '"L\u2019\u00c9T\u00c9"', "l'\u00e9t\u00e9", "BRAVO"),
]
# What the same typed texts give without the extension: the stored answer, letter for letter.
PLAIN_VERDICTS = ["Trop long", "Presque", "FAUX"]


def source(options=True):
    lines = ['genre = "texte"', 'titre = "Souple"', 'indices = "aucun"']
    if options:
        lines += ['accents = "tol\u00e9r\u00e9s"', 'typographie = "souple"', 'lien = "%s"' % ADDRESS]
    lines.append("codes = [%s]" % ", ".join('"%s"' % c for c in CODES))
    for text, answers, _, _ in ROWS:
        if not options:
            answers = re.sub(r'^\["([^"]*)".*\]$', r'"\1"', answers)
        lines += ["", "[[question]]", 'texte = "%s"' % text, "reponse = %s" % answers]
    return "\n".join(lines) + "\n"


def resource(exe_path, name):
    """The bytes of resource PATCH <name>, extracted by wrestool, or None when there is none."""
    listing = subprocess.run(["wrestool", "-l", exe_path], capture_output=True, text=True, check=True).stdout
    if not any("--type='PATCH'" in line and "--name=%d " % name in line for line in listing.splitlines()):
        return None
    return subprocess.run(["wrestool", "-x", "--raw", "--type=PATCH", "--name=%d" % name, exe_path],
                          capture_output=True, check=True).stdout


class MatchingTest(PlayerTest):

    def judge_all(self, player, panel):
        for q, (_, _, typed, _) in enumerate(ROWS, 1):
            box = player.focus_control(panel, 4000 + q)
            self.session.probe.set_text(box.hwnd, typed)
            player.key("Return")

    def test_accepted_answers_accents_and_typography(self):
        s = self.session
        exe = s.build_quiz(source())
        player = s.start(exe)
        header, panel = player.panels()
        player.place(1000, 400)
        # Real keys for the alternative, exact bytes for the accented and apostrophe texts.
        player.focus_control(panel, 4001)
        player.type(ROWS[0][2])
        player.key("Return")
        player.wait_text(panel, 5001, "BRAVO")
        self.judge_all(player, panel)
        for q in range(1, len(ROWS) + 1):
            player.wait_text(panel, 5000 + q, "BRAVO")
        player.wait_text(header, 32, " 3 / 3")
        self.assertEqual(player.text(header, 30), CODES[2])
        # A straight apostrophe for a curly one, and a curly one typed for it too.
        box = player.focus_control(panel, 4003)
        s.probe.set_text(box.hwnd, "L\u2019ETE")
        player.key("Return")
        player.wait_text(panel, 5003, "BRAVO")
        self.assertEqual(player.close(), 0)

    def test_without_options_or_with_a_damaged_extension_the_quiz_judges_as_before(self):
        s = self.session
        with_options = s.build_quiz(source(), name="souple")
        without = s.build_quiz(source(options=False), name="strict")
        # The content and the codes are the same bytes; only the extension differs (the one
        # without options still tells the player how wide to open, for the first answer box).
        for name in (104, 105):
            self.assertEqual(resource(s.path(with_options), name), resource(s.path(without), name))
        self.assertNotEqual(resource(s.path(without), 106), resource(s.path(with_options), 106))
        extension = resource(s.path(with_options), 106)
        data = s.read(with_options)
        at = data.index(extension)
        half = len(extension) // 2
        s.write("abime.exe", data[:at + half] + bytes([0xFF]) * (len(extension) - half) + data[at + len(extension):])

        for exe in (without, "abime.exe"):
            player = s.start(exe)
            header, panel = player.panels()
            self.assertEqual(s.probe.message_boxes(), [], exe)
            player.place(1000, 400)
            self.judge_all(player, panel)
            for q, verdict in enumerate(PLAIN_VERDICTS, 1):
                player.wait_text(panel, 5000 + q, verdict)
            player.wait_text(header, 32, " 0 / 3")
            self.assertEqual(player.text(header, LINK_ID), "www.zelto.test", exe)
            self.assertEqual(player.close(), 0)

    def two_box_quiz(self, mode):
        lines = ['genre = "image"', 'titre = "Deux cases"', "reponses_par_question = 2", "indices = %d" % mode,
                 'accents = "tol\u00e9r\u00e9s"', 'codes = ["UN", "DEUX"]']
        for q, (first, second) in enumerate([('["PARIS", "VILLE DE PARIS"]', '["SEINE", "LA SEINE"]'),
                                            ('"ROME"', '["TIBRE", "LE TIBRE"]')], 1):
            lines += ["", "[[question]]", 'image = "q.jpg"', "reponse = " + first, "reponse_2 = " + second,
                      'indice = "Indice %d"' % q]
        return self.session.build_quiz("\n".join(lines) + "\n", name="indices%d" % mode,
                                       files={"q.jpg": jpeg(100, 100, GREY)})

    def set_box(self, player, panel, box_id, text, verdict):
        box = player.focus_control(panel, box_id)
        self.session.probe.set_text(box.hwnd, text)
        player.key("Return")
        player.wait_text(panel, box_id + 1000, verdict)

    def test_a_question_is_complete_when_each_box_equals_any_accepted_answer(self):
        s = self.session
        # Hint mode 2: one question's hint, once both of its boxes are right.
        player = s.start(self.two_box_quiz(2))
        header, panel = player.panels()
        player.place(1000, 700)
        self.set_box(player, panel, 4001, "ville de paris", "BRAVO")
        self.assertFalse(player.control(panel, 8001).visible, "the second box is still empty")
        self.set_box(player, panel, 4002, "la seine", "BRAVO")
        wait_until(lambda: player.control(panel, 8001).visible, what="hint 1 shown")
        player.wait_text(header, 32, " 1 / 2")
        self.set_box(player, panel, 4001, "pari", "Quasiment")
        wait_until(lambda: not player.control(panel, 8001).visible, what="hint 1 hidden")
        self.assertEqual(player.close(), 0)

        # Hint mode 4: every hint once every box of the quiz is right, alternatives and accents included.
        player = s.start(self.two_box_quiz(4))
        header, panel = player.panels()
        player.place(1000, 700)
        for box_id, text in [(4001, "Paris"), (4002, "la seine"), (4003, "r\u00f4me")]:
            self.set_box(player, panel, box_id, text, "BRAVO")
        self.assertFalse(player.control(panel, 8001).visible)
        self.set_box(player, panel, 4004, "le tibre", "BRAVO")
        wait_until(lambda: player.control(panel, 8001).visible and player.control(panel, 8002).visible,
                   what="every hint shown")
        player.wait_text(header, 32, " 2 / 2")
        self.assertEqual(player.text(header, 30), "DEUX")
        self.assertEqual(player.close(), 0)

    def test_the_link_opens_the_authors_address(self):
        s = self.session
        record = s.path("ouvert.txt")
        command = '"%s" record "%s" "%%1"' % (winepath(s, os.environ["ZELTO_PROBE"]), winepath(s, record))
        subprocess.run(["wine", "reg", "add", r"HKCR\https\shell\open\command", "/ve", "/d", command, "/f"],
                       env=s.env, check=True, capture_output=True, timeout=120)
        player = s.start(s.build_quiz(source()))
        header, _ = player.panels()
        self.assertEqual(player.text(header, LINK_ID), ADDRESS)
        s.probe.send(header.hwnd, WM_COMMAND, LINK_ID, 0)
        wait_until(lambda: s.exists("ouvert.txt") and s.read("ouvert.txt").strip() == ADDRESS.encode(),
                   what="the shell asked to open the author's address")
        self.assertEqual(player.close(), 0)


def winepath(session, path):
    return subprocess.run(["winepath", "-w", path], env=session.env, capture_output=True, text=True,
                          check=True, timeout=60).stdout.strip()


if __name__ == "__main__":
    unittest.main()
