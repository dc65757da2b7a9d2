// Every caption of the running program that holds an "&", as the user sees it: buttons, menus,
// group boxes and tabs read "&" as an accelerator mark and "&&" as one "&"; plain labels and window
// titles show their text as it is. No shown text may hold "&&", and an "&" meant as a character
// must be stored doubled where the widget reads marks.
#include "ereignis/app/frame_support.h"
#include "ereignis/appearance/colourfontdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;

namespace {

// What a widget that reads accelerator marks shows of its stored text.
QString marked(const QString& stored) {
    QString shown;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i) == QLatin1Char('&') && i + 1 < stored.size()) {
            ++i;
        }
        shown.append(stored.at(i));
    }
    return shown;
}

struct Caption {
    QString where;
    QString stored;
    bool readsMarks;
    QString shown() const { return readsMarks ? marked(stored) : stored; }
};

QList<Caption> captionsOf(const QList<QWidget*>& widgets) {
    QList<Caption> out;
    auto name = [](const QObject* o) {
        return QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
    };
    for (QWidget* w : widgets) {
        if (w->isWindow() && !w->windowTitle().isEmpty()) {
            out.append({name(w) + QStringLiteral(" title"), w->windowTitle(), false});
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->textFormat() != Qt::RichText) {
                out.append({name(w), label->text(), label->buddy() != nullptr});
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            out.append({name(w), button->text(), true});
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            out.append({name(w), group->title(), true});
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                out.append({name(w), tabs->tabText(i), true});
            }
        }
        if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : w->actions()) {
                out.append({name(w) + QStringLiteral(" entry"), a->text(), true});
            }
        }
    }
    return out;
}

TEST(ShownCaptions, EveryAmpersandShowsOnceAndNoneIsLost) {
    AppHarness h;
    h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    writeOptions(h.data(), QStringLiteral("Haus"));
    writeOwner(h.data(), QStringLiteral("Haus"), 0, 1);
    addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Auto"), QStringLiteral("TÜV"),
             QStringLiteral("01.02.2024"));
    ASSERT_TRUE(h.start());

    // Every window exists from the start; the colour dialog's title changes with its mode.
    QList<Caption> captions = captionsOf(QApplication::allWidgets());
    ereignis::ColourFontDialog* colours = h.app().colourDialog();
    ASSERT_NE(colours, nullptr);
    for (appearance::DialogMode mode :
         {appearance::DialogMode::Hauptbildschirm, appearance::DialogMode::Listen,
          appearance::DialogMode::Datenausgabe, appearance::DialogMode::Style}) {
        colours->selectMode(mode);
        captions += captionsOf({colours->modeTitleLabel()});
    }

    QSet<QString> withAmpersand;
    for (const Caption& c : captions) {
        const QString shown = c.shown();
        EXPECT_FALSE(shown.contains(QStringLiteral("&&")))
            << c.where.toStdString() << ": " << shown.toStdString();
        if (c.readsMarks) {
            // A mark before a blank or a punctuation character is an "&" that the widget swallows.
            for (qsizetype i = 0; i + 1 < c.stored.size(); ++i) {
                if (c.stored.at(i) == QLatin1Char('&')) {
                    const QChar next = c.stored.at(i + 1);
                    EXPECT_TRUE(next == QLatin1Char('&') || next.isLetterOrNumber())
                        << c.where.toStdString() << ": " << c.stored.toStdString();
                    ++i;
                }
            }
        }
        if (shown.contains(QLatin1Char('&'))) {
            withAmpersand.insert(shown);
        }
    }
    const QSet<QString> expected{
        QStringLiteral("Farben & Schriften ändern."),
        QStringLiteral("Listbox, Umrandung & Fensterinnenflächen"),
        QStringLiteral("Schriftart & Schriftgrösse"),
        QStringLiteral("Stammdaten & Passwort"),
        QStringLiteral("Datensicherung & Wiederherstellung"),
        QStringLiteral("Datenbildschirm  in Grösse & Position verändern"),
    };
    QStringList shownList = withAmpersand.values();
    shownList.sort();
    QStringList expectedList = expected.values();
    expectedList.sort();
    EXPECT_EQ(shownList, expectedList);
}

} // namespace
