#include "ereignis/app/mainwindow.h"

#include "ereignis/app/programstate.h"

#include <QWidget>

namespace chronik::ereignis {

MainWindow::MainWindow(ProgramState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Norvik-Chronik"));
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("centre"));
    setCentralWidget(centre);
    resize(1024, 700);
}

} // namespace chronik::ereignis
