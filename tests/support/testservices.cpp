#include "tests/support/testservices.h"

#include "data/error.h"
#include "platform/form.h"
#include "platform/reportcontrol.h"
#include "report/reportlayout.h"
#include "shellbase/module1.h"
#include "tests/support/data/dbhelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPrinter>
#include <stdexcept>

namespace qm::test {

QString TestServices::programFolder() const
{
    return folder;
}

QString TestServices::logonName() const
{
    // A nullopt logon makes every call throw, so tests can reach the program's handling of this
    // error.
    if (!logon)
        throw Error(ErrorCode::NoDllEntryPoint, QStringLiteral("Can't find DLL entry point GetUserNameA in advapi32"));
    return *logon;
}

double TestServices::screenWidthTwips() const
{
    return screenWidth;
}

double TestServices::screenHeightTwips() const
{
    return screenHeight;
}

void TestServices::bringToFront(QWidget &window)
{
    broughtToFront << window.objectName();
    window.raise();
    window.activateWindow();
}

void TestServices::printWindow(QWidget &window)
{
    // A failing printer throws before anything is printed, so printed counts only prints that went
    // through.
    if (!printerWorks)
        throw Error(ErrorCode::PrinterError);
    printWindowImage(window);
    ++printed;
}

bool TestServices::choosePrinter(QPrinter &printer)
{
    // The default name numbers prints from 1 by the files already printed: after two prints, the
    // third goes to "printed-3.pdf".
    QString file = QStringLiteral("printed-%1.pdf").arg(printFiles.size() + 1);
    if (!defaultPrinter) {
        ++printDialogs;
        // Each dialog uses up the front answer. An empty answer, or no answer left, returns false
        // and adds nothing to printFiles.
        file = dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
        if (file.isEmpty())
            return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder).filePath(file));
    printFiles << file;
    return true;
}

bool TestServices::startProgram(const QString &commandLine)
{
    started << commandLine;
    // Nothing is run; the command line is kept, and programsStart alone decides the reported
    // outcome.
    return programsStart;
}

bool TestServices::readRegistry(const QString &, const QString &key, const QString &valueName, QString &value)
{
    // The root is ignored, so a key gives the same answer under every root. The lookup is on key
    // and value name joined by a backslash.
    const auto it = registry.find(key + QLatin1Char('\\') + valueName);
    if (it == registry.end())
        return false;
    value = *it;
    return true;
}

void TestServices::quit(int exitCode)
{
    // The count and code are recorded, then QuitRequested is thrown so the test's stack unwinds
    // instead of the process ending.
    ++quitCalls;
    quitCode = exitCode;
    throw QuitRequested{};
}

void TestServices::exitNormally()
{
    ++normalExits;
}

void TestServices::runReport(const ReportRun &run)
{
    // The record is pushed before the layout, so a layout that throws still leaves the run
    // recorded with empty pages.
    reports.push_back({run, QString()});
    const ReportDocument document = layoutReportFile(run.path, run.formula, run.sortFields);
    reports.back().pages = document.text();
    // Only runs to the printer go on; every other destination stops once the pages are recorded.
    if (run.destination != crptToPrinter)
        return;
    // A failing printer throws after the pages are recorded, so lastRun still shows them.
    if (!printerWorks)
        throw Error(ErrorCode::PrinterError);
    printReport(document);
}

FolderSystemServices::FolderSystemServices(QString folder, std::unique_ptr<Printers> printers)
    : SystemServices(std::move(printers))
    , m_folder(std::move(folder))
{
}

QString FolderSystemServices::programFolder() const
{
    return m_folder;
}

ChildProgram::ChildProgram(const QString &folder, Ending ending)
{
    if (ending == Ending::Real) {
        setServices(std::make_unique<FolderSystemServices>(folder));
    } else {
        auto services = std::make_unique<TestServices>();
        services->folder = folder;
        setServices(std::move(services));
    }
    // The sink is a member, so it lives exactly as long as the object whose destructor puts the
    // previous sink back.
    m_previousSink = setMessageSink(&messages);
}

ChildProgram::~ChildProgram()
{
    setMessageSink(m_previousSink);
}

void installReportFiles(const QString &folder)
{
    const QString sources = QStringLiteral(QM_SOURCE_DIR);
    for (const char *dir : {"reports", "invoicing"}) {
        const QDir from(sources + u'/' + QLatin1String(dir));
        for (const QString &name : from.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
            const QString target = folder + u'/' + name;
            // QFile::copy does not overwrite an existing file, so any earlier copy is removed
            // first; a failed copy throws naming the file.
            QFile::remove(target);
            if (!QFile::copy(from.filePath(name), target))
                throw std::runtime_error("cannot copy the report file " + name.toStdString());
        }
    }
}

void ScreenTest::SetUp()
{
    // If the temporary folder could not be made, SetUp ends here, before any swap.
    ASSERT_TRUE(m_dir.isValid());
    auto services = std::make_unique<TestServices>();
    services->folder = m_dir.path();
    // The raw pointer lets the test read the records, while ownership passes to setServices.
    m_services = services.get();
    m_previousServices = setServices(std::move(services));
    m_previousSink = setMessageSink(&m_messages);
    for (const char *file : {"qm.mdb", "qm1.mdb", "db1.mdb"})
        createProgramDatabase(m_dir.path(), QLatin1String(file));
    installReportFiles(m_dir.path());
    // Module state is reset here and again in TearDown, so no test starts with another's state.
    resetModule1();
}

void ScreenTest::TearDown()
{
    // Forms go first, and their deferred deletions are delivered while the test's services and
    // sink are still installed.
    Forms::discardAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    resetModule1();
    setMessageSink(m_previousSink);
    setServices(std::move(m_previousServices));
}

void ScreenTest::processEvents()
{
    QCoreApplication::processEvents();
    // Queued events run first, then the deletions they posted are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString ScreenTest::path(const QString &file) const
{
    return m_dir.filePath(file);
}

int ScreenTest::run(const QString &file, const QString &sql)
{
    return runSql(path(file), sql);
}

QStringList ScreenTest::rows(const QString &file, const QString &select)
{
    return rowsOf(path(file), select);
}

QString ScreenTest::row(const QString &file, const QString &select)
{
    return rows(file, select).value(0, QStringLiteral("<none>"));
}

QStringList ScreenTest::messages() const
{
    QStringList texts;
    for (const QString &text : m_messages.texts())
        texts << text;
    return texts;
}

QStringList ScreenTest::takeMessages()
{
    const QStringList texts = messages();
    // After taking, messages() shows only boxes shown later.
    m_messages.clear();
    return texts;
}

} // namespace qm::test
