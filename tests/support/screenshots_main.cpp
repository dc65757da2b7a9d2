// chronik_screenshots: the pictures of the README, taken from the real program. It fills a data folder
// with a small household book, starts Ereignis on it with the real Platform, opens the windows a new
// user meets first one after the other as the menu does, and saves a picture of the whole screen
// (window manager frames included) for each. scripts/screenshots runs it under Xvfb with openbox.
//
//   chronik_screenshots DATA_FOLDER OUTPUT_FOLDER
#include "core/storage/appointments.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "ereignis/app/mainwindow.h"
#include "ereignis/ereignisapp.h"
#include "ui/platform/qtplatform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

using namespace chronik;

namespace {

// One row of sample data. The texts are plain UTF-8 literals so that the table can be constexpr;
// fillDataFolder() turns them into QStrings. In each row of kSamples exactly one of the two
// amounts is above zero.
struct Sample {
    const char* ereignis;
    const char* rubrik;
    const char* wo;
    double ausgaben;
    double einnahmen;
    // Month comes before day, both counted from 1 as QDate expects: {…, 1, 28} is the 28th of
    // January. The year is added by fillDataFolder().
    int month;
    int day;
};

// A year of a household's book: incomes, regular costs and a few occasions.
constexpr Sample kSamples[] = {
    {"Gehalt Januar", "Einkommen", "Firma Berger", 0, 2850, 1, 28},
    {"Miete Januar", "Wohnung", "Hausverwaltung", 920, 0, 1, 3},
    {"Wocheneinkauf", "Lebensmittel", "Markt am Platz", 86.4, 0, 1, 10},
    {"Strom Abschlag", "Energie", "Stadtwerke", 74, 0, 1, 15},
    {"Zahnarzt Kontrolle", "Gesundheit", "Dr. Lindner", 35, 0, 2, 6},
    {"Gehalt Februar", "Einkommen", "Firma Berger", 0, 2850, 2, 27},
    {"Miete Februar", "Wohnung", "Hausverwaltung", 920, 0, 2, 3},
    {"Wocheneinkauf", "Lebensmittel", "Markt am Platz", 92.15, 0, 2, 14},
    {"TÜV Prüfung", "Auto", "Prüfstelle Nord", 139, 0, 3, 12},
    {"Geburtstag Oma", "Geschenke", "Buchhandlung", 28.9, 0, 3, 20},
    {"Gehalt März", "Einkommen", "Firma Berger", 0, 2850, 3, 27},
    {"Miete März", "Wohnung", "Hausverwaltung", 920, 0, 3, 3},
    {"Steuererstattung", "Einkommen", "Finanzamt", 0, 412.5, 4, 9},
    {"Fahrradreparatur", "Freizeit", "Radladen Süd", 64, 0, 4, 18},
    {"Miete April", "Wohnung", "Hausverwaltung", 920, 0, 4, 3},
    {"Gehalt April", "Einkommen", "Firma Berger", 0, 2850, 4, 28},
    {"Haftpflicht", "Versicherung", "Versicherung AG", 58.2, 0, 5, 2},
    {"Wocheneinkauf", "Lebensmittel", "Markt am Platz", 79.6, 0, 5, 16},
    {"Gehalt Mai", "Einkommen", "Firma Berger", 0, 2850, 5, 28},
    {"Miete Mai", "Wohnung", "Hausverwaltung", 920, 0, 5, 3},
};

// Writes the book, its entries, the owner, one appointment and last the options that name the
// book. It stops at the first write that fails and returns false; what was written before that
// stays in the folder.
bool fillDataFolder(const storage::DataFolder& folder) {
    const QString book = QStringLiteral("Haushalt");
    if (!storage::buchdatei_anlegen(folder, book)) {
        return false;
    }
    for (const Sample& s : kSamples) {
        storage::EventRecord rec;
        rec.Ereignis = QString::fromUtf8(s.ereignis);
        rec.Rubrik = QString::fromUtf8(s.rubrik);
        rec.Wo = QString::fromUtf8(s.wo);
        rec.Ausgaben = s.ausgaben;
        rec.Einnahmen = s.einnahmen;
        // Dates are stored as text, day first and padded with zeros: month 2, day 6 becomes
        // "06.02.2026".
        rec.Wann = QDate(2026, s.month, s.day).toString(QStringLiteral("dd.MM.yyyy"));
        // A row without a follow-up date gets the blank form of a date, as wide as a real one (ten
        // characters), not an empty string.
        rec.Termin = QStringLiteral("  .  .    ");
        if (QString::fromUtf8(s.rubrik) == QStringLiteral("Auto")) {
            rec.Termin = QStringLiteral("12.03.2027");
            rec.Vorlauf = 14;
            rec.Beschreibung = QStringLiteral("Nächste Hauptuntersuchung in zwei Jahren.");
        }
        if (!storage::ereignis_einfuegen(folder, book, rec)) {
            return false;
        }
    }
    storage::OwnerRecord owner;
    owner.Name = QStringLiteral("Berger");
    owner.Vorname = QStringLiteral("Anna");
    owner.Strasse = QStringLiteral("Lindenweg 4");
    owner.PlzOrt = QStringLiteral("24103 Kiel");
    owner.Waehrung = QStringLiteral("EUR");
    owner.Datenbildschirm = 1;
    if (!storage::stamm_speichern(folder, book, owner)) {
        return false;
    }
    storage::AppointmentRecord appointment;
    appointment.FuerWen = QStringLiteral("Anna");
    appointment.Termin = QStringLiteral("Elternabend");
    appointment.Hinweis = QStringLiteral("Aula der Schule");
    // Counted from the real current date, while the entries of the book lie fixed in 2026: a run
    // on 10.05.2026 stores 12.05.2026. The picture therefore shows a different date on each day it
    // is taken.
    appointment.Datum = QDate::currentDate().addDays(2).toString(QStringLiteral("dd.MM.yyyy"));
    appointment.Zeit = QStringLiteral("19:30");
    appointment.Vorlauf = 3;
    if (!storage::termin_einfuegen(folder, appointment)) {
        return false;
    }
    storage::OptionsRecord options;
    options.Ereignisbuch = book;
    options.Knopfbreite = 80;
    // The result of the save needs an explicit conversion here; the if conditions above convert
    // theirs by themselves.
    return bool(storage::optionen_speichern(folder, options));
}

// The menu entry (or menu-bar action) with this text.
QAction* findAction(QWidget& window, const QString& text) {
    for (QAction* a : window.findChildren<QAction*>()) {
        // The whole text has to match, including any "&" that marks a shortcut key. The first
        // match wins, and whether it is enabled is left to the caller.
        if (a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

// The visible button with this text in the active window other than the main window (whose
// "Beenden" would end the tour).
QAbstractButton* findButton(const QString& text, const QWidget& main) {
    // A modal window goes first because it is the one that takes input, whatever window the window
    // manager reports as active.
    QWidget* top =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (!top || top == &main) {
        return nullptr;
    }
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
        // Buttons on hidden pages are skipped, since they could carry the same text as the one the
        // user sees.
        if (b->isVisible() && b->text() == text) {
            return b;
        }
    }
    return nullptr;
}

// The steps run one after the other from the event loop, so that a modal window's own loop keeps
// them going; each waits for the windows to be painted before the picture is taken.
class Tour {
public:
    Tour(QString output, QWidget& main) : output_(std::move(output)), main_(main) {}

    // Add every step before start(): a step that appended to the vector could move the function
    // that is just running.
    void add(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void start() { next(); }
    int failures() const { return failures_; }

    // Only queues the picture; the screen is grabbed when the step's turn comes. The name is given
    // without its suffix.
    void shoot(const QString& name) {
        add([this, name] {
            // Window 0 stands for the whole screen, which is what brings the window manager's
            // frames into the picture.
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            const QString path = QDir(output_).absoluteFilePath(name + QStringLiteral(".png"));
            // The format follows from the ".png" suffix. A picture that can't be written is
            // counted and the tour goes on, so one run reports every failure.
            if (!shot.save(path)) {
                std::fprintf(stderr, "chronik_screenshots: cannot write %s\n", qPrintable(path));
                ++failures_;
            } else {
                std::printf("%s\n", qPrintable(path));
            }
        });
    }
    void trigger(const QString& text) {
        add([this, text] {
            // Looked up when the step runs, not when it is queued, so the state the menu has by
            // then decides.
            QAction* a = findAction(main_, text);
            // Triggering a disabled action does nothing and says nothing, so it is counted as a
            // failure here.
            if (!a || !a->isEnabled()) {
                std::fprintf(stderr, "chronik_screenshots: no enabled entry \"%s\"\n", qPrintable(text));
                ++failures_;
                return;
            }
            // If the entry opens a modal window, this call returns only after a later step has
            // closed that window.
            a->trigger();
        });
    }
    void click(const QString& text) {
        add([this, text] {
            QAbstractButton* b = findButton(text, main_);
            if (!b) {
                std::fprintf(stderr, "chronik_screenshots: no button \"%s\"\n", qPrintable(text));
                ++failures_;
                return;
            }
            b->click();
        });
    }

private:
    // Waits 900 ms, runs one step and comes back through the event loop. The 14 steps queued in
    // main() therefore take at least 14 × 900 ms, about 12.6 seconds.
    void next() {
        if (index_ >= steps_.size()) {
            // Reached once all steps have run. The code given here is what exec() returns in
            // main().
            QApplication::exit(failures_ == 0 ? 0 : 1);
            return;
        }
        // Queued, so that a step that opens a modal window returns to its loop before the next one.
        QTimer::singleShot(900, &main_, [this] {
            // The index moves on before the step runs, because next() can be called again while
            // this step is still inside a modal loop. During the first step i is 0 and index_ is
            // already 1.
            const std::size_t i = index_++;
            // Must be queued before the step is called: a step that blocks in a modal window would
            // otherwise never get to it, and nothing would close the window.
            QTimer::singleShot(0, &main_, [this] { next(); });
            steps_[i]();
        });
    }

    QString output_;
    QWidget& main_;
    std::vector<std::function<void()>> steps_;
    std::size_t index_ = 0;
    int failures_ = 0;
};

} // namespace

// Exit codes: 64 for wrong arguments, 2 when the data folder can't be filled, 1 when Ereignis
// doesn't start or a step failed, 0 otherwise.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ereignis"));
    // QApplication has already taken the options it knows out of argv, so 3 means the program name
    // and the two folders.
    if (argc != 3) {
        std::fprintf(stderr, "usage: chronik_screenshots DATA_FOLDER OUTPUT_FOLDER\n");
        return 64;
    }
    const storage::DataFolder folder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QString output = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    // Creates missing parent folders too; saving a picture in shoot() creates none.
    QDir().mkpath(output);
    // The folder has to be filled before Ereignis starts on it, as the first picture is to show
    // the finished book.
    if (!fillDataFolder(folder)) {
        std::fprintf(stderr, "chronik_screenshots: cannot fill the data folder\n");
        return 2;
    }
    // Declared before the application that is given it, so it is destroyed after it.
    ui::QtPlatform platform;
    ereignis::EreignisApp ereignis(folder, platform);
    if (!ereignis.start() || !ereignis.mainWindow()) {
        std::fprintf(stderr, "chronik_screenshots: Ereignis did not start\n");
        return 1;
    }
    Tour tour(output, *ereignis.mainWindow());
    tour.shoot(QStringLiteral("hauptfenster"));
    tour.trigger(QStringLiteral("Ereignisse erfassen"));
    tour.shoot(QStringLiteral("erfassen"));
    tour.click(QStringLiteral("Beenden"));
    tour.trigger(QStringLiteral("Ereignisbuch bearbeiten/ansehen"));
    tour.shoot(QStringLiteral("liste"));
    tour.click(QStringLiteral("Beenden"));
    tour.trigger(QStringLiteral("Berechnen"));
    // The same text twice: trigger() looks for it among the main window's actions, click() among
    // the buttons of the window that has opened.
    tour.click(QStringLiteral("Berechnen"));
    tour.shoot(QStringLiteral("summen"));
    tour.click(QStringLiteral("Beenden"));
    tour.trigger(QStringLiteral("Datei drucken"));
    tour.shoot(QStringLiteral("druckvorschau"));
    tour.click(QStringLiteral("Beenden"));
    // Only arms the first timer; no step runs before exec().
    tour.start();
    const int code = QApplication::exec();
    ereignis.shutdown();
    // The failures are asked for again in case the loop ended with 0 by another way than the end
    // of the tour.
    return code != 0 ? code : (tour.failures() == 0 ? 0 : 1);
}
