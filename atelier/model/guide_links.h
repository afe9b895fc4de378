#pragma once
// The author's guide opened where it explains what the author is doing: each
// field has its section, by the anchors the guide gives its headings
// ("## Les modes d'indices {#indices}").

#include <string>

// The guide's section for a source field (field::HintMode...); the atelier's
// chapter for none or any other.
const char* guideSectionFor(const std::string& field);
constexpr char AtelierSection[] = "atelier";

// "file:///C:/Users/Ana/Zelto/guide/guide-auteur.html#indices": a Windows
// path (UTF-8) as a browser's address, with '\' made '/' and what an address
// cannot hold percent-encoded; no '#' part when `section` is empty.
std::string fileAddress(const std::string& windowsPath, const std::string& section);

// The command that opens `address`, from the command Windows associates
// with web pages ("C:\...\firefox.exe" -osint -url "%1"): %1 (or %L) replaced
// by the address, or the address added at the end, quoted, when it has none.
std::string commandOpening(const std::string& associated, const std::string& address);
