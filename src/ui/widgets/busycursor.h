#pragma once
// The wait cursor for as long as an object of this type lives: around work of the window thread that
// can take longer than a moment (a save that rewrites a book, a book switch, a re-read).
#include <QApplication>
#include <QCursor>

namespace chronik::ui {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace chronik::ui
