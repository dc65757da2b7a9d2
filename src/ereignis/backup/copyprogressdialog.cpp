/*
 * Shows how far a backup or restore has come and lets the user stop it. run() lends the dialog an
 * engine, fills the rows, shows the window and waits while the copy works on another thread.
 * Reports reach showProgress() on the window thread, so it may touch the widgets. engine_ is set
 * only for the length of run(), and running() reads it.
 */
#include "ereignis/backup/copyprogressdialog.h"

#include "core/text/placement.h"
#include "ereignis/backup/copyrunner.h"
#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace chronik::ereignis {
namespace {

// Bytes as the user reads them: "1,5 MB" with the locale's decimal sign.
QString sizeText(const QLocale& locale, qint64 bytes) {
    // The step is 1024 * 1024 bytes: 524288 gives 512,0 KB and 1572864 gives 1,5 MB with a German
    // locale.
    if (bytes < 1024 * 1024) {
        return locale.toString(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    }
    return locale.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

CopyProgressDialog::CopyProgressDialog(ProgramState& state, QWidget* parent)
    : ui::ProgressDialog(parent), state_(state) {
    setModal(true);
    files_ = new QLabel(this);
    bytes_ = new QLabel(this);
    current_ = new QLabel(this);
    current_->setMinimumWidth(460);
    current_->setTextFormat(Qt::PlainText);
    bar()->setRange(0, 1000);
    cancelButton()->setFixedWidth(120);
    setRows({files_, bytes_, bar(), current_});
}

// Needs engine_, so it may be called only while run() is waiting. The window stays up until the
// engine has come to its end and run() hides it.
void CopyProgressDialog::stop() {
    engine_->cancel();
    current_->setText(QStringLiteral("Der Kopiervorgang wird abgebrochen . . ."));
}

backup::CopyOutcome CopyProgressDialog::run(backup::CopyEngine& engine, const QString& title) {
    prepare(title, state_.appearance);
    engine_ = &engine;
    // Fills the labels before adjustSize() measures them; the move comes last because centring
    // uses the final size.
    showProgress(engine.progress());
    adjustSize();
    resize(std::max(width(), 500), height());
    move(text::centredPosition(state_.platform().screenSize(), size(), 0, 50));
    show();
    const backup::CopyOutcome outcome =
        runOffWindowThread(engine, [this](const backup::CopyProgress& p) { showProgress(p); });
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
    // The bar counts thousandths, rounded down: 3 of 4 MB gives 750. Without bytes to copy, as
    // with only empty files, the file count drives it, and with no files it stays at 0.
    bar()->setValue(p.bytesTotal > 0 ? int(p.bytesDone * 1000 / p.bytesTotal)
                                     : (p.filesTotal > 0 ? p.filesDone * 1000 / p.filesTotal : 0));
    // Once the button is disabled, late reports leave the text in this row alone, so the notice
    // from stop() is not overwritten by a path.
    if (cancelButton()->isEnabled()) {
        const QString shown = QDir::toNativeSeparators(p.source);
        current_->setText(fontMetrics().elidedText(shown, Qt::ElideMiddle, std::max(current_->width(), 460)));
    }
}

} // namespace chronik::ereignis
