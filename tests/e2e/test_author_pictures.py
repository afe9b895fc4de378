"""Pictures as authors have them, seen in the player: a phone photo stored
sideways with an EXIF orientation shows upright, and a PNG's transparent
corner shows in the quiz's colour."""

import struct
import subprocess
import unittest

from test_picture_quiz import centre, picture_toml
from zelto_e2e import PlayerTest

QUADRANTS = ["#E01818", "#18C828", "#1828E0", "#FAFAFA"]  # top left, top right, bottom left, bottom right
QUIZ_COLOUR = "#20B0A0"


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def quadrants(width, height, transparent_corner=False):
    """Four coloured quadrants drawn by ImageMagick, as an argument list."""
    w, h = width // 2, height // 2
    args = ["-size", "%dx%d" % (width, height), "xc:none"]
    for i, colour in enumerate(QUADRANTS):
        if transparent_corner and i == 3:
            continue
        x, y = (i % 2) * w, (i // 2) * h
        args += ["-fill", colour, "-draw", "rectangle %d,%d %d,%d" % (x, y, x + w - 1, y + h - 1)]
    return args


def phone_photo(width, height):
    """An upright width x height picture stored as a phone does when held on its side:
    pixels turned a quarter anticlockwise, EXIF Orientation 6 to turn them back."""
    jpeg = subprocess.run(["convert"] + quadrants(width, height) + ["-rotate", "-90", "-quality", "95", "jpg:-"],
                          check=True, capture_output=True).stdout
    tiff = b"MM\0*" + struct.pack(">IH", 8, 1) + struct.pack(">HHIHH", 0x0112, 3, 1, 6, 0) + struct.pack(">I", 0)
    body = b"Exif\0\0" + tiff
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body + jpeg[2:]


def png_with_transparency(width, height):
    return subprocess.run(["convert"] + quadrants(width, height, True) + ["png32:-"],
                          check=True, capture_output=True).stdout


class AuthorPicturesTest(PlayerTest):

    def test_photo_upright_and_transparency_in_the_quiz_colour(self):
        s = self.session
        files = {"photo.jpg": phone_photo(640, 480), "dessin.png": png_with_transparency(400, 300)}
        questions = [{"image": "photo.jpg", "reponse": "Photo"}, {"image": "dessin.png", "reponse": "Dessin"}]
        exe = s.build_quiz(picture_toml(questions, 'couleur = "%s"' % QUIZ_COLOUR), files=files)
        player = s.start(exe)
        _, panel = player.panels()
        player.place(960, 600)
        for q in (1, 2):
            picture = player.control(panel, 9900 + q)
            r = picture.rect
            self.assertEqual((r.right - r.left, r.bottom - r.top), (260, 195), "question %d fitted landscape" % q)
            for i, colour in enumerate(QUADRANTS):
                x = r.left + (r.right - r.left) * (1 + 2 * (i % 2)) // 4
                y = r.top + (r.bottom - r.top) * (1 + 2 * (i // 2)) // 4
                expected = QUIZ_COLOUR if q == 2 and i == 3 else colour
                s.wait_pixel(x, y, rgb(expected), tolerance=24)
        self.assertEqual(player.close(), 0)


if __name__ == "__main__":
    unittest.main()
