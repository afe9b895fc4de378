"""The authoring program, zelto-atelier.exe, driven by messages under Wine."""

import glob
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zelto_e2e import SCREEN_WIDTH, PlayerTest, dist_path, hex_of, wait_until  # noqa: E402
from test_picture_quiz import centre, rgb  # noqa: E402

# Ids from atelier/control_ids.h.
ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_BUILD = 101, 102, 103, 105
ID_FILE_BUILD_PAGE, ID_FILE_BUILD_SCORM = 107, 108
EXTRACT_TO = "Où mettre la source du quiz et ses médias ?"
ID_QUIZ_TRY, ID_QUIZ_TRY_IN_BROWSER = 300, 301
ID_HELP_GUIDE, ID_HELP_ABOUT = 500, 501
ID_EDIT_UNDO, ID_EDIT_REDO = 200, 201
ID_ADD, ID_DUPLICATE, ID_DELETE, ID_UP, ID_DOWN = 202, 203, 204, 205, 206
ID_QUESTION_LIST, ID_PROBLEMS, ID_TRY_BOX, ID_TRY_VERDICT = 1000, 1001, 1002, 1003
ID_CANCEL_BUILD = 1008
ID_KIND, ID_TITLE, ID_ANSWER, ID_TEXT = 1100, 1101, 1110, 1112
ID_HINT_MODE, ID_CODES, ID_ACCENTS = 1107, 1109, 1117

WM_COMMAND = 0x0111
WM_CLOSE = 0x0010
WM_QUERYENDSESSION = 0x0011
WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP = 0x0200, 0x0201, 0x0202
LVM_GETITEMCOUNT = 0x1004
LB_GETCOUNT, LB_SETCURSEL, LBN_DBLCLK = 0x018B, 0x0186, 2
EM_GETSEL = 0x00B0
CB_SETCURSEL, CBN_SELCHANGE, CB_GETDROPPEDWIDTH = 0x014E, 1, 0x015F
IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7
WS_DISABLED = 0x08000000

SOURCE = """# Écrit à la main
genre = "texte"
titre = "Géographie"
auteur = "M. Dupont"
indices = "aucun"
codes = ["un", "deux", "trois"]

[[question]]
reponse = "PARIS"
texte = "Capitale de la France"

[[question]]
reponse = "ROME"
texte = "Capitale de l'Italie"

[[question]]
reponse = "BERLIN"
texte = "Capitale de l'Allemagne"
"""


class AtelierTest(PlayerTest):
    def start_atelier(self, source=SOURCE, name="quiz.toml"):
        self.session.write(name, source.encode("utf-8"))
        self.session.start(dist_path("zelto-atelier.exe"), wait=False, args=[name])
        self.main = self.session.probe.find(cls="ZeltoAtelier", timeout=60)
        self.assertIsNotNone(self.main, "the atelier's window did not appear")
        self.probe = self.session.probe
        return self.main

    def start_new(self):
        """The atelier as a teacher opens it from the Start menu: a new quiz."""
        self.session.start(dist_path("zelto-atelier.exe"), wait=False)
        self.main = self.session.probe.find(cls="ZeltoAtelier", timeout=60)
        self.assertIsNotNone(self.main, "the atelier's window did not appear")
        self.probe = self.session.probe
        self.wait_caption("Sans titre - Zelto Atelier")
        return self.main

    def control(self, control_id):
        found = self.probe.tree(self.main.hwnd).by_id(self.main, control_id)
        self.assertIsNotNone(found, "control %d" % control_id)
        return found.hwnd

    def caption(self):
        return self.probe.text(self.main.hwnd)

    def wait_caption(self, expected):
        wait_until(lambda: self.caption() == expected, what="caption %r (is %r)" % (expected, self.caption()))

    def menu(self, command_id):
        self.probe.post(self.main.hwnd, WM_COMMAND, command_id, 0)

    def questions(self):
        return self.probe.send(self.control(ID_QUESTION_LIST), LVM_GETITEMCOUNT)

    def enabled(self, *control_ids):
        tree = self.probe.tree(self.main.hwnd)
        return tuple(not tree.by_id(self.main, i).style & WS_DISABLED for i in control_ids)

    def wait_questions(self, count):
        wait_until(lambda: self.questions() == count, what="%d questions" % count)

    def wait_dialog(self):
        found = []

        def appeared():
            boxes = [b for b in self.probe.message_boxes() if b["caption"] == "Zelto Atelier"]
            found[:] = boxes
            return bool(boxes)
        wait_until(appeared, what="a dialog of the atelier")
        return found[0]

    def windows_path(self, *parts):
        """A path of the session's folder as the program sees it (Wine's Z: drive)."""
        return "Z:" + self.session.path(os.path.join(*parts)).replace("/", "\\")

    def choose_in_file_dialog(self, title, name):
        """Types a path of the session's folder into the file or folder dialog and confirms it."""
        dialog = self.probe.find(cls="#32770", caption=title, timeout=30)
        self.assertIsNotNone(dialog, "the file dialog %r did not open" % title)
        edits = [w for w in self.probe.tree(dialog.hwnd).windows if w.cls == "Edit"]
        self.assertTrue(edits, "no file name box in the dialog")
        suggested = self.probe.text(edits[0].hwnd)
        self.probe.set_text(edits[0].hwnd, self.windows_path(name))
        self.probe.press(dialog.hwnd, IDOK)
        return suggested

    def record_opened_pages(self):
        """Makes the probe the browser Windows keeps for web pages: it writes down what it is asked to open."""
        s = self.session
        probe = subprocess.run(["winepath", "-w", os.environ["ZELTO_PROBE"]], env=s.env, capture_output=True,
                               text=True, check=True, timeout=60).stdout.strip()
        for key, value in ((r"HKCR\.html", "ZeltoTest.Page"),
                           (r"HKCR\ZeltoTest.Page\shell\open\command",
                            '"%s" record "%s" "%%1"' % (probe, self.windows_path("ouvert.txt")))):
            subprocess.run(["wine", "reg", "add", key, "/ve", "/d", value, "/f"], env=s.env, check=True,
                           capture_output=True, timeout=120)

    def opened_page(self, what):
        """What the recording browser was asked to open."""
        s = self.session
        wait_until(lambda: s.exists("ouvert.txt") and s.read("ouvert.txt").strip(),
                   what="the browser asked to open " + what)
        return s.read("ouvert.txt").decode("utf-8").strip()

    def saved_answers(self):
        text = self.session.read("quiz.toml").decode("utf-8")
        return [line.split('"')[1] for line in text.splitlines() if line.startswith("reponse = ")]


