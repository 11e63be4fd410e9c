/*
 * Shows the About box. Form_Load fills the captions from the application title and version, and OK
 * unloads the form. System Info looks up a system information program through two registry keys in
 * turn and starts it; any failure ends in a single message.
 */
#include "shellbase/frmabout.h"

#include "data/error.h"
#include "platform/msgbox.h"
#include "platform/services.h"
#include "shellbase/module1.h"

#include <QFileInfo>

namespace qm {

namespace {
// The root used by both registry lookups in StartSysInfo.
const QString HKeyLocalMachine = QStringLiteral("HKEY_LOCAL_MACHINE");
}

frmAbout::frmAbout()
    : Form(QStringLiteral("frmAbout"))
{
    buildLayout();
    cmdOK->onClick = [this] { cmdOK_Click(); };
    cmdSysInfo->onClick = [this] { cmdSysInfo_Click(); };
}

void frmAbout::Form_Load()
{
    // The caption and labels come from appTitle() and versionText(), so they show the version set
    // at start-up.
    setCaption(QStringLiteral("About ") + appTitle());
    lblVersion->setCaption(versionText());
    lblTitle->setCaption(appTitle());
}

void frmAbout::cmdOK_Click()
{
    Forms::Unload(*this);
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::StartSysInfo()
{
    try {
        QString path;
        // The first key's PATH value is used as the program itself; the second key's folder is
        // tried only when that value is absent.
        if (!GetKeyValue(HKeyLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                         QStringLiteral("PATH"), path)) {
            if (!GetKeyValue(HKeyLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                             QStringLiteral("MSINFO"), path))
                throw Error(ErrorCode::NoSuchFile);
            // For a folder X this gives X\MSINFO32.EXE, which must exist before it becomes the
            // path to start.
            const QString program = path + QStringLiteral("\\MSINFO32.EXE");
            if (!QFileInfo::exists(programFile(program)))
                throw Error(ErrorCode::NoSuchFile);
            path = program;
        }
        // Missing keys, a missing program and a failed start all throw the same NoSuchFile, so the
        // user sees one message whichever step failed.
        if (!services().startProgram(path))
            throw Error(ErrorCode::NoSuchFile);
    } catch (const Error &) {
        MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly);
    }
}

bool frmAbout::GetKeyValue(const QString &keyRoot, const QString &keyName, const QString &subKeyRef, QString &keyVal)
{
    QString value;
    if (!services().readRegistry(keyRoot, keyName, subKeyRef, value)) {
        // On failure keyVal is emptied, so a caller never keeps an earlier value.
        keyVal.clear();
        return false;
    }
    // A value whose reported size counts its terminating NUL loses exactly that NUL.
    if (value.endsWith(QChar(0)))
        value.chop(1);
    keyVal = value;
    return true;
}

} // namespace qm
