/*
 * Runs a report from a form's report control and shows or prints the laid-out pages. Setting
 * Action to 1 checks the file name and destination, gathers the properties into a ReportRun and
 * passes it to services().runReport. The system services lay out the report file, then either
 * print it at once on the chosen printer or open a modeless preview window that renders the same
 * document on request. Failures surface as qm::Error.
 */
#include "platform/reportcontrol.h"

#include "data/error.h"
#include "platform/services.h"
#include "report/reportlayout.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>

namespace qm {

namespace {

[[noreturn]] void printerError(const QString &reason)
{
    throw Error(ErrorCode::PrinterError, reason);
}

void preparePrinter(QPrinter &printer, const ReportDocument &document)
{
    // The pages are laid out on the whole sheet; the margins are the report's own.
    printer.setFullPage(true);
    printer.setDocName(document.title);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

CrystalReport::CrystalReport(QObject *form)
    : QObject(form)
{
    setObjectName(QStringLiteral("Report1"));
}

QString CrystalReport::SortFields(int index) const
{
    // An index never set, or negative, reads as an empty field rather than throwing.
    return index >= 0 && index < m_sortFields.size() ? m_sortFields[index] : QString();
}

void CrystalReport::setSortFields(int index, const QString &field)
{
    if (index < 0)
        throw Error(ErrorCode::IndexOutOfRange);
    // Grows the list with empty fields up to the index: setting index 2 on an empty list adds
    // three entries.
    while (m_sortFields.size() <= index)
        m_sortFields << QString();
    m_sortFields[index] = field;
}

int CrystalReport::Action() const
{
    return m_action;
}

void CrystalReport::setAction(int action)
{
    m_action = action;
    // Any other value is only stored; only 1 starts a run.
    if (action != 1)
        return;
    if (ReportFileName.trimmed().isEmpty())
        throw Error(ErrorCode::ReportFileNotFound, QStringLiteral("No report file is named."));
    if (Destination != crptToWindow && Destination != crptToPrinter)
        throw Error(
            ErrorCode::InvalidPropertyValue,
            QStringLiteral("The report cannot go to destination %1: 0 is a window, 1 the printer.").arg(Destination));
    ReportRun run;
    run.fileName = ReportFileName;
    // Only the path is built from the trimmed name; fileName keeps the name as given.
    run.path = programFile(ReportFileName.trimmed());
    run.formula = SelectionFormula;
    for (const QString &field : m_sortFields) {
        // Blank fields, such as gaps left by setSortFields, are not passed on.
        if (!field.trimmed().isEmpty())
            run.sortFields << field;
    }
    run.destination = Destination;
    services().runReport(run);
}

void previewReport(std::shared_ptr<const ReportDocument> document)
{
    // The printer outlives the window that draws on it.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    preparePrinter(*printer, *document);
    auto *window = new QPrintPreviewDialog(printer.get());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(document->title.isEmpty() ? QStringLiteral("Report") : document->title);
    window->setWindowModality(Qt::NonModal);
    // Pages are rendered each time the preview asks, from the document this lambda shares.
    QObject::connect(window, &QPrintPreviewDialog::paintRequested, window,
                     [document = std::move(document)](QPrinter *target) { document->render(*target); });
    // The empty lambda keeps a copy of the printer pointer until the window is destroyed, which
    // happens when it closes.
    QObject::connect(window, &QObject::destroyed, [printer]() {});
    const QSize screen = window->screen()->availableGeometry().size();
    // Width is capped at 900: on a 1920x1080 available area the window is 900x972.
    window->resize(std::min(900, screen.width() * 9 / 10), screen.height() * 9 / 10);
    window->show();
}

void printReport(const ReportDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    if (!services().choosePrinter(printer))
        throw Error(ErrorCode::PrintCancelled);
    if (!printer.isValid() || !document.render(printer)) {
        // When printing to a file there may be no printer name, so the file name is reported
        // instead.
        const QString name = printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
        printerError(QStringLiteral("The printer %1 could not print the report.").arg(name));
    }
}

void SystemServices::runReport(const ReportRun &run)
{
    auto document = std::make_shared<ReportDocument>(layoutReportFile(run.path, run.formula, run.sortFields));
    if (run.destination == crptToPrinter)
        printReport(*document);
    else
        previewReport(std::move(document));
}

} // namespace qm