class OpeningTest(AtelierTest):
    def test_the_command_line_source_fills_the_window(self):
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.assertEqual(self.questions(), 3)
        self.assertEqual(self.probe.text(self.control(ID_TITLE)), "Géographie")
        self.assertEqual(self.probe.text(self.control(ID_ANSWER)), "PARIS")
        self.assertEqual(self.probe.text(self.control(ID_TEXT)), "Capitale de la France")

    def test_a_source_made_to_overflow_the_parser_is_refused_with_its_line(self):
        """A key of 20000 parts used to overflow the parser's stack: the window vanished."""
        self.start_atelier(SOURCE + ".".join(["a"] * 20000) + " = 1\n")
        box = self.wait_dialog()
        self.assertIn("Impossible d'ouvrir le quiz", box["texts"][0])
        self.assertIn("quiz.toml:19: erreur : nom à plus de 8 parties séparées par des points", " ".join(box["texts"]))
        self.probe.press(box["hwnd"], IDOK)
        self.wait_caption("Sans titre - Zelto Atelier")

    def test_an_accented_file_name_opens_and_saves(self):
        self.start_atelier(name="géographie d'été.toml")
        self.wait_caption("géographie d'été.toml - Zelto Atelier")
        self.probe.set_text(self.control(ID_ANSWER), "LUTÈCE")
        self.menu(ID_FILE_SAVE)
        self.probe.press(self.wait_dialog()["hwnd"], IDOK)  # the note about comments
        self.wait_caption("géographie d'été.toml - Zelto Atelier")
        self.assertIn('reponse = "LUTÈCE"', self.session.read("géographie d'été.toml").decode("utf-8"))

    def test_a_quiz_executable_opens_through_its_extracted_source(self):
        exe = self.session.build_quiz(SOURCE, name="capitales")
        self.session.start(dist_path("zelto-atelier.exe"), wait=False, args=[exe])
        self.main = self.session.probe.find(cls="ZeltoAtelier", timeout=60)
        self.probe = self.session.probe
        # The executable's own folder has files in it: the source gets a folder of its own there.
        self.choose_in_file_dialog(EXTRACT_TO, "")
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.assertEqual(self.questions(), 3)
        self.assertEqual(self.probe.text(self.control(ID_TITLE)), "Géographie")
        self.assertEqual(self.probe.text(self.control(ID_TEXT)), "Capitale de la France")
        self.assertTrue(self.session.exists(os.path.join("capitales (source)", "quiz.toml")))

        # An empty folder the author made is used as it is.
        os.makedirs(self.session.path("mes quiz"))
        self.menu(ID_FILE_OPEN)
        self.choose_in_file_dialog("Ouvrir un quiz", "capitales.exe")
        self.choose_in_file_dialog(EXTRACT_TO, "mes quiz")
        wait_until(lambda: self.session.exists(os.path.join("mes quiz", "quiz.toml")), what="the source in the chosen folder")
        self.wait_caption("quiz.toml - Zelto Atelier")


class EditingTest(AtelierTest):
    def test_an_edit_marks_the_caption_and_saving_clears_it(self):
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.probe.set_text(self.control(ID_TITLE), "Capitales d'Europe")
        self.wait_caption("*quiz.toml - Zelto Atelier")
        self.menu(ID_FILE_SAVE)
        # The source had a comment: the author is told once that it goes.
        notice = self.wait_dialog()
        self.assertTrue(any("commentaires" in t for t in notice["texts"]), notice)
        self.probe.press(notice["hwnd"], IDOK)
        self.wait_caption("quiz.toml - Zelto Atelier")
        saved = self.session.read("quiz.toml").decode("utf-8")
        self.assertIn('titre = "Capitales d\'Europe"', saved)
        self.assertNotIn("#", saved.replace('"#', ""))
        # Undo goes back past the save: the caption says so.
        self.menu(ID_EDIT_UNDO)
        self.wait_caption("*quiz.toml - Zelto Atelier")
        self.assertEqual(self.probe.text(self.control(ID_TITLE)), "Géographie")

    def test_add_move_delete_with_undo_and_redo(self):
        self.start_atelier(SOURCE.replace("# Écrit à la main\n", ""))
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.menu(ID_ADD)                          # after PARIS, selected
        self.wait_questions(4)
        self.wait_caption("*quiz.toml - Zelto Atelier")
        self.probe.set_text(self.control(ID_ANSWER), "MADRID")
        self.menu(ID_DOWN)                         # MADRID below ROME
        self.menu(ID_EDIT_UNDO)                    # the move
        self.menu(ID_EDIT_REDO)
        self.menu(ID_DUPLICATE)                    # a second MADRID, selected
        self.wait_questions(5)
        self.menu(ID_DELETE)
        self.wait_questions(4)
        self.menu(ID_EDIT_UNDO)
        self.wait_questions(5)
        self.menu(ID_EDIT_REDO)
        self.wait_questions(4)
        self.menu(ID_FILE_SAVE)
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.assertEqual(self.saved_answers(), ["PARIS", "ROME", "MADRID", "BERLIN"])

        # Dragged with the mouse from the first row to the empty space below the last: to the end.
        box = self.probe.info(self.control(ID_QUESTION_LIST)).rect
        x, first_row, below = box.left + 40, box.top + 30, box.top + box.height - 20
        self.session.xdotool("mousemove", str(x), str(first_row), "mousedown", "1")
        for y in range(first_row, below, 12):
            self.session.xdotool("mousemove", str(x), str(y))
        self.session.xdotool("mousemove", str(x), str(below), "mouseup", "1")
        self.wait_caption("*quiz.toml - Zelto Atelier")
        self.menu(ID_FILE_SAVE)
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.assertEqual(self.saved_answers(), ["ROME", "MADRID", "BERLIN", "PARIS"])
        self.menu(ID_EDIT_UNDO)
        # Undo all the way back: the first state again, modified against the save.
        for _ in range(6):
            self.menu(ID_EDIT_UNDO)
        self.wait_questions(3)
        # The selection stays where the first added question was.
        self.assertEqual(self.probe.text(self.control(ID_ANSWER)), "ROME")
        self.wait_caption("*quiz.toml - Zelto Atelier")

    def test_a_row_chosen_in_the_list_shows_its_question_and_what_may_be_done_with_it(self):
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        # The first question, selected at the start, cannot go up.
        self.assertEqual(self.enabled(ID_UP, ID_DOWN), (False, True))
        box = self.probe.info(self.control(ID_QUESTION_LIST)).rect
        self.session.xdotool("mousemove", str(box.left + 40), str(box.top + 30), "click", "1")
        player = self.session.players[-1]
        player.main = self.main
        player.key("End")                           # the last question, chosen by the author
        wait_until(lambda: self.probe.text(self.control(ID_ANSWER)) == "BERLIN", what="the last question in the form")
        self.assertEqual(self.enabled(ID_UP, ID_DOWN), (True, False))


PICTURE_SOURCE = """genre = "image"
titre = "Monuments"
codes = ["un"]

[[question]]
reponse = "CHAT"
image = "chat.jpg"
"""


