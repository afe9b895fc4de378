"""Quizzes whose resource entries were damaged on disk: an entry of the
resource directory that points outside the image, or claims more bytes than
the image holds. The player reads such an entry as a missing resource: the
loader's message where a missing one has a message, play on where it has
none, and never a crash."""

import struct
import subprocess
import unittest

from test_broken_content import CODES_ERROR, CONTENT_ERROR, quiz_toml
from zelto_e2e import IDOK, PlayerTest, wait_until

WM_COMMAND = 0x0111
FAR = 0x7FFFF000  # an address no image of ours reaches


def u16(data, at):
    return struct.unpack_from("<H", data, at)[0]


def u32(data, at):
    return struct.unpack_from("<I", data, at)[0]


class PeResources:
    """Where each resource's data entry sits in the file, read with nothing but
    the PE layout: header, section table, then the three levels of the
    resource directory."""

    def __init__(self, image):
        pe = u32(image, 0x3C)
        optional = pe + 24
        assert image[pe:pe + 4] == b"PE\0\0" and u16(image, optional) == 0x20B, "a 64-bit PE image"
        self.size_of_image = u32(image, optional + 56)
        resource_rva = u32(image, optional + 112 + 8 * 2)
        sections = optional + u16(image, pe + 20)
        for i in range(u16(image, pe + 6)):
            at = sections + 40 * i
            virtual_address, raw_offset = u32(image, at + 12), u32(image, at + 20)
            if virtual_address == resource_rva:
                self.base = raw_offset
        self.image = image

    def name(self, field):
        if not field & 0x80000000:
            return field
        at = self.base + (field & 0x7FFFFFFF)
        return self.image[at + 2:at + 2 + 2 * u16(self.image, at)].decode("utf-16-le")

    def entries(self, table):
        at = self.base + table
        count = u16(self.image, at + 12) + u16(self.image, at + 14)
        for i in range(count):
            entry = at + 16 + 8 * i
            yield self.name(u32(self.image, entry)), u32(self.image, entry + 4) & 0x7FFFFFFF

    def data_entry(self, kind, number):
        """File offset of the data entry (address, size) of resource kind/number."""
        for type_name, names in self.entries(0):
            if type_name == kind:
                for name, languages in self.entries(names):
                    if name == number:
                        for _, leaf in self.entries(languages):
                            return self.base + leaf
        raise AssertionError("no resource %s %d" % (kind, number))


def damage(path, kind, number, how):
    """Rewrites one data entry in place: `how` turns (address, size, image size)
    into the new (address, size)."""
    with open(path, "rb") as f:
        image = bytearray(f.read())
    pe = PeResources(bytes(image))
    at = pe.data_entry(kind, number)
    address, size = how(u32(image, at), u32(image, at + 4), pe.size_of_image)
    struct.pack_into("<II", image, at, address, size)
    with open(path, "wb") as f:
        f.write(image)


def far_away(address, size, image_size):
    return FAR, size


def too_long(address, size, image_size):
    return address, image_size


def across_the_end(address, size, image_size):
    return image_size - 8, 64


# A one-question quiz of each kind that needs a resource of its own.
TEXT_WITH_EXTENSION = quiz_toml().replace('reponse = "PARIS"', 'reponse = ["PARIS", "LUTECE"]')
PICTURE_QUIZ = """genre = "image"
titre = "Images"
codes = ["UN"]

[[question]]
image = "carre.jpg"
reponse = "CARRE"
"""
SOUND_QUIZ = """genre = "son"
titre = "Sons"
codes = ["UN"]

[[question]]
son = "do.mp3"
reponse = "DO"
"""


def small_jpeg():
    return subprocess.run(["convert", "-size", "40x30", "xc:#3080c0", "jpg:-"], capture_output=True,
                          check=True, timeout=60).stdout


# An mp3 frame header, then silence: enough for the builder to take it as a clip.
MP3 = b"\xff\xfb\x90\x64" + bytes(413)

# (name, quiz, files, resource, number, damage, message before the window or None)
CASES = [
    ("content-far", TEXT_WITH_EXTENSION, None, "PATCH", 104, far_away, CONTENT_ERROR),
    ("content-long", TEXT_WITH_EXTENSION, None, "PATCH", 104, too_long, CONTENT_ERROR),
    ("codes-across", TEXT_WITH_EXTENSION, None, "PATCH", 105, across_the_end, CODES_ERROR),
    ("codes-far", TEXT_WITH_EXTENSION, None, "PATCH", 105, far_away, CODES_ERROR),
    ("extension-long", TEXT_WITH_EXTENSION, None, "PATCH", 106, too_long, None),
    ("extension-far", TEXT_WITH_EXTENSION, None, "PATCH", 106, far_away, None),
    ("picture-far", PICTURE_QUIZ, "picture", "IMG", 401, far_away, None),
    ("picture-long", PICTURE_QUIZ, "picture", "IMG", 401, too_long, None),
    ("clip-far", SOUND_QUIZ, "clip", "IMG", 401, far_away, None),
    ("clip-across", SOUND_QUIZ, "clip", "IMG", 401, across_the_end, None),
]


class DamagedResourceTest(PlayerTest):

    def wait_alive(self, player, condition, what):
        """Waits for `condition`, failing at once when the player has ended (a crash)."""
        def met():
            code = player.process.poll()
            if code is not None:
                raise AssertionError("%s: the player ended with status %d" % (what, code))
            return condition()
        return wait_until(met, timeout=60, what=what)

    def test_each_damaged_entry_gives_a_message_or_plays_on(self):
        s = self.session
        files = {"picture": {"carre.jpg": small_jpeg()}, "clip": {"do.mp3": MP3}}
        for name, quiz, media, kind, number, how, message in CASES:
            with self.subTest(name):
                exe = s.build_quiz(quiz, name=name, files=files.get(media))
                damage(s.path(exe), kind, number, how)
                player = s.start(exe, wait=False)
                if message:
                    box = self.wait_alive(player, s.probe.message_boxes, "the message of %s" % exe)[0]
                    self.assertEqual(box["texts"], [message], exe)
                    s.probe.press(box["hwnd"], IDOK)
                player.main = self.wait_alive(player, lambda: s.probe.find(cls="WindowsApp", timeout=0.5),
                                              "the window of %s" % exe)
                self.assertEqual(s.probe.message_boxes(), [], "%s: no other message" % exe)
                if media == "clip":
                    # Play reads the clip's entry: a missing clip plays nothing and writes no file.
                    _, panel = player.panels()
                    s.probe.send(panel.hwnd, WM_COMMAND, 6001, 0)
                    self.assertFalse(s.exists("zelto1.mp3"), exe)
                    self.assertEqual(s.probe.message_boxes(), [], "%s: no message at play" % exe)
                self.assertEqual(player.close(), 0, "%s ends normally" % exe)


if __name__ == "__main__":
    unittest.main()
