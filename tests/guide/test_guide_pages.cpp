// The guide's pages as they are built into the program: every picture and every link of every
// page, in both languages, names a resource that is there; both languages have the same pages
// with the same pictures; and the pictures are the ones the build made.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <fstream>
#include <string>

#include "common/test_application.h"
#include "guide/qt/guide_window.h"
#include "guide/support/guide_references.h"

namespace brelvan {
namespace {

const QStringList kLanguages{QStringLiteral("de"), QStringLiteral("en")};

// The pages a trainee is promised: the contents and one page a topic.
const QStringList kTopicPages{
    QStringLiteral("index.html"),           QStringLiteral("panel.html"),
    QStringLiteral("power.html"),           QStringLiteral("channel.html"),
    QStringLiteral("individual_call.html"), QStringLiteral("answer_call.html"),
    QStringLiteral("distress.html"),        QStringLiteral("exercises.html")};

QStringList resource_entries(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    names.sort();
    return names;
}

QUrl page_url(const QString& language, const QString& page) {
    return QUrl(QStringLiteral("qrc:/guide/%1/%2").arg(language, page));
}

GuideReferences references_of(const QString& language, const QString& page) {
    const QUrl url = page_url(language, page);
    return guide_references(read_resource(resource_file(url)), url);
}

QSet<QString> picture_names(const GuideReferences& references) {
    QSet<QString> names;
    for (const GuidePicture& picture : references.pictures)
        names.insert(picture.url.fileName());
    return names;
}

// The pictures the build's custom commands made, by file name, from its list.
QStringList built_picture_names() {
    QStringList names;
    std::ifstream list(BRELVAN_GUIDE_PICTURE_LIST);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) names << QString::fromStdString(line);
    }
    names.sort();
    return names;
}

class GuidePages : public ::testing::Test {
  protected:
    void SetUp() override { test_application(); }
};

// ---- the reader of a page, on pages made to be wrong ----

TEST_F(GuidePages, TheReaderFindsEveryPictureAndLinkWithItsAddressAndSize) {
    const QUrl page(QStringLiteral("qrc:/guide/de/sample.html"));
    const GuideReferences found = guide_references(
        QStringLiteral("<html><head><title>Probe</title></head><body>"
                       "<p><img src=\"../pictures/a.png\" width=\"402\" height=\"210\"></p>"
                       "<p>Text <a href=\"other.html\">weiter <b>hier</b></a> und "
                       "<a href=\"../en/index.html#top\">English</a></p>"
                       "<table><tr><td><img src=\"missing.png\"></td></tr></table>"
                       "</body></html>"),
        page);
    EXPECT_EQ(found.title, QStringLiteral("Probe"));
    ASSERT_EQ(found.pictures.size(), 2);
    EXPECT_EQ(found.pictures[0].url, QUrl(QStringLiteral("qrc:/guide/pictures/a.png")));
    EXPECT_EQ(found.pictures[0].size, QSize(402, 210));
    EXPECT_EQ(found.pictures[1].url, QUrl(QStringLiteral("qrc:/guide/de/missing.png")));
    EXPECT_EQ(found.links, (QList<QUrl>{QUrl(QStringLiteral("qrc:/guide/de/other.html")),
                                        QUrl(QStringLiteral("qrc:/guide/en/index.html#top"))}));
    EXPECT_FALSE(QFile::exists(resource_file(found.pictures[1].url)));
    EXPECT_TRUE(resource_file(QUrl(QStringLiteral("https://example.org/x.png"))).isEmpty());
}

// ---- the built pages ----

TEST_F(GuidePages, BothLanguagesHaveTheSamePagesAndEveryTopic) {
    const QStringList german = resource_entries(QStringLiteral(":/guide/de"));
    const QStringList english = resource_entries(QStringLiteral(":/guide/en"));
    EXPECT_EQ(german, english);
    for (const QString& page : kTopicPages)
        EXPECT_TRUE(german.contains(page)) << page.toStdString();
    EXPECT_TRUE(QFile::exists(resource_file(guide_index_url(QStringLiteral("de")))));
    EXPECT_TRUE(QFile::exists(resource_file(guide_index_url(QStringLiteral("en")))));
}