class BringingInTest(AtelierTest):
    def drop(self, *names):
        self.probe.checked("dropfiles", self.main.hwnd, 20, 20, hex_of("|".join(names)))

    def test_dropped_pictures_become_questions_named_after_their_files(self):
        self.session.write("chat.jpg", b"x")
        os.makedirs(self.session.path("photos"))
        self.session.write(os.path.join("photos", "03_tour-eiffel.jpg"), b"tour")
        self.session.write(os.path.join("photos", "1-arc de triomphe.jpg"), b"arc")
        self.start_atelier(PICTURE_SOURCE)
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.drop(self.windows_path("photos", "03_tour-eiffel.jpg"), self.windows_path("photos", "1-arc de triomphe.jpg"))
        self.wait_questions(3)
        self.assertEqual(self.session.read(os.path.join("medias", "03_tour-eiffel.jpg")), b"tour")
        self.menu(ID_EDIT_UNDO)
        self.wait_questions(1)
        self.menu(ID_EDIT_REDO)
        self.wait_questions(3)
        self.menu(ID_FILE_SAVE)
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.assertEqual(self.saved_answers(), ["CHAT", "ARC DE TRIOMPHE", "TOUR EIFFEL"])
        self.assertIn('image = "medias/1-arc de triomphe.jpg"', self.session.read("quiz.toml").decode("utf-8"))

    def test_a_new_quiz_of_dropped_photos_takes_them_into_its_folder_when_saved(self):
        os.makedirs(self.session.path("photos"))
        os.makedirs(self.session.path("classe"))
        self.session.write(os.path.join("photos", "chat.jpg"), b"chat")
        self.session.write(os.path.join("photos", "chien.jpg"), b"chien")
        self.start_new()
        # Dropped on a new text quiz, the photos make it a picture quiz, in place of its blank question.
        self.drop(self.windows_path("photos", "chat.jpg"), self.windows_path("photos", "chien.jpg"))
        self.wait_questions(2)
        self.assertEqual(self.probe.text(self.control(ID_KIND)), "image")
        self.menu(ID_FILE_SAVE)
        suggested = self.choose_in_file_dialog("Enregistrer le quiz", "classe/quiz.toml")
        self.assertEqual(suggested, "Mon quiz.toml", "a quiz without a title yet is proposed a folder of its own")
        self.wait_caption("quiz.toml - Zelto Atelier")
        source = self.session.read(os.path.join("classe", "quiz.toml")).decode("utf-8")
        self.assertIn('image = "medias/chat.jpg"', source)
        self.assertIn('image = "medias/chien.jpg"', source)
        self.assertEqual(self.session.read(os.path.join("classe", "medias", "chien.jpg")), b"chien")
        self.assertEqual(self.session.read(os.path.join("photos", "chien.jpg")), b"chien", "the originals stay")

    def test_a_teachers_sheet_finds_her_photos_in_another_folder_and_makes_a_quiz(self):
        s = self.session
        for folder in ("Images", "Documents"):
            os.makedirs(s.path(folder))
        colours = {"chat": "#D02020", "h\u00e9risson": "#20A040", "poisson rouge": "#2040D0"}
        for name, colour in colours.items():
            s.write(os.path.join("Images", name + ".jpg"), jpeg(300, 400, colour))
        sheet = ("Photo;R\u00e9ponse;Indice\r\nchat;CHAT;Il miaule\r\nh\u00e9risson;H\u00c9RISSON;Il pique\r\n"
                 "poisson rouge;POISSON ROUGE;Il nage\r\n")
        s.write(os.path.join("Documents", "animaux.csv"), sheet.encode("cp1252"))
        self.start_new()
        self.drop(self.windows_path("Documents", "animaux.csv"))
        preview = self.wait_dialog()
        text = " ".join(preview["texts"])
        self.assertIn("animaux.csv : 3 questions à importer (Windows-1252, séparateur point-virgule).", text)
        self.assertIn("Fichiers trouvés : 0 sur 3. Introuvables : chat, h\u00e9risson et poisson rouge.", text)
        self.probe.press(preview["hwnd"], IDNO)  # Chercher les photos dans…
        self.choose_in_file_dialog("Dossier où chercher les fichiers introuvables", "Images")
        found = []

        def all_found():
            boxes = [b for b in self.probe.message_boxes() if "3 sur 3" in " ".join(b["texts"])]
            found[:] = boxes
            return bool(boxes)
        wait_until(all_found, what="the preview with every photo found")
        text = " ".join(found[0]["texts"])
        self.assertIn("le quiz devient un quiz image", text)
        self.assertIn("remplacent la question vide", text)
        self.probe.press(found[0]["hwnd"], IDYES)  # Importer, the hints shown as the box offers
        self.wait_questions(3)
        self.probe.set_text(self.control(ID_TITLE), "Les animaux")
        self.menu(ID_FILE_BUILD)
        suggested = self.choose_in_file_dialog("Créer le quiz", "animaux.exe")
        self.assertEqual(suggested, "Les animaux.exe", "the quiz is proposed its title")
        box = self.wait_dialog()
        self.assertIn("Le quiz est créé", box["texts"][0])
        self.probe.press(box["hwnd"], IDOK)

        player = s.start("animaux.exe")
        _, panel = player.panels()
        player.place(960, 700)
        for q, colour in enumerate(colours.values(), 1):
            x, y = centre(player.control(panel, 9900 + q))
            s.wait_pixel(x, y, rgb(colour), tolerance=12)
        # Accents are forgiven in a new quiz, and the hint shows after a right answer.
        box = player.focus_control(panel, 4002)
        s.probe.set_text(box.hwnd, "herisson")
        player.key("Return")
        player.wait_text(panel, 5002, "BRAVO")
        self.assertEqual(player.text(panel, 8002), "Il pique")
        self.assertTrue(s.probe.info(player.control(panel, 8002).hwnd).visible)
        self.assertEqual(player.close(), 0)

    def test_a_dropped_spreadsheet_is_imported_after_its_summary(self):
        csv = "reponse;texte\r\nMADRID;Capitale de l'Espagne\r\n;sans r\xe9ponse\r\nLISBONNE;Capitale du Portugal\r\n"
        self.session.write("questions.csv", csv.encode("cp1252"))
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.drop(self.windows_path("questions.csv"))
        preview = self.wait_dialog()
        text = " ".join(preview["texts"])
        self.assertIn("questions.csv : 2 questions à importer (Windows-1252, séparateur point-virgule)", text)
        self.assertIn("2. LISBONNE : Capitale du Portugal", text)
        self.assertIn("Ligne 3 : la cellule de la réponse est vide", text)
        self.probe.press(preview["hwnd"], IDYES)  # Importer
        self.wait_questions(5)
        self.menu(ID_FILE_SAVE)
        self.probe.press(self.wait_dialog()["hwnd"], IDOK)  # the note about comments
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.assertEqual(self.saved_answers(), ["PARIS", "ROME", "BERLIN", "MADRID", "LISBONNE"])


class LayoutTest(AtelierTest):
    def test_the_splitter_moves_the_room_between_list_and_form(self):
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        list_rect = self.probe.info(self.control(ID_QUESTION_LIST)).rect
        answer_before = self.probe.info(self.control(ID_ANSWER)).rect
        client = self.probe.info(self.main.hwnd).client
        # The splitter is the gap right of the list; positions are in the window's client coordinates.
        x, y = list_rect.left + list_rect.width + 3 - client.left, list_rect.top + 50 - client.top
        self.probe.send(self.main.hwnd, WM_LBUTTONDOWN, 1, (y << 16) | x)
        # Leftwards: the form already has all the room its minimum leaves the list.
        self.probe.send(self.main.hwnd, WM_MOUSEMOVE, 1, (y << 16) | (x - 60))
        self.probe.send(self.main.hwnd, WM_LBUTTONUP, 0, (y << 16) | (x - 60))
        narrower = self.probe.info(self.control(ID_QUESTION_LIST)).rect
        self.assertEqual(narrower.width, list_rect.width - 60)
        answer_after = self.probe.info(self.control(ID_ANSWER)).rect
        self.assertEqual(answer_after.left, answer_before.left - 60)



