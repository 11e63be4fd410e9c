/*
 * Sets up a ledger screen built with Ledger::Payments and forwards its events to the shared ledger
 * routines. The constructor points p and s at the shared rows and parties and adds a hidden job
 * combo. That combo lists job codes from jac and binds their keys. Choosing a job copies its key
 * into jobidtext and its code into jobtext, whose change handler passes the code on to job. A row
 * in WagesCategory with a nonzero GST amount is refused.
 */
#include "ledger/prc.h"

#include "common/convert.h"
#include "common/format.h"
#include "common/tables/jobs.h"
#include "contacts/src.h"
#include "data/database.h"
#include "data/error.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "platform/msgbox.h"
#include "shellbase/module1.h"

namespace qm {

PRC::PRC()
    : LedgerScreen(QStringLiteral("PRC"), Ledger::Payments)
{
    p = m_rows;
    s = m_parties;
    // The combo shows JobColumn::Code and gives JobColumn::Key as its bound text, so one choice
    // yields both the code and the key.
    DBCombo2 = new DBCombo(Picture1);
    DBCombo2->setVisible(false);
    DBCombo2->setBackColor(vbWhite);
    DBCombo2->setRowSource(jac);
    DBCombo2->ListField = JobColumn::Code;
    DBCombo2->BoundColumn = JobColumn::Key;

    p->onValidate = [this](DataAction &action, bool &save) { p_Validate(action, save); };
    p->onReposition = [this] { p_Reposition(); };
    jobtext->onChange = [this] { jobtext_Change(); };
    jobin->onChange = [this] { jobin_Change(); };
    DBCombo2->onClick = [this](int area) { DBCombo2_Click(area); };
    DBCombo2->onChange = [this] { DBCombo2_Change(); };
}

void PRC::p_Validate(DataAction &action, bool &save)
{
    validateRow(action, save);
}

void PRC::p_Reposition()
{
    rowShown();
}

bool PRC::extraChecks()
{
    // The GST box already passed as a number: read it as the row will store it.
    if (Combo2[LedgerList::Category]->Text() == WagesCategory
        && roundDecimal(readTypedAmount(Text2[LedgerBox::Gst]->Text()).value, 4) != 0) {
        MsgBox(QStringLiteral("Wages should have no GST."), vbExclamation, appTitle());
        return false;
    }
    return true;
}

void PRC::afterAdd()
{
    // A freshly added row starts with no job, both in the shown job and in the bound text.
    job->setText(QString());
    jobtext->setText(QString());
}

void PRC::openPartyForm(const QString &id)
{
    // The id and caller tag are set before Show is called.
    CurrentRecordId = id;
    CallerTag = QStringLiteral("PRC");
    Forms::get<src>().Show();
}

void PRC::jobtext_Change()
{
    job->setText(jobtext->Text());
}

void PRC::jobin_Change()
{
    DBCombo2->setText(jobin->Text());
}

void PRC::DBCombo2_Click(int)
{
    // While a record loads, the combo neither turns pink nor overwrites the row's job fields.
    if (RecordLoading)
        return;
    // Pink marks a chosen job; an empty choice leaves the colour as it was.
    if (!DBCombo2->Text().isEmpty())
        DBCombo2->setBackColor(vbPink);
    jobidtext->setText(DBCombo2->BoundText());
    jobtext->setText(DBCombo2->Text());
}

void PRC::DBCombo2_Change()
{
    if (RecordLoading)
        return;
    if (!DBCombo2->Text().isEmpty())
        DBCombo2->setBackColor(vbPink);
}

void PRC::mrd_Click()
{
    // The callback runs on the current recordset and deletes only the current record.
    deleteRow([](Recordset &rows) { rows.Delete(); });
}

} // namespace qm
