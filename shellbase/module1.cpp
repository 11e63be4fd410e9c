#include "shellbase/module1.h"

#include "common/databases.h"
#include "data/error.h"
#include "data/folderlock.h"
#include "data/programfolder.h"
#include "data/value.h"
#include "platform/msgbox.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>

namespace qm {

QString CallerTag;
QString CurrentRecordId;
QString CurrentClientId;
QString EditMode;
FormRef PreviousForm;
QString UserName;
bool SuppressHighlight = false;
bool RecordLoading = false;
bool PreviousPressed = false;
std::unique_ptr<Database> JobListDatabase;
QString SelectedJobId;
QString OrgName, OrgAddress, OrgSuburb, OrgState, OrgPostcode, OrgPhone, OrgFax, OrgChequesPayableTo, OrgInvoicePhone,
    OrgSpecialMessage;

namespace {

// The main menu, named by the start-up.
FormRef mainMenuForm;

// The lock on the books of the program folder, held until the process ends.
std::unique_ptr<FolderLock> booksLock;

bool holdingBooks()
{
    return booksLock && booksLock->outcome() == FolderLock::Outcome::Held;
}

// A lock naming another computer cannot be checked from here: the folder was copied or restored
// from there, or the program is open there on a shared folder. The user says which.
bool mayTakeOverFrom(const FolderLock &lock)
{
    const QString computer = lock.holder().isEmpty() ? QStringLiteral("another computer")
                                                     : QStringLiteral("the computer \"%1\"").arg(lock.holder());
    return MsgBox(QStringLiteral("The books in %1 are marked as open in QUILLMARK on %2. That happens when the folder "
                                 "was copied or restored from there.\n\nIs QUILLMARK closed on %2? Answer Yes to "
                                 "open the books here; answer No if QUILLMARK may still be open there.")
                      .arg(QDir::toNativeSeparators(lock.folder()), computer),
                  vbYesNo | vbQuestion | vbDefaultButton2, appTitle())
           == vbYes;
}

} // namespace

bool holdBooks(const QString &folder)
{
    if (holdingBooks() && booksLock->folder() == folder)
        return true;
    booksLock = std::make_unique<FolderLock>(folder, QStringLiteral("quillmark.lock"));
    if (booksLock->outcome() == FolderLock::Outcome::HeldElsewhere && mayTakeOverFrom(*booksLock))
        booksLock->takeOver();
    switch (booksLock->outcome()) {
    case FolderLock::Outcome::Held:
    case FolderLock::Outcome::Unavailable: return true;
    case FolderLock::Outcome::HeldByAnother:
        exclaim(QStringLiteral("The books in %1 are already open in another copy of QUILLMARK. Use that copy, or "
                               "close it and start QUILLMARK again.")
                    .arg(QDir::toNativeSeparators(folder)));
        break;
    case FolderLock::Outcome::CannotTakeOver:
        if (booksLock->removableByUser())
            exclaim(QStringLiteral("The books in %1 cannot be opened: the lock file %2 cannot be replaced. Remove %2, "
                                   "then start QUILLMARK again.")
                        .arg(QDir::toNativeSeparators(folder), booksLock->path()));
        else
            exclaim(QStringLiteral("The books in %1 cannot be opened: the lock file %2 cannot be replaced, and you "
                                   "may not remove it. The owner of %1 or an administrator can: ask them to remove "
                                   "%2, then start QUILLMARK again.")
                        .arg(QDir::toNativeSeparators(folder), booksLock->path()));
        break;
    case FolderLock::Outcome::HeldElsewhere: break; // the user said it may still be open there
    }
    booksLock.reset();
    return false;
}

QString versionText()
{
    return QStringLiteral("Version ") + QCoreApplication::applicationVersion();
}

void setMainMenu(FormRef menu)
{
    mainMenuForm = menu;
}

Form &mainMenu()
{
    return mainMenuForm.get();
}

void CentreForm(Control &target)
{
    target.setTop(services().screenHeightTwips() * 0.85 / 2 - target.Height() / 2);
    target.setLeft(services().screenWidthTwips() / 2 - target.Width() / 2);
}

void QuitApp(int exitCode)
{
    closeBooks();
    services().quit(exitCode);
    throw QuitRequested{}; // quit() never returns; this only tells the compiler so
}

void closeBooks()
{
    Forms::releaseDatabases();
    JobListDatabase.reset();
    if (holdingBooks()) {
        // Each connection that closed folded its file's log only if it was the last and could
        // write; one that could only read leaves the log beside the file.
        for (const QLatin1String file : {BookFile, BusinessFile}) // the places keep no log
            foldLog(programFile(file));
    }
    booksLock.reset();
}

void ReloadForm(Form &form)
{
    const FormRef self = form.Me();
    Forms::Unload(form);
    Forms::DoEvents();
    self.get().Show();
}

bool isDate(const QString &text)
{
    try {
        return Value(text).toDate().isValid();
    } catch (const Error &) {
        return false;
    }
}

void resetModule1()
{
    CallerTag.clear();
    CurrentRecordId.clear();
    CurrentClientId.clear();
    EditMode.clear();
    PreviousForm = FormRef();
    UserName.clear();
    SuppressHighlight = false;
    RecordLoading = false;
    PreviousPressed = false;
    JobListDatabase.reset();
    SelectedJobId.clear();
    for (QString *org : {&OrgName, &OrgAddress, &OrgSuburb, &OrgState, &OrgPostcode, &OrgPhone, &OrgFax,
                         &OrgChequesPayableTo, &OrgInvoicePhone, &OrgSpecialMessage})
        org->clear();
    booksLock.reset();
}

} // namespace qm