class WholeLabelsTest(AtelierTest):
    """Every label and button shows its whole French words, on a laptop's 900 pixels and at 144 dpi
    on a screen of the size such settings go with: measured in the window's own font."""
    screen = (1920, 1080)

    def check_whole(self, what):
        tree = self.probe.tree(self.main.hwnd)
        client = self.probe.info(self.main.hwnd).client
        row = tree.by_id(self.main, ID_ANSWER).rect.height
        for window in tree.children(self.main):
            if not window.visible or window.cls not in ("Static", "Button") or not window.text:
                continue
            if window.rect.height > 2 * row:
                continue  # a sentence that wraps
            need = self.probe.text_width(window.hwnd) + (8 if window.cls == "Button" else 0)
            self.assertLessEqual(need, window.rect.width,
                                 "%s: %r needs %d pixels and has %d" % (what, window.text, need, window.rect.width))
            self.assertLessEqual(window.rect.right, client.right, "%s: %r runs out of the window" % (what, window.text))
        for box_id in (ID_ANSWER, ID_MEDIA, ID_TITLE, ID_ACCENTS):
            box = tree.by_id(self.main, box_id)
            self.assertGreaterEqual(box.rect.width, 3 * row, "%s: box %d is %d pixels wide" % (what, box_id, box.rect.width))
        # A choice list cut short in a narrow column opens wide enough for its words.
        for list_id in (ID_HINT_MODE, ID_ACCENTS):
            choice = tree.by_id(self.main, list_id)
            opened = self.probe.send(choice.hwnd, CB_GETDROPPEDWIDTH)
            self.assertGreaterEqual(opened, max(choice.rect.width, self.probe.text_width(choice.hwnd)),
                                    "%s: list %d opens %d pixels wide for %r" % (what, list_id, opened, choice.text))

    def test_every_label_is_whole_at_900_pixels_and_at_144_dpi(self):
        s = self.session
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        xid = wait_until(lambda: s.xdotool("search", "--name", "quiz.toml - Zelto Atelier", check=False).split(),
                         what="the atelier's X window")[0]
        # Without a window manager the X window is the client area: the frame comes on top.
        s.xdotool("windowsize", "--sync", xid, "1000", "650")
        wait_until(lambda: self.probe.info(self.main.hwnd).client.width == 1000, what="the client area at 1000 pixels")
        info = self.probe.info(self.main.hwnd)
        s.xdotool("windowsize", "--sync", xid, str(900 - (info.rect.width - info.client.width)), "650")
        wait_until(lambda: self.probe.info(self.main.hwnd).rect.width == 900,
                   what="the window at 900 pixels (is %r)" % (self.probe.info(self.main.hwnd).rect,))
        self.check_whole("900 pixels at 96 dpi")
        self.probe.post(self.main.hwnd, WM_CLOSE)
        self.assertTrue(self.probe.wait_gone(self.main.hwnd, timeout=30))

        subprocess.run(["wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", "144", "/f"], env=s.env, check=True, capture_output=True, timeout=120)
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.check_whole("144 dpi")


def picture(kind, width, height, colour):
    """A solid-colour picture made by ImageMagick: kind is "jpg" or "png"."""
    return subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:" + colour, "-quality", "95",
                           kind + ":-"], check=True, capture_output=True).stdout


def jpeg(width, height, colour):
    return picture("jpg", width, height, colour)


RED, BLUE, GREEN = (208, 32, 32), (32, 64, 208), (32, 160, 64)
LVM_GETIMAGELIST, LVSIL_SMALL, LVM_GETCOLUMNWIDTH = 0x1002, 1, 0x101D
ID_MEDIA, ID_ANSWER_PICTURE = 1115, 1116
ID_PICTURE_PREVIEW, ID_ANSWER_PICTURE_PREVIEW, ID_MEDIA_OPEN = 1010, 1011, 1012

COLOURS_SOURCE = """genre = "image"
titre = "Couleurs"
indices = "image-reponse"
codes = ["un"]

[[question]]
reponse = "ROUGE"
image = "médias/rouge.jpg"
image_reponse = "médias/vert.jpg"

[[question]]
reponse = "BLEU"
image = "médias/bleu large.jpg"

[[question]]
reponse = "ABSENT"
image = "médias/absent.jpg"

[[question]]
reponse = "ROUGE ENCORE"
image = "médias/rouge.jpg"
"""