TEST_F(GuidePages, EveryPictureAndLinkNamesAResourceThatIsThere) {
    for (const QString& language : kLanguages) {
        for (const QString& page : resource_entries(QStringLiteral(":/guide/") + language)) {
            SCOPED_TRACE((language + QLatin1Char('/') + page).toStdString());
            const GuideReferences found = references_of(language, page);
            EXPECT_FALSE(found.title.isEmpty()) << "a page without a title";
            for (const GuidePicture& picture : found.pictures) {
                const QString file = resource_file(picture.url);
                EXPECT_TRUE(file.startsWith(QStringLiteral(":/guide/pictures/")))
                    << picture.url.toString().toStdString();
                const QImage image(file);
                EXPECT_FALSE(image.isNull()) << picture.url.toString().toStdString();
                EXPECT_EQ(picture.size, image.size())
                    << picture.url.toString().toStdString() << ": the page shows it distorted";
            }
            for (const QUrl& link : found.links) {
                // Within the guide and within the page's own language.
                EXPECT_TRUE(resource_file(link).startsWith(QStringLiteral(":/guide/") + language +
                                                           QLatin1Char('/')))
                    << link.toString().toStdString();
                EXPECT_TRUE(QFile::exists(resource_file(link))) << link.toString().toStdString();
            }
        }
    }
}

TEST_F(GuidePages, EachPageShowsTheSamePicturesInBothLanguages) {
    for (const QString& page : resource_entries(QStringLiteral(":/guide/de"))) {
        SCOPED_TRACE(page.toStdString());
        const GuideReferences german = references_of(QStringLiteral("de"), page);
        const GuideReferences english = references_of(QStringLiteral("en"), page);
        EXPECT_EQ(picture_names(german), picture_names(english));
        if (page != QLatin1String("index.html")) {
            EXPECT_FALSE(german.pictures.isEmpty());
        }
    }
}

TEST_F(GuidePages, TheContentsPageLeadsToEveryTopic) {
    for (const QString& language : kLanguages) {
        const GuideReferences index = references_of(language, QStringLiteral("index.html"));
        for (const QString& page : kTopicPages) {
            if (page == QLatin1String("index.html")) continue;
            EXPECT_TRUE(index.links.contains(page_url(language, page)))
                << language.toStdString() << "/" << page.toStdString();
        }
    }
}

// The pictures embedded are byte for byte the files the build's commands wrote into the build
// tree, there is one for every name on the build's list and no other, and every one of them
// is shown on some page of each language.
TEST_F(GuidePages, ThePicturesAreTheOnesTheBuildMade) {
    const QStringList built = built_picture_names();
    ASSERT_FALSE(built.isEmpty()) << BRELVAN_GUIDE_PICTURE_LIST;
    EXPECT_EQ(resource_entries(QStringLiteral(":/guide/pictures")), built);
    const QDir buildFolder(QStringLiteral(BRELVAN_GUIDE_PICTURE_DIR));
    for (const QString& name : built) {
        SCOPED_TRACE(name.toStdString());
        QFile made(buildFolder.filePath(name));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly)) << "not in the build tree";
        QFile embedded(QStringLiteral(":/guide/pictures/") + name);
        ASSERT_TRUE(embedded.open(QIODevice::ReadOnly)) << "not embedded";
        EXPECT_EQ(embedded.readAll(), made.readAll());
    }
    for (const QString& language : kLanguages) {
        QSet<QString> shown;
        for (const QString& page : resource_entries(QStringLiteral(":/guide/") + language))
            shown.unite(picture_names(references_of(language, page)));
        for (const QString& name : built) {
            EXPECT_TRUE(shown.contains(name))
                << language.toStdString() << ": no page shows " << name.toStdString();
        }
    }
}

// The pictures are made by every build, never kept beside the pages.
TEST_F(GuidePages, NoPictureIsKeptInTheSources) {
    QDirIterator it(QStringLiteral(BRELVAN_GUIDE_SOURCE_DIR), {QStringLiteral("*.png")},
                    QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(QDir(QStringLiteral(BRELVAN_GUIDE_SOURCE_DIR)).exists());
    while (it.hasNext())
        ADD_FAILURE() << it.next().toStdString();
}

}  // namespace
}  // namespace brelvan
