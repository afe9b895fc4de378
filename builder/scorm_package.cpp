/*
 * Builds the SCORM 1.2 manifest of a prepared quiz and packs it with the quiz's web page into a
 * zip. scormManifest assembles the XML text from the quiz's identity, title and pass mark.
 * makeScormPackage stores that text as imsmanifest.xml and the page under the launch page name
 * that the manifest's resource points to, then closes the archive with the package comment.
 */
#include "builder/scorm_package.h"

#include "builder/cp1252.h"
#include "builder/markup_text.h"
#include "builder/quiz_identity.h"
#include "builder/zip_writer.h"

// clang-format off
std::string scormManifest(const PreparedQuiz& quiz) {
    // Every identifier in the manifest is this string plus a suffix, so the item's identifierref
    // matches the resource's identifier and the organizations default matches the organization.
    // The same resources give the same identifiers.
    const std::string identity = "zelto-" + quizIdentity(quiz.resources);
    // The title is stored as Windows-1252 and the manifest declares UTF-8, so it is converted,
    // then passed through escapeMarkup because it goes into element text twice.
    const std::string title = escapeMarkup(cp1252ToUtf8(quiz.source.content.title));
    // The platform can judge passed or failed by the same pass mark as the page.
    const std::string mastery = quiz.source.passMark >= 0 ? "        <adlcp:masteryscore>" +
                                                                std::to_string(quiz.source.passMark) +
                                                                "</adlcp:masteryscore>\n"
                                                          : std::string();
    // A negative pass mark leaves the masteryscore element out, so `mastery` is either empty or
    // one whole indented line.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<manifest identifier=\"" + identity + "\" version=\"1.0\"\n"
           "    xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
           "    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"\n"
           "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "    xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
           "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd "
           "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">\n"
           "  <metadata>\n"
           "    <schema>ADL SCORM</schema>\n"
           "    <schemaversion>1.2</schemaversion>\n"
           "  </metadata>\n"
           "  <organizations default=\"" + identity + "-organisation\">\n"
           "    <organization identifier=\"" + identity + "-organisation\">\n"
           "      <title>" + title + "</title>\n"
           "      <item identifier=\"" + identity + "-item\" identifierref=\"" + identity + "-sco\" isvisible=\"true\">\n"
           "        <title>" + title + "</title>\n" + mastery +
           "      </item>\n"
           "    </organization>\n"
           "  </organizations>\n"
           "  <resources>\n"
           "    <resource identifier=\"" + identity + "-sco\" type=\"webcontent\" adlcp:scormtype=\"sco\" "
           "href=\"" + ScormLaunchPage + "\">\n"
           "      <file href=\"" + ScormLaunchPage + "\"/>\n"
           "    </resource>\n"
           "  </resources>\n"
           "</manifest>\n";
}
// clang-format on

std::vector<uint8_t> makeScormPackage(const std::string& manifest, const std::vector<uint8_t>& page) {
    ZipWriter zip;
    // If either file cannot be added, the caller gets an empty vector rather than a partial
    // archive.
    if (!zip.add("imsmanifest.xml", manifest) || !zip.add(ScormLaunchPage, page.data(), page.size())) return {};
    return zip.finish(ScormPackageComment);
}
