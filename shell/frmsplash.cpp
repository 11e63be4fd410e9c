/*
 * Runs the opening screen: it shows the version, the product title and a welcome with the
 * logged-on user's name, and offers to read the disclaimer, agree or quit. Every way of unloading
 * it, whether by agreeing or by any key press, ends in Form_Unload, which sets the working folder
 * to the program folder and opens the main menu.
 */
#include "shell/frmsplash.h"

#include "platform/msgbox.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "shell/menu2.h"
#include "shellbase/module1.h"

#include <QDir>

namespace qm {

namespace {
// The old user-name call failed quietly for names that did not fit its buffer.
constexpr int UserNameBufferSize = 199;
} // namespace

frmSplash::frmSplash()
    : Form(QStringLiteral("frmSplash"))
{
    buildLayout();
    // KeyPreview makes the form see key presses before its controls do, so any key reaches
    // Form_KeyPress and leaves the screen.
    KeyPreview = true;
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void frmSplash::Form_Load()
{
    lblVersion->setCaption(versionText());
    lblProductName->setCaption(appTitle());
    try {
        QString name = services().logonName();
        // A name of 199 characters or more is dropped, leaving UserName empty and the welcome as
        // "Welcome  !".
        if (name.size() >= UserNameBufferSize)
            name.clear();
        UserName = name;
        lblLicenseTo->setCaption(QStringLiteral("Welcome ") + UserName + QStringLiteral(" !"));
    } catch (const Error &e) {
        // A failure here is only reported: the message joins the fixed tag, the error number and
        // its description, and the screen stays open.
        MsgBox(QStringLiteral("Stats.Form1.UserName") + QString::number(e.Number()) + e.Description(), vbOKOnly);
    }
}

void frmSplash::Command1_Click()
{
    // Opens the disclaimer dialog; the splash screen stays open beneath it.
    Forms::get<Dialog>().Show();
}

void frmSplash::Command2_Click()
{
    // SuppressHighlight is set before unloading, so it is already set by the time Form_Unload
    // opens the main menu.
    SuppressHighlight = true;
    Forms::Unload(*this);
}

void frmSplash::Command3_Click()
{
    // Not agreeing ends the whole program, not only this screen.
    QuitApp();
}

void frmSplash::Form_KeyPress(int &)
{
    Forms::Unload(*this);
}

void frmSplash::Form_Unload(int &)
{
    // Runs on every unload of this form, so the working folder is reset and the main menu opened
    // whichever way it closed.
    QDir::setCurrent(services().programFolder());
    Forms::get<Menu2>().Show();
}

} // namespace qm
