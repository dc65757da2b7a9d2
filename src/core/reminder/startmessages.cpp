/*
 * Turns the numeric result of a failed program start into a German sentence for the user, through
 * a single switch over fixed texts that keeps no state. A code without an entry gives an empty
 * string, so the caller has to be ready for a failure that comes without text.
 */
#include "core/reminder/startmessages.h"

namespace chronik::reminder {

// An empty result does not tell success from failure: 33 gives it because the program started, 4
// because there is no entry for it. Compare the code with kStartSucceededAbove to tell the two
// apart.
QString startFailureText(int resultCode) {
    switch (resultCode) {
    // Zero is a failure here, not the usual success value.
    case 0:
        return QStringLiteral(
            "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig");
    case 2:
        return QStringLiteral("Datei wurde nicht gefunden.");
    case 3:
        return QStringLiteral("Verzeichnis wurde nicht gefunden.");
    case 5:
        return QStringLiteral(
            "Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff auf "
            "eine gesperrte Datei im Netz.");
    case 6:
        return QStringLiteral("Bibliothek forderte separate Datensegmente für jede Task an.");
    case 8:
        return QStringLiteral("Zuwenig Speicher, um die Anwendung zu starten.");
    case 10:
        return QStringLiteral("Falsche Windows-Version.");
    case 11:
        return QStringLiteral(
            "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der "
            "EXE-Datei.");
    case 12:
        return QStringLiteral("Anwendung für ein anderes Betriebssystem.");
    case 13:
        return QStringLiteral("Anwendung für MS-DOS 4.0.");
    case 14:
        return QStringLiteral("Typ der ausführbaren Datei unbekannt.");
    case 15:
        return QStringLiteral(
            "Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.");
    case 16:
        return QStringLiteral(
            "Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten, "
            "die nicht als nur lesbar gekennzeichnet waren, zu laden.");
    case 19:
        return QStringLiteral(
            "Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß dekomprimiert "
            "werden, bevor sie geladen werden kann.");
    case 20:
        return QStringLiteral(
            "Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um die "
            "Anwendung auszuführen, war beschädigt.");
    case 21:
        return QStringLiteral("Anwendung benötigt Windows-32-Bit-Erweiterungen.");
    // Takes the gaps between the cases (1, 4, 7, 9, 17 and 18), negative codes, and everything
    // from 22 upwards.
    default:
        return QString();
    }
}

} // namespace chronik::reminder
