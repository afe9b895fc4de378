#pragma once
// The largest files the builder and the atelier read, checked from a file's
// size before any of it is read, so that no file can fill the memory. The
// author's guide states them (docs/guide-auteur.md, "Tailles").

#include <cstdint>
#include <string>

constexpr std::uintmax_t Megabyte = 1024 * 1024;

// A quiz source or a spreadsheet: 96 questions of long texts take under 200 Ko.
constexpr std::uintmax_t MaxTextFileBytes = 1 * Megabyte;
// One picture file (a 50-megapixel photo is 10 to 40 Mo in JPEG, 150 Mo in
// PNG at most), and one sound or video file.
constexpr std::uintmax_t MaxPictureFileBytes = 160 * Megabyte;
constexpr std::uintmax_t MaxClipFileBytes = 512 * Megabyte;
// A quiz executable, player and media together: what a build may write and
// what --extract or the atelier may open.
constexpr std::uintmax_t MaxQuizBytes = 1024 * Megabyte;

// "850 Ko", "12 Mo", "1,5 Go", for messages.
std::string sizeText(std::uintmax_t bytes);
