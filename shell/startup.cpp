#include "shell/startup.h"

#include "common/databases.h"
#include "common/format.h"
#include "common/invoiceposting.h"
#include "data/error.h"
#include "data/fileaccess.h"
#include "platform/control.h"
#include "platform/endrequest.h"
#include "platform/msgbox.h"
#include "platform/services.h"
#include "report/reportlayout.h"
#include "shell/frmsplash.h"
#include "shell/menu2.h"

#include <QCoreApplication>
#include <QDir>

namespace qm {

void initialiseApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("QUILLMARK"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.1.1"));
    // Reports show money in the program's own formats.
    setReportNumberFormat(&Format);
    // A file that cannot be used is named with the way to put it back.
    setUnusableFileAdvice(&unusableFileAdvice);
    // Every screen goes back to the main menu.
    setMainMenu(FormRef::of<Menu2>());
}

int runProgram()
{
    onEndRequest([] { QuitApp(); }); // a logout or shutdown
    runEvent(nullptr, Main);
    const int code = QCoreApplication::exec();
    closeBooks();
    return code;
}

void Main()
{
    const QString folder = services().programFolder();
    if (!holdBooks(folder))
        QuitApp(BooksNotOpened);
    QDir::setCurrent(folder);
    // A books file or the list of places that is missing or damaged (a failed copy or restore)
    // is named at once, and nothing is posted while one is.
    bool booksReadable = true;
    for (const QLatin1String file : {BookFile, BusinessFile, PlacesFile}) {
        try {
            checkBooksFile(file);
        } catch (const Error &e) {
            MsgBox(e.Description(), vbExclamation);
            booksReadable = false;
        }
    }
    // Receipts saved just before the last session ended finish reaching their invoices; one
    // that still cannot is reported when the receipts screen opens. A damaged page met on the
    // way is said, and the program still comes up.
    if (booksReadable) {
        try {
            applyPendingPostings();
        } catch (const Error &e) {
            MsgBox(e.Description(), vbExclamation);
        }
    }
    Forms::get<frmSplash>().Show();
}

} // namespace qm
