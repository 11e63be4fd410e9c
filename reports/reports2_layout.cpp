/*
 * Builds the reports form's widget tree: a blue panel whose one grid cell holds both the criteria
 * face and the results box, so showing the results box covers the criteria. The criteria face has
 * a head grid (Report on, period, From and To, user and date) over a cell shared by the lower
 * criteria and the profit-and-loss panel Picture4. Controls that other choices show and hide start
 * hidden but keep their space. Control arrays are filled under their designed indexes before the
 * layout reads them back by the enum names in reports2.h. Four read-only data sources feed the
 * list combos, and tab order is set last.
 */
#include "common/databases.h"
#include "common/tables/contacts.h"
#include "common/tables/jobs.h"
#include "ledger/ledgerscreen.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/layoutparts.h"
#include "platform/reportcontrol.h"
#include "platform/taborder.h"
#include "reports/reports2.h"
#include "platform/pictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qm {

using namespace layout;

namespace {
// Colours are written in the blue-green-red byte order the comment gives, and PaleYellow uses the
// same order; both go to setBackColor.
constexpr long PanelBlue = 0xFFC0C0; // &HBBGGRR
constexpr long PaleYellow = 0xC0FFFF;

// A control that keeps its place in the layout while hidden, so nothing moves under the
// pointer as the choices show and hide one another.
void keepPlace(QWidget *widget)
{
    // With retainSizeWhenHidden the layout keeps reserving the widget's space while it is hidden,
    // so its neighbours stay put when it is shown again.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// Wraps hiddenData and marks the source read-only; the combos bound to it only list rows and never
// write them back.
Data *listSource(QWidget *parent, QLatin1String file, const char *source, QLatin1String connect)
{
    Data *data = hiddenData(parent, file, connect, QLatin1String(source));
    data->ReadOnly = true; // the screen only offers what the tables hold
    return data;
}

// The text is drawn into the icon and then removed from the button, so only the picture shows
// while the tooltip keeps the words; the button is 8 pixels larger each way than the icon, e.g.
// 190x120 becomes 198x128.
CommandButton *pictureButton(QWidget *parent, const QString &text, QSize size, const QColor &colour)
{
    auto *button = new CommandButton(parent, text);
    button->setIcon(labelledPicture(text, size, colour));
    button->setIconSize(size);
    button->setText(QString());
    button->setFixedSize(size + QSize(8, 8));
    button->setToolTip(text);
    return button;
}
} // namespace

void reports2::buildLayout()
{
    setCaption(QStringLiteral("Reports - Main Page"));
    setOpensMaximised(true);
    auto *background = new QWidget(this);
    setCentralWidget(background);
    Report1 = new CrystalReport(this);

    sspanel100 = new SSPanel(background);
    sspanel100->setBackColor(PanelBlue);
    sspanel100->setWidth(15600);
    sspanel100->setHeight(8100);
    QWidget *panel = sspanel100;

    // c feeds the client combo (combo1), s the supplier combo (DBCombo2) and jac the job combo;
    // each must exist before setRowSource is called on its combo below.
    c = listSource(panel, BookFile, "c", PasswordConnect);
    s = listSource(panel, BookFile, "S", PasswordConnect);
    jac = listSource(panel, BusinessFile, "jac", PasswordConnect);
    Data1 = listSource(panel, BookFile, "s", AccessConnect);

    // Everything but the results box, which covers it.
    auto *criteriaFace = new QWidget(panel);

    // ---- Report on, the period, From and To ----
    typeoftrans = entry(new ComboBox(criteriaFace), 210);
    // Combo4 starts hidden but keeps its place, so row 0 of the head grid does not shift when it
    // appears.
    Combo4 = hidden(entry(new ComboBox(criteriaFace, ComboBox::DropdownList), 200));
    keepPlace(Combo4);
    basfor = entry(new ComboBox(criteriaFace, ComboBox::DropdownList), 140);
    basyear = entry(new ComboBox(criteriaFace), 90);
    Label5 = caption(criteriaFace, QStringLiteral("Financial Year starting"));
    // The financial-year box and its caption start hidden with their space kept, in the same way
    // as Combo4.
    hidden(basyear);
    hidden(Label5);
    keepPlace(basyear);
    keepPlace(Label5);
    // These two indexes must be the ones LedgerHeader::User and LedgerHeader::Today name, because
    // the head grid looks the boxes up by those names; locked and grey, they show values but take
    // no typing.
    pay0.add(0, new TextBox(criteriaFace));
    pay0.add(2, new TextBox(criteriaFace));
    for (const auto &[index, box] : pay0) {
        box->setBackColor(LightGrey);
        box->setLocked(true);
        box->setFixedWidth(110);
    }

    // The From and To row is hidden with its place kept; it holds pay1[0] and pay1[7], each
    // followed by its picker button.
    selectdates = hidden(new PictureBox(criteriaFace));
    keepPlace(selectdates);
    pay1.add(0, entry(new TextBox(selectdates), 100));
    picker = pickerButton(selectdates);
    pay1.add(7, entry(new TextBox(selectdates), 100));
    DTPicker2 = pickerButton(selectdates);
    auto *dates = new QHBoxLayout(selectdates);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(6);
    dates->addWidget(caption(selectdates, QStringLiteral("From")));
    dates->addWidget(pay1[ReportsEntry::From]);
    dates->addWidget(picker);
    dates->addSpacing(14);
    dates->addWidget(caption(selectdates, QStringLiteral("to")));
    dates->addWidget(pay1[ReportsEntry::To]);
    dates->addWidget(DTPicker2);
    dates->addStretch(1);

    // Column 4 takes all the spare width, which pushes User and Date to the right edge; Combo4
    // spans columns 2 and 3, and the date row spans columns 1 to 4 under the period choices.
    auto *head = new QGridLayout;
    head->setHorizontalSpacing(10);
    head->setVerticalSpacing(8);
    head->addWidget(caption(criteriaFace, QStringLiteral("Report on")), 0, 0);
    head->addWidget(typeoftrans, 0, 1);
    head->addWidget(Combo4, 0, 2, 1, 2);
    head->addWidget(caption(criteriaFace, QStringLiteral("User")), 0, 5, Qt::AlignRight);
    head->addWidget(pay0[LedgerHeader::User], 0, 6);
    head->addWidget(caption(criteriaFace, QStringLiteral("Period of Transactions")), 1, 0);
    head->addWidget(basfor, 1, 1);
    head->addWidget(Label5, 1, 2);
    head->addWidget(basyear, 1, 3);
    head->addWidget(caption(criteriaFace, QStringLiteral("Date")), 1, 5, Qt::AlignRight);
    head->addWidget(pay0[LedgerHeader::Today], 1, 6);
    head->addWidget(selectdates, 2, 1, 1, 4);
    head->setColumnStretch(4, 1);

    // ---- The criteria below the period ----
    auto *lowerFace = new QWidget(criteriaFace);
    QWidget *lower = lowerFace;
    // Supplier and client combos both list the organisation and return the contact key; they later
    // share one grid cell, and combo1 starts hidden so the supplier combo is the one shown at
    // first.
    DBCombo2 = entry(new DBCombo(lower), 260);
    DBCombo2->setRowSource(s);
    DBCombo2->ListField = ContactColumn::Organisation;
    DBCombo2->BoundColumn = ContactColumn::Key;
    combo1 = hidden(entry(new DBCombo(lower), 260));
    combo1->setRowSource(c);
    combo1->ListField = ContactColumn::Organisation;
    combo1->BoundColumn = ContactColumn::Key;
    // The Supplier and Client labels also share one cell, and Client starts hidden to match
    // combo1.
    Label1.add(19, caption(lower, QStringLiteral("Supplier")));
    Label1.add(4, hidden(caption(lower, QStringLiteral("Client"))));
    pay1.add(1, entry(new TextBox(lower), 260));
    // The four Combo2 boxes are added under indexes 1 to 4 and read back by LedgerList names, so
    // those names must resolve to the same numbers.
    Combo2.add(4, entry(new ComboBox(lower), 70));

    Picture2 = new PictureBox(lower);
    orderby1 = entry(new ComboBox(Picture2), 150);
    auto *order = new QHBoxLayout(Picture2);
    order->setContentsMargins(0, 0, 0, 0);
    order->addWidget(caption(Picture2, QStringLiteral("Order By")));
    order->addWidget(orderby1);

    // The lower block: what to match, the report type and Go.
    Picture1 = new PictureBox(lower);
    // The sunken frame marks the block of matching criteria, the report type and the Go and Clear
    // buttons.
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QWidget *block = Picture1;
    Combo2.add(2, entry(new ComboBox(block), 200));
    job = entry(new DBCombo(block), 150);
    job->setRowSource(jac);
    job->ListField = JobColumn::Code;
    Combo2.add(1, entry(new ComboBox(block), 150));
    pay1.add(4, entry(new TextBox(block), 150));
    // The sub-category combo and its label start hidden with their places kept, so row 2 of the
    // block keeps its height whether or not they show.
    Combo2.add(3, hidden(entry(new ComboBox(block), 190)));
    Label1.add(9, hidden(caption(block, QStringLiteral("Sub Category"))));
    keepPlace(Combo2[LedgerList::SubCategory]);
    keepPlace(Label1[ReportsLabel::SubCategory]);
    pay1.add(2, entry(new TextBox(block), 100));
    DTPicker1 = pickerButton(block);
    reptype = entry(new ComboBox(block), 150);
    reptype->setBackColor(PaleYellow);
    pay1.add(3, entry(new TextBox(block), 150));
    Command8 = new CommandButton(block, QStringLiteral("Go"));
    // The Go button shows a one-character picture drawn at 30x30 beside its text; the minimum size
    // leaves room for both.
    Command8->setIcon(labelledPicture(QString(QChar(0x25B6)), QSize(30, 30), QColor(0x2e, 0x7d, 0x4f)));
    Command8->setIconSize(QSize(30, 30));
    Command8->setMinimumSize(86, 44);
    Command9 = new CommandButton(block, QStringLiteral("Clear form"));

    auto *invoiceDate = new QHBoxLayout;
    invoiceDate->setSpacing(4);
    invoiceDate->addWidget(pay1[ReportsEntry::InvoiceDate]);
    invoiceDate->addWidget(DTPicker1);
    invoiceDate->addStretch(1);
    // Column 2 is only a 24-pixel gap between the two label-and-field pairs, and column 6 takes
    // the spare width so the block's contents stay to the left.
    auto *matches = new QGridLayout(block);
    matches->setContentsMargins(14, 12, 14, 12);
    matches->setHorizontalSpacing(10);
    matches->setVerticalSpacing(9);
    matches->addWidget(caption(block, QStringLiteral("Category")), 0, 0);
    matches->addWidget(Combo2[LedgerList::Category], 0, 1);
    matches->addWidget(caption(block, QStringLiteral("Job / Account")), 0, 3);
    matches->addWidget(job, 0, 4, 1, 2);
    matches->addWidget(caption(block, QStringLiteral("Paid by")), 1, 0);
    matches->addWidget(Combo2[LedgerList::PaidBy], 1, 1);
    matches->addWidget(caption(block, QStringLiteral("Cheque Number")), 1, 3);
    matches->addWidget(pay1[ReportsEntry::Cheque], 1, 4, 1, 2);
    matches->addWidget(Label1[ReportsLabel::SubCategory], 2, 3);
    matches->addWidget(Combo2[LedgerList::SubCategory], 2, 4, 1, 2);
    matches->addWidget(caption(block, QStringLiteral("Date of Invoice")), 3, 0);
    matches->addLayout(invoiceDate, 3, 1);
    matches->addWidget(caption(block, QStringLiteral("Report Type")), 3, 3);
    matches->addWidget(reptype, 3, 4);
    // Go spans rows 3 and 4 in column 5, centred vertically beside Report Type and Clear form.
    matches->addWidget(Command8, 3, 5, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    matches->addWidget(caption(block, QStringLiteral("Invoice Number")), 4, 0);
    matches->addWidget(pay1[ReportsEntry::InvoiceNumber], 4, 1);
    matches->addWidget(Command9, 4, 4, Qt::AlignLeft);
    matches->setColumnMinimumWidth(2, 24);
    matches->setColumnStretch(6, 1);

    Picture3 = new Image(lower);
    Picture3->setPicture(labelledPicture(QStringLiteral("Reports"), QSize(130, 150), QColor(0x2a, 0x5d, 0x9a)));
    Command1.add(1, new CommandButton(lower, QStringLiteral("OK")));
    Command1.add(2, new CommandButton(lower, QStringLiteral("Cancel")));
    // OK and Cancel get one minimum width so they line up as a pair.
    for (const auto &[index, button] : Command1)
        button->setMinimumWidth(90);

    // Cell (0,0) holds both party labels and cell (0,1) both party combos; only the visible one of
    // each pair takes the space.
    auto *party = new QGridLayout;
    party->setHorizontalSpacing(10);
    party->setVerticalSpacing(8);
    party->addWidget(Label1[ReportsLabel::Supplier], 0, 0);
    party->addWidget(Label1[ReportsLabel::Client], 0, 0);
    party->addWidget(DBCombo2, 0, 1);
    party->addWidget(combo1, 0, 1);
    // Order By spans rows 0 and 1 at the top of column 3, beside the party and For rows.
    party->addWidget(Picture2, 0, 3, 2, 1, Qt::AlignTop);
    party->addWidget(caption(lower, QStringLiteral("For")), 1, 0);
    party->addWidget(pay1[ReportsEntry::For], 1, 1);
    party->addWidget(caption(lower, QStringLiteral("Personal use of purchase   > %")), 2, 0);
    party->addWidget(Combo2[LedgerList::PersonalUse], 2, 1, Qt::AlignLeft);
    party->setColumnMinimumWidth(2, 30);
    party->setColumnStretch(4, 1);

    // The criteria stack is stretched at its foot so the block stays at the top, and it takes all
    // the spare width beside the picture and buttons.
    auto *left = new QVBoxLayout;
    left->setSpacing(14);
    left->addLayout(party);
    left->addWidget(Picture1);
    left->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1[ReportsButton::OK]);
    buttons->addWidget(Command1[ReportsButton::Cancel]);
    auto *right = new QVBoxLayout;
    right->addWidget(Picture3, 0, Qt::AlignHCenter);
    right->addStretch(1);
    right->addLayout(buttons);
    auto *lowerLayout = new QHBoxLayout(lowerFace);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(20);
    lowerLayout->addLayout(left, 1);
    lowerLayout->addLayout(right);

    // The profit-and-loss panel covers everything below the period, OK and Cancel included.
    Picture4 = hidden(new PictureBox(criteriaFace));
    Picture4->setBackColor(PanelBlue);
    Picture4->setAutoFillBackground(true);
    Command10 = pictureButton(Picture4, QStringLiteral("Generate Report"), QSize(190, 120), QColor(0x2a, 0x5d, 0x9a));
    Command11 = pictureButton(Picture4, QStringLiteral("Back"), QSize(190, 120), QColor(0x70, 0x70, 0x90));
    auto *plButtons = new QHBoxLayout(Picture4);
    plButtons->addStretch(1);
    plButtons->addWidget(Command10);
    plButtons->addSpacing(40);
    plButtons->addWidget(Command11);
    plButtons->addStretch(1);

    // lowerFace and Picture4 share cell (0,0); Picture4 is the later-created sibling, so Qt stacks
    // it above lowerFace.
    auto *lowerCell = new QGridLayout;
    lowerCell->addWidget(lowerFace, 0, 0);
    lowerCell->addWidget(Picture4, 0, 0);
    auto *criteriaLayout = new QVBoxLayout(criteriaFace);
    criteriaLayout->setContentsMargins(0, 0, 0, 0);
    criteriaLayout->setSpacing(16);
    criteriaLayout->addLayout(head);
    criteriaLayout->addLayout(lowerCell, 1);

    // ---- The results box ----
    searchbox = hidden(new PictureBox(panel));
    searchbox->setBackColor(PanelBlue);
    searchbox->setAutoFillBackground(true);
    flex = new MSFlexGrid(searchbox, 3000, 14);
    // One fixed row serves as the column headings, and no column is fixed, so every column
    // scrolls.
    flex->setFixedRows(1);
    flex->setFixedCols(0);
    flex->setFont(QFont(QStringLiteral("MS Sans Serif")));
    flex->setToolTip(QStringLiteral("Double Click to View / Edit"));
    Command6 = new CommandButton(searchbox, QStringLiteral("Search Again"));
    Command7 = new CommandButton(searchbox, QStringLiteral("Close"));
    net = new TextBox(searchbox);
    gst = new TextBox(searchbox);
    tot = new TextBox(searchbox);
    auto *sums = new QGridLayout;
    sums->setHorizontalSpacing(8);
    sums->setVerticalSpacing(2);
    // Each totals box is paired with its caption; the loop puts the locked box in row 0 and the
    // caption under it in row 1, in the order Nett, GST, Total.
    const std::pair<TextBox *, const char *> totals[] = {{net, "Nett $"}, {gst, "GST $"}, {tot, "Total $"}};
    for (int i = 0; i < 3; ++i) {
        totals[i].first->setLocked(true);
        totals[i].first->setFixedWidth(110);
        sums->addWidget(totals[i].first, 0, i);
        sums->addWidget(caption(searchbox, QLatin1String(totals[i].second)), 1, i, Qt::AlignHCenter);
    }
    // The stretches on both sides centre the sums between Search Again on the left and Close on
    // the right.
    auto *foot = new QHBoxLayout;
    foot->setSpacing(16);
    foot->addWidget(caption(searchbox, QStringLiteral("Double Click to go to transaction")));
    foot->addWidget(Command6);
    foot->addStretch(1);
    foot->addLayout(sums);
    foot->addStretch(1);
    foot->addWidget(Command7);
    auto *results = new QVBoxLayout(searchbox);
    results->setContentsMargins(8, 8, 8, 8);
    results->addWidget(flex, 1);
    results->addLayout(foot);

    // Every box here holds one line.
    for (const ControlArray<TextBox> *boxes : {&pay0, &pay1})
        for (const auto &[index, box] : *boxes)
            box->keepOneLineHigh();
    for (TextBox *box : {net, gst, tot})
        box->keepOneLineHigh();

    // The results box and the profit-and-loss panel lie over what they cover in the same
    // layout cell: showing and hiding them is all it takes.
    auto *faces = new QGridLayout(panel);
    faces->setContentsMargins(18, 16, 18, 16);
    faces->addWidget(criteriaFace, 0, 0);
    faces->addWidget(searchbox, 0, 0);

    // The tab order follows the screen from top to bottom, left to right; hidden controls such as
    // combo1 and the sub-category combo can be listed because Qt gives focus only to visible
    // widgets.
    orderTabStops({typeoftrans,
                   Combo4,
                   basfor,
                   basyear,
                   pay1[ReportsEntry::From],
                   pay1[ReportsEntry::To],
                   DBCombo2,
                   combo1,
                   pay1[ReportsEntry::For],
                   Combo2[LedgerList::PersonalUse],
                   orderby1,
                   Combo2[LedgerList::Category],
                   job,
                   Combo2[LedgerList::PaidBy],
                   pay1[ReportsEntry::Cheque],
                   Combo2[LedgerList::SubCategory],
                   pay1[ReportsEntry::InvoiceDate],
                   reptype,
                   Command8,
                   pay1[ReportsEntry::InvoiceNumber],
                   Command9,
                   Command1[ReportsButton::OK],
                   Command1[ReportsButton::Cancel]});
}

} // namespace qm
