// A book that ends in a partial record: the window whose write sets it aside tells the user once,
// naming the book and the rest file.
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventform.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "events_fixture.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/limitededit.h"

#include <QDir>
#include <QRegularExpression>

using namespace chronik;
using namespace chronik::eventstest;

namespace {

class PartialRecordTest : public EventsFixture {
protected:
    QString bookFile() const { return data.filePath(QStringLiteral("Haus.was")); }

    // Puts 100 stray bytes behind the book's last record.
    void damage() {
        QFile f(bookFile());
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write(tail), tail.size());
    }

    // The rest files beside the book.
    QStringList rests() const {
        const QRegularExpression pattern(QStringLiteral("^Haus\\.was\\.rest-\\d{4}-\\d\\d-\\d\\d-\\d{6}$"));
        QStringList out;
        for (const QString& e : QDir(data.path()).entryList(QDir::Files)) {
            if (pattern.match(e).hasMatch()) {
                out.append(data.filePath(e));
            }
        }
        return out;
    }

    // Checks that the one rest file holds the stray bytes and that the notice naming it was shown
    // once, as a warning, at position at among the messages.
    void expectToldOnce(int at, int total) {
        const QStringList files = rests();
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(data.read(QFileInfo(files[0]).fileName()), tail);
        ASSERT_EQ(platform.messages().size(), total);
        const ui::RecordedMessage& m = platform.messages().at(at);
        EXPECT_EQ(m.type, ui::MessageType::Warning);
        EXPECT_EQ(m.title, QStringLiteral("Norvik-Chronik"));
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
        EXPECT_EQ(m.text, QStringLiteral("Am Ende der Datei \u201E") + bookFile() +
                              QStringLiteral("\u201C stand ein unvollständiger Datensatz (100 Byte).\n"
                                             "Er wurde vor dem Schreiben in der Datei \u201E") +
                              files[0] + QStringLiteral("\u201C gesichert."));
        EXPECT_EQ(data.read(QStringLiteral("Haus.was")).size() % storage::EventRecord::kSize, 0);
    }

    const QByteArray tail = QByteArray("halb ").repeated(20);
};

TEST_F(PartialRecordTest, CaptureSavesTheRecordAndTellsOnce) {
    addEvent(QStringLiteral("Alt"), QStringLiteral("01.05.2024"));
    damage();
    ereignis::EventCaptureDialog dialog(*host, pickLists);
    dialog.openFor();
    dialog.form().ereignis->setText(QStringLiteral("Dach"));
    dialog.save();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datensatz erfolgreich gespeichert"));
    expectToldOnce(0, 1);
    EXPECT_EQ(names(), (QStringList{"Alt", "Dach"}));

    // The book is whole again: the next record is saved without a word.
    dialog.form().ereignis->setText(QStringLiteral("Zaun"));
    dialog.form().wann->setText(QStringLiteral("04.05.2024"));
    dialog.save();
    expectToldOnce(0, 1);
    EXPECT_EQ(names(), (QStringList{"Alt", "Dach", "Zaun"}));
}

TEST_F(PartialRecordTest, ChangingARecordTellsOnce) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    addEvent(QStringLiteral("B"), QStringLiteral("02.05.2024"));
    damage();
    ereignis::EventWindows windows(*host);
    windows.editor().openAt(1, 2);
    windows.editor().form().wann->setText(QStringLiteral("09.05.2024"));
    windows.editor().save();
    expectToldOnce(0, 1);
    EXPECT_EQ(names(), (QStringList{"B", "A"}));
}

TEST_F(PartialRecordTest, DeletingARecordTellsOnce) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    addEvent(QStringLiteral("B"), QStringLiteral("02.05.2024"));
    damage();
    ereignis::EventWindows windows(*host);
    windows.editor().openAt(1, 2);
    platform.answerMessage(ui::Button::Yes);
    windows.editor().deleteRecord();
    EXPECT_EQ(platform.messages().at(0).text,
              QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??"));
    expectToldOnce(1, 2);
    EXPECT_EQ(names(), QStringList{"B"});
}

} // namespace
