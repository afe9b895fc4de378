// F1 opens the guide at the section of the field being filled: the page's
// address as a browser reads it, handed to the command Windows keeps for web
// pages (opening the file itself would lose the section).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "atelier/model/guide_links.h"
#include "builder/source_format.h"

namespace {

TEST(GuideLinks, EachFieldHasItsSection) {
    EXPECT_STREQ(guideSectionFor(field::HintMode), "modes-indices");
    EXPECT_STREQ(guideSectionFor(field::Accents), "accents-typographie");
    EXPECT_STREQ(guideSectionFor(field::Codes), "codes-recompense");
    EXPECT_STREQ(guideSectionFor(""), AtelierSection);
    for (const std::string& name : QuestionFields) EXPECT_STRNE(guideSectionFor(name), AtelierSection) << name;
    for (const std::string& name : QuizFields)
        if (name != field::LeadByte && name != field::Questions)
            EXPECT_STRNE(guideSectionFor(name), AtelierSection) << name;
}

// Every section F1 can open is a heading of the guide.
TEST(GuideLinks, TheGuideHasEverySection) {
    std::ifstream file(std::string(ZELTO_SOURCE_DIR) + "/docs/guide-auteur.md");
    std::stringstream guide;
    guide << file.rdbuf();
    std::vector<std::string> names = QuestionFields;
    names.insert(names.end(), QuizFields.begin(), QuizFields.end());
    names.push_back("");
    for (const std::string& name : names) {
        const std::string anchor = std::string("{#") + guideSectionFor(name) + "}";
        EXPECT_NE(guide.str().find(anchor), std::string::npos) << name << ": " << anchor;
    }
}

TEST(GuideLinks, AddressesAndCommands) {
    EXPECT_EQ(fileAddress("C:\\Users\\Ana Bé\\Zelto\\guide\\guide-auteur.html", "modes-indices"),
              "file:///C:/Users/Ana%20B%C3%A9/Zelto/guide/guide-auteur.html#modes-indices");
    EXPECT_EQ(fileAddress("Z:\\tmp\\a#b%c.html", ""), "file:///Z:/tmp/a%23b%25c.html");
    const std::string address = "file:///C:/g.html#web";
    struct Case {
        const char* associated;
        const char* command;
    } cases[] = {
        {"\"C:\\Firefox\\firefox.exe\" -osint -url \"%1\"",
         "\"C:\\Firefox\\firefox.exe\" -osint -url \"file:///C:/g.html#web\""},
        {"C:\\windows\\system32\\winebrowser.exe -nohome \"%L\"",
         "C:\\windows\\system32\\winebrowser.exe -nohome \"file:///C:/g.html#web\""},
        {"\"C:\\Edge\\msedge.exe\"", "\"C:\\Edge\\msedge.exe\" \"file:///C:/g.html#web\""},
    };
    for (const Case& c : cases) EXPECT_EQ(commandOpening(c.associated, address), c.command);
}

}  // namespace
