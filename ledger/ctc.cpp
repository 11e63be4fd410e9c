#include "ledger/ctc.h"

#include "common/databases.h"
#include "common/tables/jobs.h"
#include "data/database.h"
#include "data/fileaccess.h"
#include "data/jetsql.h"
#include "ledger/prc.h"
#include "ledger/rrc.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "platform/msgbox.h"
#include "shellbase/module1.h"
#include "shellbase/screenskeleton.h"

namespace qm {

namespace {
const QString Corvane = QStringLiteral("Corvane");
const QString EmptyCode = QStringLiteral("Job / Account must not be empty");

std::unique_ptr<Database> openJobs()
{
    return openProgramDatabase(BusinessFile);
}

// The select of the job/account whose key is `key`, a number.
QString jobWithKey(const QString &key)
{
    return QStringLiteral("select * from %1 where %2 = %3").arg(Tables::Jobs, JobColumn::Key, key);
}

// Blanks off both ends, as the old Trim took them (tabs stay).
QString trimBlanks(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

bool isBlank(const QString &text)
{
    return trimBlanks(text).isEmpty();
}
} // namespace

CTC::CTC()
    : Form(QStringLiteral("CTC"))
{
    buildLayout();
    buildMenus();
    addb->onClick = [this] { addb_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command4->onClick = [this] { Command4_Click(); };
    Command5->onClick = [this] { Command5_Click(); };
    Command6->onClick = [this] { Command6_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    returnb->onClick = [this] { returnb_Click(); };
    flex->onDblClick = [this] { flex_DblClick(); };
    for (const auto &[index, box] : Text3) {
        const int i = index;
        box->onChange = [this, i] { Text3_Change(i); };
    }
}

void CTC::buildMenus()
{
    MenuBar(*this, Corvane)
        .mainMenu(&mm, Leaving::ask(QStringLiteral("Cancel edit and go to Menu?")))
        .menu(QStringLiteral("&File..."),
              {{QStringLiteral("&Add a Job / Account"), &fa, [this] { addb_Click(); }},
               {QStringLiteral("&Delete Current Record"), &fd, [this] { Command3_Click(); }}})
        .help(&ht, &a1)
        .quit(&en);
}

void CTC::Form_Load()
{
    EditMode = Adding;
    statuspanel->setCaption(Adding);
    flexfill();
    CentreForm(*SSPanel100);
    flexdata();
    if (CallerTag == QLatin1String("PRC") || CallerTag == QLatin1String("RRC")) {
        navbuts[JobListNav::ClientMasterfile]->setEnabled(false);
        navbuts[JobListNav::ClientAccounts]->setEnabled(false);
        returnb->setVisible(true);
        returnb->setCaption(QStringLiteral("Back"));
    }
}

// The headings. The font loop leaves the hidden third column current, on row 0.
void CTC::flexfill()
{
    flex->setTextMatrix(0, 0, QStringLiteral("Account / Job"));
    flex->setTextMatrix(0, 1, QStringLiteral("Explanation"));
    flex->setRow(0);
    for (int col = 0; col <= 2; ++col) {
        flex->setCol(col);
        flex->setCellFontName(QStringLiteral("Times New Roman"));
        flex->setCellFontSize(10);
        flex->setCellFontBold(true);
    }
    flex->setRow(0);
    flex->setColWidth(0, 2100);
    flex->setColWidth(1, 7700);
    flex->setColWidth(2, 0);
}

// The rows, in code order from row 1. The grid is not cleared: each record adds two rows
// to the count, so a refill grows it again. The current row ends on the last record.
void CTC::flexdata()
{
    try {
        auto db = openJobs();
        auto rs = db->OpenRecordset(QStringLiteral("select * from %1 order by %2").arg(Tables::Jobs, JobColumn::Code));
        int row = 1;
        // The body runs once before the end is tested: an empty table fails on its read.
        do {
            flex->setRow(row);
            flex->setTextMatrix(row, 0, rs->field(JobColumn::Code).toText());
            flex->setTextMatrix(row, 1, rs->field(JobColumn::Explanation).toText());
            flex->setRowData(row, static_cast<long>(rs->field(JobColumn::Key).toInteger()));
            rs->MoveNext();
            flex->setRows(flex->Rows() + 2);
            ++row;
        } while (!rs->Eof());
        rs->Close();
        setMousePointer(vbDefault);
    } catch (const Error &e) {
        // A failed read leaves the grid as far as it got; nothing is reported unless the file
        // itself cannot be used.
        endQuietly(e);
    }
}

void CTC::addb_Click()
{
    SSPanel3->setVisible(true);
    Command2->setEnabled(false);
    statuspanel->setCaption(Adding);
    EditMode = Adding;
    Label1->setCaption(EditMode);
}

void CTC::Text3_Change(int index)
{
    if (index != JobBox::Code)
        return;
    TextBox *code = Text3[JobBox::Code];
    code->setText(code->Text().toUpper());
    code->setSelStart(static_cast<int>(code->Text().size()));
}

void CTC::Command4_Click()
{
    setMousePointer(vbHourglass);
    try {
        if (isBlank(Text3[JobBox::Code]->Text()))
            throw Error(ErrorCode::CheckFailed, EmptyCode);
        JobListDatabase = openJobs();
        auto rs = JobListDatabase->OpenRecordset(QStringLiteral("select * from ") + Tables::Jobs);
        rs->AddNew();
        rs->Fields(JobColumn::Code).setValue(Text3[JobBox::Code]->Text());
        rs->Fields(JobColumn::Explanation).setValue(Text3[JobBox::Explanation]->Text());
        rs->Update();
        rs->Close();
    } catch (const Error &e) {
        // The panel stays open with what was typed.
        setMousePointer(vbDefault);
        MsgBox(QStringLiteral("Couldn't add record."), vbExclamation, appTitle());
        MsgBox(e.Description(), vbOKOnly, appTitle());
        return;
    }
    setMousePointer(vbDefault);
    SSPanel3->setVisible(false);
    Command2->setEnabled(true);
    statuspanel->setCaption(Editing);
    EditMode = Editing;
    for (const auto &[index, box] : Text3)
        box->setText(QString());
    flexdata();
}

void CTC::Command5_Click()
{
    SSPanel3->setVisible(false);
    Command2->setEnabled(true);
    statuspanel->setCaption(Editing);
    for (const auto &[index, box] : Text3)
        box->setText(QString());
}

void CTC::flex_DblClick()
{
    if (flex->Text().isEmpty()) {
        MsgBox(QStringLiteral("Nothing to edit!"), vbExclamation, Corvane);
        return;
    }
    SelectedJobId = QString::number(flex->RowData(flex->Row()));
    if (SSPanel3->Visible())
        return;
    SSPanel1->setVisible(true);
    Command2->setEnabled(false);
    try {
        JobListDatabase = openJobs();
        auto rs = JobListDatabase->OpenRecordset(jobWithKey(SqlNumber(SelectedJobId)));
        Text4[JobBox::Code]->setText(trimBlanks(rs->field(JobColumn::Code).toText()));
        Text4[JobBox::Explanation]->setText(trimBlanks(rs->field(JobColumn::Explanation).toText()));
        statuspanel->setCaption(Editing);
        setMousePointer(vbDefault);
        rs->Close();
    } catch (const Error &e) {
        // The panel stays open with the boxes as they were.
        endQuietly(e);
    }
}

void CTC::Command7_Click()
{
    const QString code = Text4[JobBox::Code]->Text();
    if (code.size() > 50) {
        MsgBox(QStringLiteral("Job / Account must be 50 characters or less"), vbOKOnly, appTitle());
        return;
    }
    if (isBlank(code)) {
        MsgBox(EmptyCode, vbOKOnly, appTitle());
        return;
    }
    try {
        auto db = openJobs();
        auto rs = db->OpenRecordset(jobWithKey(SqlNumber(SelectedJobId)));
        rs->Edit();
        rs->Fields(JobColumn::Code).setValue(code);
        rs->Fields(JobColumn::Explanation).setValue(Text4[JobBox::Explanation]->Text());
        rs->Update();
        rs->Close();
    } catch (const Error &e) {
        endQuietly(e);
        return; // the panel stays open; nothing is reported
    }
    for (const auto &[index, box] : Text4)
        box->setText(QString());
    flexdata();
    SSPanel1->setVisible(false);
}

void CTC::Command6_Click()
{
    SSPanel1->setVisible(false);
    Command2->setEnabled(true);
    statuspanel->setCaption(Editing);
    for (const auto &[index, box] : Text4)
        box->setText(QString());
}

void CTC::Command3_Click()
{
    if (MsgBox(QStringLiteral("Delete Current Record?"), vbYesNo, QStringLiteral("Are you Sure?")) != vbYes)
        return;
    if (flex->Text().isEmpty()) {
        MsgBox(QStringLiteral("Nothing to edit!"), vbExclamation, appTitle());
        return;
    }
    try {
        const long key = flex->RowData(flex->Row());
        setMousePointer(vbHourglass);
        JobListDatabase = openJobs();
        auto rs = JobListDatabase->OpenRecordset(jobWithKey(QString::number(key)));
        if (rs->Eof()) {
            setMousePointer(vbDefault);
            MsgBox(QStringLiteral("Can't retrieve Job / Account!"), vbExclamation, appTitle());
            rs->Close();
            return;
        }
        rs->Delete();
        rs->Close();
    } catch (const Error &e) {
        setMousePointer(vbDefault);
        endQuietly(e);
        return;
    }
    // The list comes back fresh (with its Back button while a caller waits); this instance
    // is gone afterwards, and the new one starts with the default pointer.
    ReloadForm(*this);
}

void CTC::returnb_Click()
{
    LedgerScreen *caller = nullptr;
    bool callerWaits = false; // the screen that opened the list is still loaded
    if (CallerTag == QLatin1String("PRC")) {
        callerWaits = Forms::isLoaded<PRC>();
        caller = &Forms::get<PRC>();
    } else if (CallerTag == QLatin1String("RRC")) {
        callerWaits = Forms::isLoaded<RRC>();
        caller = &Forms::get<RRC>();
    }
    // A caller closed meanwhile comes back fresh, on a transaction of its own: that one gets
    // nobody's job.
    if (caller)
        caller->Show();
    if (caller && callerWaits) {
        // The code goes over only when a data row's cell is current; the list is refreshed
        // and job_Click runs either way.
        if (!flex->Text().isEmpty() && flex->Row() != 0) {
            caller->job->setText(trimBlanks(flex->TextMatrix(flex->Row(), 0)));
            EditMode = caller->statuspanel->Caption();
        }
        caller->jac->Refresh();
        caller->job->ReFill();
        caller->job->update();
        caller->job_Click(0);
    }
    PreviousForm = Me();
    CallerTag.clear();
    returnb->setVisible(false);
    Forms::Unload(*this);
}

} // namespace qm
