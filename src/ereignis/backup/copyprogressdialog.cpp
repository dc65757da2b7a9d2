/*
 * Shows how far a copy has come and lets the user stop it. run() keeps the engine pointer only
 * while the copy lasts. Button, close box and Escape all end in the same click handler, which asks
 * the engine to stop and leaves the hiding to run(). The disabled button doubles as the mark that
 * a stop was requested.
 */
#include "ereignis/backup/copyprogressdialog.h"

#include "core/text/placement.h"
#include "ereignis/backup/copyrunner.h"
#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace chronik::ereignis {
namespace {

// Bytes as the user reads them: "1,5 MB" with the locale's decimal sign.
QString sizeText(const QLocale& locale, qint64 bytes) {
    // One byte below 1 MB still counts in KB: 1,048,575 / 1024 rounds to 1024.0 KB.
    if (bytes < 1024 * 1024) {
        return locale.toString(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    }
    return locale.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

CopyProgressDialog::CopyProgressDialog(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    files_ = new QLabel(this);
    bytes_ = new QLabel(this);
    current_ = new QLabel(this);
    current_->setMinimumWidth(460);
    current_->setTextFormat(Qt::PlainText);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel_->setFixedWidth(120);
    layout->addWidget(files_);
    layout->addWidget(bytes_);
    layout->addWidget(bar_);
    layout->addWidget(current_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel_);
    row->addStretch();
    layout->addLayout(row);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (engine_) {
            engine_->cancel();
            // click() does nothing on a disabled button, so the stop is requested once per run,
            // and showProgress() no longer overwrites the text set next.
            cancel_->setEnabled(false);
            current_->setText(QStringLiteral("Der Kopiervorgang wird abgebrochen . . ."));
        }
    });
}

backup::CopyOutcome CopyProgressDialog::run(backup::CopyEngine& engine, const QString& title) {
    setWindowTitle(title);
    ui::applyDialogFrame(*this, state_.appearance);
    engine_ = &engine;
    // An earlier cancelled run left the button disabled; showProgress() writes the file name only
    // while it is enabled, so this comes first.
    cancel_->setEnabled(true);
    showProgress(engine.progress());
    adjustSize();
    resize(std::max(width(), 500), height());
    move(text::centredPosition(state_.platform().screenSize(), size(), 0, 50));
    show();
    const backup::CopyOutcome outcome =
        runOffWindowThread(engine, [this](const backup::CopyProgress& p) { showProgress(p); });
    // From here on the close box and Escape find no engine and cannot reach one the caller has
    // already destroyed.
    engine_ = nullptr;
    hide();
    return outcome;
}

void CopyProgressDialog::showProgress(const backup::CopyProgress& p) {
    const QLocale locale = state_.platform().locale();
    files_->setText(QStringLiteral("Dateien: %1 von %2")
                        .arg(locale.toString(p.filesDone), locale.toString(p.filesTotal)));
    bytes_->setText(QStringLiteral("Daten: %1 von %2")
                        .arg(sizeText(locale, p.bytesDone), sizeText(locale, p.bytesTotal)));
    // Thousandths of the bytes, multiplied before the integer division: 3 MB of 4 MB gives 750.
    // When the total is 0 bytes the file count stands in, and with no files either the bar stays
    // at 0.
    bar_->setValue(p.bytesTotal > 0 ? int(p.bytesDone * 1000 / p.bytesTotal)
                                    : (p.filesTotal > 0 ? p.filesDone * 1000 / p.filesTotal : 0));
    if (cancel_->isEnabled()) {
        const QString shown = QDir::toNativeSeparators(p.source);
        current_->setText(fontMetrics().elidedText(shown, Qt::ElideMiddle, std::max(current_->width(), 460)));
    }
}

void CopyProgressDialog::closeEvent(QCloseEvent* event) {
    // The close box stops the copy like "Abbrechen"; the dialog goes when the copy has stopped.
    event->ignore();
    if (engine_) {
        cancel_->click();
    }
}

void CopyProgressDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (engine_) {
            cancel_->click();
        }
        // Escape never reaches QDialog, whose default would hide the dialog while the copy is
        // still running.
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace chronik::ereignis
