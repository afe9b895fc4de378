#include "atelier/model/recovery.h"

#include "atelier/model/document_file.h"
#include "builder/file_io.h"

namespace {
constexpr std::string_view SourceLine = "# Zelto Atelier, copie de récupération de : ";
}

std::string recoveryText(const Document& document, const std::filesystem::path& source) {
    std::string name = pathToUtf8(source);
    for (char& c : name)
        if (c == '\n' || c == '\r') c = ' ';
    return std::string(SourceLine) + name + "\n" + documentText(document);
}

bool readRecovery(std::string_view text, Recovered& recovered, std::string& reason) {
    if (text.substr(0, SourceLine.size()) != SourceLine) {
        reason = "ce n'est pas une copie de récupération de l'atelier";
        return false;
    }
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        reason = "copie de récupération incomplète";
        return false;
    }
    std::string name(text.substr(SourceLine.size(), end - SourceLine.size()));
    OpenedSource opened;
    if (!documentFromText(text.substr(end + 1), "copie de récupération", opened, reason)) return false;
    recovered.document = std::move(opened.document);
    recovered.source = name.empty() ? std::filesystem::path() : pathFromUtf8(name);
    return true;
}