def near(pixel, colour, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def hexcolour(colour):
    return "#%02X%02X%02X" % colour


class PicturesTest(AtelierTest):
    def start_with_pictures(self):
        os.makedirs(self.session.path("médias"))
        self.session.write(os.path.join("médias", "rouge.jpg"), jpeg(90, 60, hexcolour(RED)))
        # Wide, so its thumbnail has margins above and below.
        self.session.write(os.path.join("médias", "bleu large.jpg"), jpeg(200, 50, hexcolour(BLUE)))
        self.session.write(os.path.join("médias", "vert.jpg"), jpeg(60, 90, hexcolour(GREEN)))
        self.start_atelier(COLOURS_SOURCE)
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.wait_questions(4)

    def test_the_list_shows_each_questions_picture(self):
        self.start_with_pictures()
        the_list = self.control(ID_QUESTION_LIST)
        self.assertNotEqual(self.probe.send(the_list, LVM_GETIMAGELIST, LVSIL_SMALL), 0)
        images = []

        def all_made():
            images[:] = [self.probe.list_image(the_list, i) for i in range(4)]
            return all(i > 0 for i in images[:2])
        wait_until(all_made, what="the thumbnails (images %r)" % images)
        # A picture used twice is one image; a missing one shows the placeholder, image 0.
        self.assertEqual(images[3], images[0])
        self.assertNotEqual(images[0], images[1])
        self.assertEqual(images[2], 0)
        rect = self.probe.info(the_list).rect
        wait_until(lambda: all(any(near(p, c) for p in self.session.screenshot().colours_in(rect)) for c in (RED, BLUE)),
                   what="red and blue thumbnails on screen")
        # The list's column of images follows a new picture typed into the form.
        self.probe.set_text(self.control(ID_MEDIA), "médias/vert.jpg")
        wait_until(lambda: self.probe.list_image(the_list, 0) not in (0, images[0]), what="the new picture's thumbnail")

    def test_a_resolution_change_remakes_the_thumbnails_larger(self):
        self.start_with_pictures()
        the_list = self.control(ID_QUESTION_LIST)
        wait_until(lambda: self.probe.list_image(the_list, 0) > 0, what="the first thumbnail")
        column_before = self.probe.send(the_list, LVM_GETCOLUMNWIDTH, 0)
        rect = self.probe.info(self.main.hwnd).rect
        self.probe.dpi_changed(self.main.hwnd, 144, rect.tuple())
        self.assertGreater(self.probe.send(the_list, LVM_GETCOLUMNWIDTH, 0), column_before * 5 // 4)
        wait_until(lambda: self.probe.list_image(the_list, 0) > 0 and self.probe.list_image(the_list, 1) > 0,
                   what="the thumbnails made again")
        list_rect = self.probe.info(the_list).rect
        wait_until(lambda: all(any(near(p, c) for p in self.session.screenshot().colours_in(list_rect))
                               for c in (RED, BLUE)), what="red and blue thumbnails on screen")

    def test_the_form_previews_the_picture_and_the_answer_picture(self):
        self.start_with_pictures()
        preview = self.probe.info(self.control(ID_PICTURE_PREVIEW))
        answer_preview = self.probe.info(self.control(ID_ANSWER_PICTURE_PREVIEW))
        self.assertTrue(preview.visible and answer_preview.visible)
        x, y = (preview.rect.left + preview.rect.right) // 2, (preview.rect.top + preview.rect.bottom) // 2
        ax, ay = (answer_preview.rect.left + answer_preview.rect.right) // 2, \
            (answer_preview.rect.top + answer_preview.rect.bottom) // 2
        self.session.wait_pixel(x, y, RED, tolerance=12)
        self.session.wait_pixel(ax, ay, GREEN, tolerance=12)
        # Typed or chosen, the picture's preview follows; a missing file shows the grey placeholder.
        self.probe.set_text(self.control(ID_MEDIA), "médias/bleu large.jpg")
        self.session.wait_pixel(x, y, BLUE, tolerance=12)
        self.probe.set_text(self.control(ID_MEDIA), "médias/introuvable.jpg")
        self.session.wait_pixel(x, y, (212, 212, 212), tolerance=4)
        self.assertFalse(self.probe.info(self.control(ID_MEDIA_OPEN)).visible)

    def test_a_video_quiz_offers_to_watch_and_names_a_missing_file(self):
        source = 'genre = "video"\ntitre = "Films"\ncodes = ["un"]\n\n[[question]]\nreponse = "MER"\nvideo = "mer.avi"\n'
        self.start_atelier(source)
        self.wait_caption("quiz.toml - Zelto Atelier")
        button = self.control(ID_MEDIA_OPEN)
        self.assertTrue(self.probe.info(button).visible)
        self.assertEqual(self.probe.text(button), "Regarder")
        self.assertFalse(self.probe.info(self.control(ID_PICTURE_PREVIEW)).visible)
        self.menu(ID_MEDIA_OPEN)
        box = self.wait_dialog()
        self.assertTrue(any("mer.avi" in t for t in box["texts"]), box)
        self.probe.press(box["hwnd"], IDOK)


class DpiTest(AtelierTest):
    def measure(self):
        """Heights of a one-line box and of the list's buttons, and the width of a button that keeps
        its width whatever room the window has (the list's buttons share the list's)."""
        tree = self.probe.tree(self.main.hwnd)
        return (tree.by_id(self.main, ID_ANSWER).rect.height, tree.by_id(self.main, ID_ADD).rect.height,
                tree.by_id(self.main, ID_CANCEL_BUILD).rect.width)

    def test_the_layout_follows_the_font_at_144_dpi(self):
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        at96 = self.measure()
        self.probe.post(self.main.hwnd, WM_CLOSE)
        self.assertTrue(self.probe.wait_gone(self.main.hwnd, timeout=30))

        subprocess.run(["wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", "144", "/f"], env=self.session.env, check=True, capture_output=True, timeout=120)
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        at144 = self.measure()
        for small, large in zip(at96, at144):
            self.assertAlmostEqual(large / small, 1.5, delta=0.2, msg="%r at 96 dpi, %r at 144" % (at96, at144))

    def test_moving_to_a_144_dpi_screen_scales_the_open_window(self):
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        at96 = self.measure()
        before = self.probe.info(self.main.hwnd).rect
        # The screen is small: the proposed place moves the window without making it larger.
        proposed = (before.left - 10, before.top - 5, before.right - 10, before.bottom - 5)
        self.probe.dpi_changed(self.main.hwnd, 144, proposed)
        after = self.probe.info(self.main.hwnd).rect
        # At the proposed place; wider only as far as the form's larger minimum needs, within the screen.
        self.assertEqual((after.left, after.top), proposed[:2])
        self.assertGreaterEqual(after.width, before.width)
        self.assertLessEqual(after.width, SCREEN_WIDTH)
        at144 = self.measure()
        for small, large in zip(at96, at144):
            self.assertAlmostEqual(large / small, 1.5, delta=0.2, msg="%r at 96 dpi, %r at 144" % (at96, at144))
        # Still working at the new size: an edit marks the caption.
        self.probe.set_text(self.control(ID_ANSWER), "LUTECE")
        self.wait_caption("*quiz.toml - Zelto Atelier")
        self.assertEqual(self.questions(), 3)


class CheckingTest(AtelierTest):
    def test_problems_appear_and_clear_and_the_try_box_gives_the_verdict(self):
        self.start_atelier()
        problems = self.control(ID_PROBLEMS)
        wait_until(lambda: self.probe.send(problems, LB_GETCOUNT) == 1, what="the 'no problem' line")
        self.probe.set_text(self.control(ID_ANSWER), "")
        self.probe.set_text(self.control(ID_TITLE), "")
        wait_until(lambda: self.probe.send(problems, LB_GETCOUNT) == 2, what="two problems")
        self.menu(ID_EDIT_UNDO)
        self.menu(ID_EDIT_UNDO)
        wait_until(lambda: self.probe.send(problems, LB_GETCOUNT) == 1, what="the problems gone")
        self.assertEqual(self.probe.text(self.control(ID_ANSWER)), "PARIS")
        self.assertEqual(self.probe.text(self.control(ID_TITLE)), "Géographie")

        # A double click on a problem selects its question and puts the caret in its box.
        self.menu(ID_DOWN)                                   # PARIS becomes question 2, selected
        self.probe.set_text(self.control(ID_ANSWER), "")    # a problem on question 2
        self.menu(ID_ADD)                                    # question 3 (empty), selected
        # Question 2 has no answer, four questions have three codes, question 3's answer is empty.
        wait_until(lambda: self.probe.send(problems, LB_GETCOUNT) == 3, what="problems on questions 2 and 3")
        self.probe.send(problems, LB_SETCURSEL, 0)
        self.probe.send(self.main.hwnd, WM_COMMAND, (LBN_DBLCLK << 16) | ID_PROBLEMS, problems)
        answer = self.control(ID_ANSWER)
        self.assertEqual(self.probe.focus(answer), answer)
        titles = [w.text for w in self.probe.tree(self.main.hwnd).windows if w.cls == "Static"]
        self.assertIn("Question 2", titles)
        for _ in range(3):
            self.menu(ID_EDIT_UNDO)
        self.wait_questions(3)
        wait_until(lambda: self.probe.send(problems, LB_GETCOUNT) == 1, what="no problem left")

        verdict = self.control(ID_TRY_VERDICT)
        rect = self.probe.info(verdict).rect
        inside = (rect.left + rect.width - 3, rect.top + rect.height // 2)  # right of the word
        for typed, word, colour in [("paris", "BRAVO", (0, 255, 0)), ("Londres", "FAUX", (255, 0, 0)),
                                    ("PARI", "Quasiment", None), ("SIRAP", "Anagramme", None)]:
            self.probe.set_text(self.control(ID_TRY_BOX), typed)
            wait_until(lambda: self.probe.text(verdict) == word, what="%r for %r (is %r)" % (word, typed, self.probe.text(verdict)))
            if colour:
                self.session.wait_pixel(inside[0], inside[1], colour)


class TryingTest(AtelierTest):
    def test_f5_starts_the_player_on_the_edited_quiz(self):
        self.start_atelier()
        self.probe.set_text(self.control(ID_TITLE), "Essai de l'atelier")
        self.menu(ID_QUIZ_TRY)
        player = self.probe.find(cls="WindowsApp", caption="Essai de l'atelier", timeout=60)
        self.assertIsNotNone(player, "the player did not start on the edited quiz")
        self.assertNotEqual(player.pid, self.main.pid)
        # Trying saves nothing: the source is as it was, the caption still marked.
        self.assertEqual(self.session.read("quiz.toml").decode("utf-8"), SOURCE)
        self.wait_caption("*quiz.toml - Zelto Atelier")
        # A second try, the first player still open, shows the new edit.
        self.probe.set_text(self.control(ID_TITLE), "Second essai")
        self.menu(ID_QUIZ_TRY)
        self.assertIsNotNone(self.probe.find(cls="WindowsApp", caption="Second essai", timeout=60))
        # F5 on an unchanged quiz starts the same trial again.
        self.menu(ID_QUIZ_TRY)
        wait_until(lambda: len([w for w in self.probe.toplevels()
                                if w.cls == "WindowsApp" and w.text == "Second essai"]) == 2,
                   what="a second player on the unchanged trial")

    def test_f5_on_a_quiz_with_errors_lists_them_and_starts_nothing(self):
        self.start_atelier()
        self.probe.set_text(self.control(ID_ANSWER), "")
        self.menu(ID_QUIZ_TRY)
        box = self.wait_dialog()
        self.assertTrue(any("erreurs" in t for t in box["texts"]), box)
        self.probe.press(box["hwnd"], IDOK)
        self.assertIsNone(self.probe.find(cls="WindowsApp", timeout=2))

    def test_creer_le_quiz_writes_an_executable_the_player_opens(self):
        self.start_atelier()
        self.probe.set_text(self.control(ID_TITLE), "Fait par l'atelier")
        self.menu(ID_FILE_BUILD)
        suggested = self.choose_in_file_dialog("Créer le quiz", "Géographie créée.exe")
        self.assertEqual(suggested, "Fait par l'atelier.exe", "the dialog proposes the quiz's title")
        box = self.wait_dialog()
        self.assertIn("Le quiz est créé", box["texts"][0])
        self.assertIn("Géographie créée.exe", box["texts"][0])
        self.assertIn("3 questions", box["texts"][0])
        self.probe.press(box["hwnd"], IDOK)
        player = self.session.start("Géographie créée.exe", wait=False)
        shown = self.probe.find(cls="WindowsApp", caption="Fait par l'atelier", timeout=60)
        self.assertIsNotNone(shown, "the player did not open the made quiz with its edited title")
        self.assertEqual(self.session.read("quiz.toml").decode("utf-8"), SOURCE, "making a quiz saves nothing")

    def test_a_cancelled_build_writes_nothing_and_the_next_one_does(self):
        os.makedirs(self.session.path("photos"))
        # Large PNGs: seconds of decoding, so the cancel comes while the pictures are being fitted.
        codes = ", ".join('"c%d"' % n for n in range(1, 25))
        source = 'genre = "image"\ntitre = "Grandes photos"\nindices = "aucun"\ncodes = [%s]\n' % codes
        for n in range(1, 25):
            self.session.write(os.path.join("photos", "%d.png" % n), picture("png", 4000, 3000, "#%02X4060" % (n * 10)))
            source += '\n[[question]]\nreponse = "PHOTO %d"\nimage = "photos/%d.png"\n' % (n, n)
        self.start_atelier(source)
        self.wait_questions(24)
        self.menu(ID_FILE_BUILD)
        self.choose_in_file_dialog("Créer le quiz", "photos.exe")
        cancel = self.control(ID_CANCEL_BUILD)
        wait_until(lambda: self.probe.info(cancel).visible, what="the build's Annuler button")

        def progress_texts():
            return [w.text for w in self.probe.tree(self.main.hwnd).windows if w.text.startswith("Création du quiz")]
        wait_until(lambda: any(t.endswith(" sur 24") for t in progress_texts()),
                   what="the pictures counted beside the bar (%r)" % progress_texts())
        self.probe.press(self.main.hwnd, ID_CANCEL_BUILD)
        wait_until(lambda: not self.probe.info(cancel).visible, what="the progress gone")
        self.assertIsNone(self.probe.find(caption="Zelto Atelier", cls="#32770", timeout=5), "no message after a cancel")
        self.assertFalse(os.path.exists(self.session.path("photos.exe")))
        self.menu(ID_FILE_BUILD)
        self.choose_in_file_dialog("Créer le quiz", "photos.exe")
        box = self.wait_dialog()
        self.assertIn("24 questions", box["texts"][0])
        self.assertTrue(os.path.exists(self.session.path("photos.exe")))


class ProblemPlacesTest(AtelierTest):
    def test_a_problem_on_a_second_accepted_answer_leads_to_it(self):
        self.start_atelier(SOURCE.replace('reponse = "ROME"', 'reponse = ["ROME", "RO|MA"]'))
        problems = self.control(ID_PROBLEMS)
        answer = self.control(ID_ANSWER)
        wait_until(lambda: self.probe.send(problems, LB_GETCOUNT) == 1 and self.questions() == 3,
                   what="the quiz and its one problem")
        # The list's first question selected, then the problem chosen: question 2, its second answer.
        self.probe.send(problems, LB_SETCURSEL, 0)
        self.probe.send(self.main.hwnd, WM_COMMAND, (LBN_DBLCLK << 16) | ID_PROBLEMS, problems)
        wait_until(lambda: self.probe.text(answer) == "ROME ; RO|MA", what="question 2 in the form")
        self.assertEqual(self.probe.focus(answer), answer)
        selection = self.probe.send(answer, EM_GETSEL)
        self.assertEqual((selection & 0xFFFF, selection >> 16), (7, 12), "the caret on RO|MA")


class WebOutputsTest(AtelierTest):
    """The page and the SCORM package, made where the author chooses or tried in the browser."""

    def confirm_replacing(self, title):
        """Says yes when the save dialog asks whether to replace the file."""
        def asked():
            for box in self.probe.message_boxes():
                if box["caption"] == title and IDYES in [b[0] for b in box["buttons"]]:
                    self.probe.press(box["hwnd"], IDYES)
                    return True
            return False
        wait_until(asked, what="the question whether to replace the file")

    def test_creer_la_page_web_and_the_package_and_what_they_never_replace(self):
        self.start_atelier()
        self.menu(ID_FILE_BUILD_PAGE)
        suggested = self.choose_in_file_dialog("Créer la page web", "Géographie.html")
        self.assertEqual(suggested, "Géographie.html", "the dialog proposes the quiz's title")
        box = self.wait_dialog()
        self.assertIn("La page web est créée", box["texts"][0])
        self.assertIn("Géographie.html", box["texts"][0])
        self.assertIn("3 questions", box["texts"][0])
        self.probe.press(box["hwnd"], IDOK)
        page = self.session.read("Géographie.html")
        self.assertIn(b'<meta name="generator" content="Zelto ', page)
        self.assertIn(b'<title>G\xc3\xa9ographie</title>', page)

        self.menu(ID_FILE_BUILD_SCORM)
        self.choose_in_file_dialog("Créer le paquet SCORM", "Géographie.zip")
        box = self.wait_dialog()
        self.assertIn("Le paquet SCORM est créé", box["texts"][0])
        self.probe.press(box["hwnd"], IDOK)
        self.assertTrue(self.session.read("Géographie.zip").endswith(b"Zelto SCORM 1.2"))

        # What zelto-build refuses to replace, the atelier refuses in its words, and leaves as it was.
        self.session.write("notes.html", b"<p>mes notes</p>")
        self.menu(ID_FILE_BUILD_PAGE)
        self.choose_in_file_dialog("Créer la page web", "notes.html")
        self.confirm_replacing("Créer la page web")
        box = self.wait_dialog()
        self.assertIn("notes.html existe déjà et n'est pas une page de quiz Zelto", box["texts"][0])
        self.probe.press(box["hwnd"], IDOK)
        self.assertEqual(self.session.read("notes.html"), b"<p>mes notes</p>")
        self.session.write("outil.exe", b"MZ un autre programme")
        self.menu(ID_FILE_BUILD)
        self.choose_in_file_dialog("Créer le quiz", "outil.exe")
        self.confirm_replacing("Créer le quiz")
        box = self.wait_dialog()
        self.assertIn("outil.exe existe déjà et n'est pas un quiz Zelto", box["texts"][0])
        self.assertEqual(self.session.read("outil.exe"), b"MZ un autre programme")
        self.probe.press(box["hwnd"], IDOK)
        # A quiz made earlier but kept read-only.
        with open(dist_path("zelto.exe"), "rb") as f:
            self.session.write("ancien.exe", f.read())
        os.chmod(self.session.path("ancien.exe"), 0o444)
        before = self.session.read("ancien.exe")
        self.menu(ID_FILE_BUILD)
        self.choose_in_file_dialog("Créer le quiz", "ancien.exe")
        self.confirm_replacing("Créer le quiz")
        box = self.wait_dialog()
        self.assertIn("ancien.exe est en lecture seule : il ne sera pas remplacé", box["texts"][0])
        self.assertEqual(self.session.read("ancien.exe"), before)
        self.assertEqual(self.session.read("quiz.toml").decode("utf-8"), SOURCE)

    def test_shift_f5_opens_the_page_in_the_browser(self):
        s = self.session
        self.record_opened_pages()
        self.start_atelier()
        self.probe.set_text(self.control(ID_TITLE), "Essai web")
        self.menu(ID_QUIZ_TRY_IN_BROWSER)
        opened = self.opened_page("the page")
        self.assertTrue(opened.endswith("\\quiz.html"), opened)
        unix = subprocess.run(["winepath", "-u", opened], env=s.env, capture_output=True, text=True, check=True,
                              timeout=60).stdout.strip()
        with open(unix, "rb") as f:
            self.assertIn(b"<title>Essai web</title>", f.read())
        self.assertEqual(s.read("quiz.toml").decode("utf-8"), SOURCE, "trying saves nothing")


class HelpTest(AtelierTest):
    def test_f1_opens_the_guide_at_the_section_of_the_field_being_filled(self):
        s = self.session
        self.record_opened_pages()
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        # The author clicks into the Accents list and presses F1.
        xid = wait_until(lambda: s.xdotool("search", "--name", "quiz.toml - Zelto Atelier", check=False).split(),
                         what="the atelier's X window")[0]
        s.xdotool("windowfocus", "--sync", xid)
        accents = self.probe.info(self.control(ID_ACCENTS)).rect
        s.xdotool("mousemove", str(accents.left + 8), str((accents.top + accents.bottom) // 2), "click", "1")
        s.xdotool("key", "Escape", "F1")
        opened = self.opened_page("the guide")
        self.assertTrue(opened.startswith("file:///"), opened)
        self.assertTrue(opened.endswith("/guide/guide-auteur.html#accents-typographie"), opened)
        with open(os.path.join(os.environ["ZELTO_DIST"], "guide", "guide-auteur.html"), encoding="utf-8") as f:
            self.assertIn('id="accents-typographie"', f.read())

    def test_the_help_menu_gives_the_version(self):
        self.start_atelier()
        self.menu(ID_HELP_ABOUT)
        about = wait_until(lambda: [b for b in self.probe.message_boxes() if b["caption"] == "À propos de Zelto Atelier"],
                           what="the about box")[0]
        self.assertTrue(any("Zelto Atelier " in t for t in about["texts"]), about)


class RecoveryTest(AtelierTest):
    def test_work_lost_by_a_killed_atelier_is_offered_back(self):
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.probe.set_text(self.control(ID_ANSWER), "LUTECE")
        self.wait_caption("*quiz.toml - Zelto Atelier")
        # The copy follows an edit within seconds: a crash 10 s later loses nothing.
        time.sleep(10)
        self.session.players[-1].process.kill()
        self.assertTrue(self.probe.wait_gone(self.main.hwnd, timeout=30))

        self.session.start(dist_path("zelto-atelier.exe"), wait=False)
        offer = self.wait_dialog()
        self.assertTrue(any("Reprendre le travail non enregistr" in t for t in offer["texts"]), offer)
        self.probe.press(offer["hwnd"], IDYES)
        self.main = self.probe.find(cls="ZeltoAtelier", timeout=30)
        self.wait_caption("*quiz.toml - Zelto Atelier")
        self.assertEqual(self.probe.text(self.control(ID_ANSWER)), "LUTECE")
        self.assertEqual(self.session.read("quiz.toml").decode("utf-8"), SOURCE, "the source itself is untouched")

        # Offered once: a third start after a clean close finds nothing.
        self.probe.post(self.main.hwnd, WM_CLOSE)
        self.probe.press(self.wait_dialog()["hwnd"], IDNO)
        self.assertTrue(self.probe.wait_gone(self.main.hwnd, timeout=30))
        copies = glob.glob(os.path.join(self.session.prefix, "drive_c", "users", "*", "AppData", "Local",
                                        "Zelto Atelier", "recuperation", "copie-*"))
        self.assertEqual(copies, [])
        self.session.start(dist_path("zelto-atelier.exe"), wait=False)
        self.main = self.probe.find(cls="ZeltoAtelier", timeout=60)
        self.wait_caption("Sans titre - Zelto Atelier")
        self.assertFalse([b for b in self.probe.message_boxes() if b["caption"] == "Zelto Atelier"])


def noise_jpeg(side):
    """A photo that hardly compresses: about 310 Ko at 420 x 420."""
    return subprocess.run(["convert", "-size", "%dx%d" % (side, side), "xc:", "+noise", "Random", "-quality", "92",
                           "jpg:-"], check=True, capture_output=True).stdout


PHOTOS_SOURCE = """genre = "image"
titre = "Photos"
codes = ["un", "deux", "trois"]

[[question]]
reponse = "UN"
image = "photo1.jpg"

[[question]]
reponse = "DEUX"
image = "photo2.jpg"

[[question]]
reponse = "TROIS"
image = "photo3.jpg"
"""


class SavingTest(AtelierTest):
    """'Enregistrer sous' elsewhere copies the media into the new folder: when
    that cannot be done whole, nothing is done, and the quiz as it was goes on."""

    def save_as(self, name):
        self.menu(ID_FILE_SAVE_AS)
        self.choose_in_file_dialog("Enregistrer le quiz", name)
        box = self.wait_dialog()
        self.probe.press(box["hwnd"], IDOK)
        self.assertTrue(self.probe.wait_gone(box["hwnd"]))
        return " ".join(box["texts"])

    def small_disk(self, name, size):
        """A folder on a disk of `size` (a tmpfs), as a nearly full USB key."""
        folder = self.session.path(name)
        os.makedirs(folder)
        if os.geteuid() != 0 or subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", folder],
                                               capture_output=True).returncode != 0:
            self.skipTest("no tmpfs can be mounted here (root needed): no full disk to save onto")
        self.addCleanup(subprocess.run, ["umount", folder], capture_output=True)
        return folder

    def test_a_save_as_that_cannot_copy_the_media_changes_nothing(self):
        s = self.session
        for n in (1, 2, 3):
            s.write("photo%d.jpg" % n, noise_jpeg(420))
        self.start_atelier(PHOTOS_SOURCE)
        self.wait_caption("quiz.toml - Zelto Atelier")
        written = os.stat(s.path("quiz.toml")).st_mtime_ns
        self.menu(ID_FILE_SAVE)  # the source as the atelier writes it
        wait_until(lambda: os.stat(s.path("quiz.toml")).st_mtime_ns != written, what="the first save")
        original = s.read("quiz.toml")

        # A read-only folder: not even the media folder can be made there.
        os.makedirs(s.path("lecture"))
        if os.geteuid() == 0:
            subprocess.run(["chattr", "+i", s.path("lecture")], check=True)
            self.addCleanup(subprocess.run, ["chattr", "-i", s.path("lecture")], capture_output=True)
        else:
            os.chmod(s.path("lecture"), 0o555)
            self.addCleanup(os.chmod, s.path("lecture"), 0o755)
        text = self.save_as("lecture/quiz.toml")
        self.assertIn("Le quiz n'a pas été enregistré", text)
        self.assertIn("medias", text)
        self.assertEqual(os.listdir(s.path("lecture")), [])

        # A disk that fills up at the third photo: the two copied go again.
        key = self.small_disk("cle", "700k")
        text = self.save_as("cle/quiz.toml")
        self.assertIn("Le quiz n'a pas été enregistré", text)
        self.assertIn("photo3.jpg", text)
        self.assertIn("disque plein", text)
        self.assertEqual(os.listdir(key), [], "no copy, whole or cut, and no temporary file left")

        # The quiz is still the one in its own folder, with its own media.
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.assertEqual(s.read("quiz.toml"), original)
        self.menu(ID_FILE_SAVE)
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.assertEqual(s.read("quiz.toml"), original, "the next save writes the same names")
        built = subprocess.run([dist_path("zelto-build"), s.path("quiz.toml"), "-o", s.path("quiz.exe")],
                               capture_output=True, text=True, timeout=120)
        self.assertEqual(built.returncode, 0, built.stdout + built.stderr)


class RestartTest(AtelierTest):
    def recovery_copies(self):
        return glob.glob(os.path.join(self.session.prefix, "drive_c", "users", "*", "AppData", "Local",
                                      "Zelto Atelier", "recuperation", "copie-*.toml"))

    def test_work_lost_before_a_restart_is_offered_back(self):
        """Killed, then the whole Wine server restarted, as by a power cut: the
        process ids start again, and the dead atelier's id may now be any
        program's, the next atelier's included. Its work is offered back all
        the same, even under the name an id alone gives it."""
        self.start_atelier()
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.probe.set_text(self.control(ID_ANSWER), "LUTECE")
        self.wait_caption("*quiz.toml - Zelto Atelier")
        self.assertEqual(self.probe.send(self.main.hwnd, WM_QUERYENDSESSION), 1)
        self.session.players[-1].process.kill()
        self.probe = self.session.restart_wine()

        # The copy named by the id of a program that runs now.
        other = self.session.start(self.session.build_quiz(SOURCE.replace("# Écrit à la main\n", "")))
        [copy] = self.recovery_copies()
        os.rename(copy, os.path.join(os.path.dirname(copy), "copie-%d.toml" % other.main.pid))
        self.session.start(dist_path("zelto-atelier.exe"), wait=False)
        offer = self.wait_dialog()
        self.assertTrue(any("Reprendre le travail non enregistr" in t for t in offer["texts"]), offer)
        self.probe.press(offer["hwnd"], IDYES)
        self.main = self.probe.find(cls="ZeltoAtelier", timeout=30)
        self.wait_caption("*quiz.toml - Zelto Atelier")
        self.assertEqual(self.probe.text(self.control(ID_ANSWER)), "LUTECE")


class ClosingTest(AtelierTest):
    def test_the_close_prompt_cancels_discards_or_saves(self):
        self.start_atelier(SOURCE.replace("# Écrit à la main\n", ""))
        self.wait_caption("quiz.toml - Zelto Atelier")
        self.probe.set_text(self.control(ID_ANSWER), "LUTECE")
        self.wait_caption("*quiz.toml - Zelto Atelier")

        self.probe.post(self.main.hwnd, WM_CLOSE)
        prompt = self.wait_dialog()
        labels = " ".join(text for _, text in prompt["buttons"]) + " ".join(prompt["texts"])
        self.assertIn("Enregistrer les modifications de quiz.toml", labels)
        self.probe.press(prompt["hwnd"], IDCANCEL)
        self.assertTrue(self.probe.wait_gone(prompt["hwnd"]))
        self.wait_caption("*quiz.toml - Zelto Atelier")

        self.probe.post(self.main.hwnd, WM_CLOSE)
        self.probe.press(self.wait_dialog()["hwnd"], IDYES)
        self.assertTrue(self.probe.wait_gone(self.main.hwnd, timeout=30), "the atelier closes once saved")
        self.assertEqual(self.saved_answers(), ["LUTECE", "ROME", "BERLIN"])

    def test_not_saving_leaves_the_file_as_it_was(self):
        self.start_atelier()
        self.probe.set_text(self.control(ID_ANSWER), "LUTECE")
        self.wait_caption("*quiz.toml - Zelto Atelier")
        self.probe.post(self.main.hwnd, WM_CLOSE)
        self.probe.press(self.wait_dialog()["hwnd"], IDNO)
        self.assertTrue(self.probe.wait_gone(self.main.hwnd, timeout=30))
        self.assertEqual(self.session.read("quiz.toml").decode("utf-8"), SOURCE)


if __name__ == "__main__":
    unittest.main()
