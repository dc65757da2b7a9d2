// The help files of data/ hold an anchor for every topic the windows open.
#include "support/datafolder_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Reads the topic numbers out of the anchors of an installed help page: topic-100 gives 100. If
// the file cannot be opened, a failure is recorded and the set stays empty, so the callers' checks
// fail as well.
QSet<int> anchorsOf(const QString& name) {
    QFile f(chronik::test::installationFile(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString html = QString::fromUtf8(f.readAll());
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
    // The page may hold further topics. EXPECT rather than ASSERT lets one run name every missing
    // one.
    for (int topic : {100, 150, 200, 250, 300, 350, 400, 450, 500, 600, 630, 710, 750, 900, 950, 1150, 1350, 1550,
                      1600, 1950}) {
        EXPECT_TRUE(topics.contains(topic)) << topic;
    }
}

TEST(HelpFiles, WecklingHelpHasItsSettingsTopic) {
    EXPECT_TRUE(anchorsOf(QStringLiteral("Velamin.html")).contains(1600));
}
