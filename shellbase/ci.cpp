/*
 * Edits the business's details in the organisation table and its logo in the logo table, through
 * two hidden data controls, info and pic, both opened on the business file. The constructor builds
 * the layout first and only then binds each box to a column, so buildLayout must already have made
 * every Text1 index and Combo1. Form_Load fills the State choices and the file list, then
 * refreshes both controls. Clicking a file loads it as the logo, and Menu shows the main menu
 * before this form unloads.
 */
#include "shellbase/ci.h"

#include "common/databases.h"
#include "common/tables/logo.h"
#include "common/tables/organisation.h"
#include "platform/datacontrol.h"
#include "platform/filelistbox.h"
#include "platform/msgbox.h"
#include "platform/services.h"
#include "shellbase/module1.h"

#include <QDir>

namespace qm {

CI::CI()
    : Form(QStringLiteral("CI"))
{
    buildLayout();
    // Both controls share the same file, connection and end-of-table behaviour; only the table
    // each reads differs.
    for (Data *control : {info, pic}) {
        control->DatabaseName = BusinessFile;
        control->Connect = AccessConnect;
        control->EOFAction = vbEOFActionAddNew; // an empty table starts its first row here
    }
    info->RecordSource = Tables::Organisation;
    pic->RecordSource = Tables::Logo;
    // In screen order; the hidden AddressCopy shares the address column with Address.
    const auto bind = [this](Bindable *control, const QString &column) { control->setDataSource(info, column); };
    using namespace OrganisationColumn;
    bind(Text1[OrganisationBox::Name], OrganisationName);
    bind(Text1[OrganisationBox::Address], Address);
    bind(Text1[OrganisationBox::Suburb], Suburb);
    bind(Combo1, State);
    bind(Text1[OrganisationBox::AddressCopy], Address);
    bind(Text1[OrganisationBox::Postcode], Postcode);
    bind(Text1[OrganisationBox::Phone], Phone);
    bind(Text1[OrganisationBox::Fax], Fax);
    bind(Text1[OrganisationBox::Abn], Abn);
    bind(Text1[OrganisationBox::ChequesPayableTo], ChequesPayableTo);
    bind(Text1[OrganisationBox::InvoicePhone], InvoicePhone);
    bind(Text1[OrganisationBox::Terms], Terms);
    bind(Text1[OrganisationBox::ShippingCompany], ShippingCompany);
    bind(Text1[OrganisationBox::SpecialMessage], SpecialMessage);
    Picture1->setDataSource(pic, LogoColumn::Picture);

    // The handler changes neither the action nor the save flag, so every move or save of info goes
    // ahead as the data control decides.
    info->onValidate = [this](DataAction &action, bool &save) { info_Validate(action, save); };
    File1->onClick = [this] { File1_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void CI::Form_Load()
{
    // The panel is placed using the 11400 by 7200 twip size that buildLayout gives it.
    CentreForm(*sspanel100);
    // Only these eight states are offered in the list.
    for (const char *state : {"Vic", "NSW", "Qld", "SA", "WA", "TAS", "NT", "ACT"})
        Combo1->AddItem(QString::fromLatin1(state));
    File1->setPattern(QStringLiteral("*.bmp"));
    // Lists the .bmp files of the program folder, which is the folder Main makes current.
    File1->setPath(services().programFolder());
    // A file that cannot be used stops the screen from opening, named once: nothing is typed
    // into boxes that could not be saved.
    info->Refresh();
    pic->Refresh();
}

void CI::info_Validate(DataAction &, bool &) {}

void CI::File1_Click()
{
    // Joins the listed folder with the clicked name; for example, folder books and logo.bmp give
    // books/logo.bmp.
    const QString file = QDir(File1->Path()).filePath(File1->FileName());
    try {
        // LoadPicture throws Error for a file it cannot read, and the catch below reports it.
        Picture1->setPicture(LoadPicture(file));
    } catch (const Error &e) {
        // The logo stays as it was.
        MsgBox(QStringLiteral("%1 cannot be used as the logo: %2").arg(File1->FileName(), e.Description()),
               vbExclamation);
    }
}

void CI::Command1_Click()
{
    // The menu is shown before this form unloads; mainMenu() loads it first if it is not already
    // loaded.
    mainMenu().Show();
    info->DatabaseName.clear();
    info->Refresh();
    Forms::Unload(*this);
}

} // namespace qm
