/*
 * Holds the process-wide services object and the desktop implementation of it. services() returns
 * the current instance, a SystemServices until setServices swaps in another and returns the old
 * one to its caller. SystemServices answers from Qt and POSIX calls, choosing printers through a
 * replaceable Printers object that prefers the default printer over the dialog.
 */
#include "platform/services.h"

#include "data/error.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace qm {

namespace {
std::unique_ptr<Services> &currentServices()
{
    // Created on first use, so services() always has an instance to return.
    static std::unique_ptr<Services> current = std::make_unique<SystemServices>();
    return current;
}

QSize screenPixels()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Falls back to 1024x768 when no primary screen exists.
    return screen ? screen->geometry().size() : QSize(1024, 768);
}
} // namespace

Services &services()
{
    return *currentServices();
}

std::unique_ptr<Services> setServices(std::unique_ptr<Services> replacement)
{
    std::unique_ptr<Services> previous = std::move(currentServices());
    currentServices() = std::move(replacement);
    // Points the program-folder source at the newly installed services, so it does not keep using
    // the ones just returned.
    setProgramFolderSource(currentServices().get());
    return previous;
}

bool Printers::aimAtDefault(QPrinter &printer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return true;
}

SystemServices::SystemServices(std::unique_ptr<Printers> printers)
    : m_printers(std::move(printers))
{
}

QString SystemServices::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}

QString SystemServices::logonName() const
{
    // Uses the effective user, so a process running under another identity reports that user.
    const passwd *entry = getpwuid(geteuid());
    if (!entry || !entry->pw_name)
        throw Error(ErrorCode::UserNameUnavailable);
    return QString::fromLocal8Bit(entry->pw_name);
}

double SystemServices::screenWidthTwips() const
{
    // A 1920-pixel-wide screen gives 1920 x 15 = 28800 twips.
    return screenPixels().width() * TwipsPerPixel;
}

double SystemServices::screenHeightTwips() const
{
    return screenPixels().height() * TwipsPerPixel;
}

void SystemServices::bringToFront(QWidget &window)
{
    window.raise();
    window.activateWindow();
}

void printWindowImage(QWidget &window)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!services().choosePrinter(printer))
        throw Error(ErrorCode::PrintCancelled);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(ErrorCode::PrinterError);
    const QPixmap image = window.grab();
    const QRect page = painter.viewport();
    QSize size = image.size();
    // Fits the window image inside the page keeping its shape: 800x600 on a 4960-wide page becomes
    // 4960x3720.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    // Maps image pixel coordinates onto the scaled viewport, so drawing at 0,0 fills it.
    painter.setWindow(image.rect());
    painter.drawPixmap(0, 0, image);
    if (!painter.end())
        throw Error(ErrorCode::PrinterError);
}

void SystemServices::printWindow(QWidget &window)
{
    printWindowImage(window);
}

bool SystemServices::choosePrinter(QPrinter &printer)
{
    // With a default printer set up, no dialog is shown.
    if (m_printers->aimAtDefault(printer))
        return true;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool SystemServices::startProgram(const QString &commandLine)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    // The first word is the program and the rest its arguments; it runs detached in the current
    // directory.
    return QProcess::startDetached(program, words, QDir::currentPath());
}

bool SystemServices::readRegistry(const QString &, const QString &, const QString &, QString &value)
{
    value.clear();
    return false; // Linux has no registry
}

void SystemServices::quit(int exitCode)
{
    // Ends at once: no unload handling runs and no pending row is written.
    std::_Exit(exitCode);
}

void SystemServices::exitNormally()
{
    QCoreApplication::exit(0);
}

} // namespace qm
