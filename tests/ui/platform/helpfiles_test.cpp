// The help files of data/ hold an anchor for every topic the windows open.
#include "support/datafolder_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString helpText(const QString& name) {
    QFile f(chronik::test::installationFile(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(f.readAll());
}

QSet<int> anchorsOf(const QString& name) {
    const QString html = helpText(name);
    QSet<int> topics;
    static const QRegularExpression anchor(QStringLiteral("<a name=\"topic-(\\d+)\""));
    for (const auto& m : anchor.globalMatch(html)) {
        topics.insert(m.captured(1).toInt());
    }
    return topics;
}

} // namespace

TEST(HelpFiles, EreignisHelpHasEveryTopic) {
    const QSet<int> topics = anchorsOf(QStringLiteral("Ereignis-Hilfe.html"));
    for (int topic : {100, 150, 200, 250, 300,  350,  400,  450,  500,  600,  630,
                      710, 750, 900, 950, 1150, 1300, 1350, 1550, 1600, 1950, 2000}) {
        EXPECT_TRUE(topics.contains(topic)) << topic;
    }
}

// Every link inside the help leads to an anchor of the file.
TEST(HelpFiles, EreignisHelpLinksReachTheirAnchors) {
    const QString html = helpText(QStringLiteral("Ereignis-Hilfe.html"));
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    int links = 0;
    for (const auto& m : link.globalMatch(html)) {
        ++links;
        EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"%1\"").arg(m.captured(1))))
            << m.captured(1).toStdString();
    }
    EXPECT_GT(links, 20);
}

// Some windows open a topic that another window opens too; the topic's first paragraph, the first
// thing the help shows, names such a window and leads on to its own section.
TEST(HelpFiles, ASharedTopicNamesItsSecondWindowAtOnce) {
    const QString html = helpText(QStringLiteral("Ereignis-Hilfe.html"));
    const struct {
        int topic;
        const char* window;
        const char* section;
    } cases[] = {
        {300, "„Termin erfassen“", "#termine-erfassen"},
        {750, "„Termine bearbeiten“", "#termine-bearbeiten"},
        {1150, "„Dokumente/Bilder scannen/ansehen“", "#dokumente-scannen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        const qsizetype heading = html.indexOf(QStringLiteral("<a name=\"topic-%1\"").arg(c.topic));
        ASSERT_GE(heading, 0);
        const qsizetype start = html.indexOf(QStringLiteral("<p>"), heading);
        const QString first = html.mid(start, html.indexOf(QStringLiteral("</p>"), start) - start);
        EXPECT_TRUE(first.contains(QString::fromUtf8(c.window))) << first.toStdString();
        EXPECT_TRUE(first.contains(QString::fromUtf8(c.section))) << first.toStdString();
    }
}

TEST(HelpFiles, WecklingHelpHasItsSettingsTopic) {
    EXPECT_TRUE(anchorsOf(QStringLiteral("Velamin.html")).contains(1600));
}
