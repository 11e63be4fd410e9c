/*
 * Builds the BAS form's widgets and arranges them with Qt layouts, filling the control arrays
 * under the indexes that bas.h names so that the handlers in bas.cpp find them. One panel stacks
 * three parts: a choice row, a pair of switch labels and a body. The body puts the summary and the
 * details panel in the same grid cell, with the details raised on top, so only one of them shows
 * at a time. Every figure box is locked and right-aligned, and only the instalment rate II takes
 * typing. The constructor calls this before it wires the click and mouse handlers, because those
 * look up Command1[Go] and the Label1 entries.
 */
#include "bas/bas.h"
#include "platform/layoutparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qm {

using namespace layout;

namespace {
// A figure the user reads but cannot type into, right-aligned like a column of money.
TextBox *figureBox(QWidget *parent)
{
    auto *box = new TextBox(parent);
    box->setLocked(true);
    // The fixed width keeps every column of figures the same width, however long the amounts in it
    // are.
    box->setFixedWidth(110);
    box->setAlignment(TextBox::RightJustify);
    return box;
}

} // namespace

void bas::buildLayout()
{
    setCaption(QStringLiteral("BAS Form"));
    setOpensMaximised(true);
    auto *background = new QWidget(this);
    setCentralWidget(background);

    sspanel100 = new SSPanel(background);
    sspanel100->setWidth(13500);
    sspanel100->setHeight(7650);

    // The choice row.
    basfor = new ComboBox(sspanel100, ComboBox::DropdownList);
    basfor->setMinimumWidth(120);
    paymentson = new ComboBox(sspanel100, ComboBox::DropdownList);
    basyear = new ComboBox(sspanel100, ComboBox::DropdownList);
    // Go is added under index 4, the value of BasButton::Go. Both this layout and the constructor
    // look it up as Command1[BasButton::Go].
    Command1.add(4, new CommandButton(sspanel100, QStringLiteral("Go")));
    Command5 = new CommandButton(sspanel100, QStringLiteral("Adjustments"));
    auto *choice = new QHBoxLayout;
    choice->setSpacing(8);
    choice->addWidget(caption(sspanel100, QStringLiteral("BAS For")));
    choice->addWidget(basfor);
    choice->addSpacing(10);
    choice->addWidget(caption(sspanel100, QStringLiteral("Payments on")));
    choice->addWidget(paymentson);
    choice->addSpacing(10);
    choice->addWidget(caption(sspanel100, QStringLiteral("Financial Year starting")));
    choice->addWidget(basyear);
    choice->addSpacing(10);
    choice->addWidget(Command1[BasButton::Go]);
    choice->addWidget(Command5);
    choice->addStretch();

    // The switch between details and summary, in blue.
    Label1.add(7, caption(sspanel100, QStringLiteral("Show Details:")));
    Label1.add(8, caption(sspanel100, QStringLiteral("Go to Summary")));
    for (const auto &[index, label] : Label1)
        label->setForeColor(vbBlue);
    // The details are raised over the summary from the start, so only the way back to the summary
    // is offered at first.
    Label1[BasLabel::ShowDetails]->setVisible(false);
    auto *switches = new QHBoxLayout;
    switches->addWidget(Label1[BasLabel::ShowDetails]);
    switches->addStretch();
    switches->addWidget(Label1[BasLabel::GoToSummary]);

    // The summary, which the details panel covers until it is hidden.
    auto *summary = new QWidget(sspanel100);
    // a[0] to a[2] follow BasSummary (1A, 1B and 5A). They are locked, so 1A and 1B come only from
    // Go and 5A only from Command4.
    for (int i = 0; i <= 2; ++i)
        a.add(i, figureBox(summary));
    // II is a plain TextBox rather than a figure box, so it stays editable.
    II = new TextBox(summary);
    II->setFixedWidth(110);
    Command4 = new CommandButton(summary, QStringLiteral("Calc"));
    // Command4 fills 5A from II and T1. This Command6 does nothing while 5A is empty, so Command4
    // has to be pressed before it.
    Command6 = new CommandButton(summary, QStringLiteral("Calc"));
    // Both captions start blank. Command6_Click fills them, and Command4_Click blanks gstpay
    // again.
    gstpay = caption(summary, QString());
    gsttype = caption(summary, QString());
    auto *sums = new QGridLayout;
    sums->setHorizontalSpacing(12);
    sums->setVerticalSpacing(12);
    sums->addWidget(caption(summary, QStringLiteral("1A $")), 0, 0);
    sums->addWidget(a[BasSummary::GstOnSales], 0, 1);
    sums->addWidget(caption(summary, QStringLiteral("1B $")), 1, 0);
    sums->addWidget(a[BasSummary::GstOnPurchases], 1, 1);
    sums->addWidget(caption(summary, QStringLiteral("Installment rate:")), 2, 0);
    sums->addWidget(II, 2, 1);
    sums->addWidget(Command4, 2, 2);
    sums->addWidget(caption(summary, QStringLiteral("5A $")), 3, 0);
    sums->addWidget(a[BasSummary::PaygInstalment], 3, 1);
    auto *payment = new QHBoxLayout;
    payment->setSpacing(12);
    payment->addWidget(Command6);
    payment->addWidget(caption(summary, QStringLiteral("Expect your GST payment to be:")));
    payment->addWidget(gstpay);
    payment->addWidget(gsttype);
    payment->addStretch();
    // The payment row spans columns 0 to 3, and column 3 has a minimum width of 260, so the amount
    // and its direction have room beside the boxes.
    sums->addLayout(payment, 4, 0, 1, 4);
    sums->addWidget(caption(summary, QStringLiteral("Refer BAS form for additional fields, withholding PAYG etc.")), 5,
                    0, 1, 4);
    sums->setColumnMinimumWidth(3, 260);
    auto *centred = new QHBoxLayout(summary);
    centred->setContentsMargins(24, 24, 24, 16);
    centred->addStretch(1);
    centred->addLayout(sums);
    centred->addStretch(1);
    // Row 6 lies below the last used row, 5. Stretching it keeps the sums at the top of the
    // summary instead of spreading them down.
    sums->setRowStretch(6, 1);

    // The details: sales G1 to G9 with W1 and T1 on the left, acquisitions G10 to G20 on
    // the right, the two totals underneath.
    Picture1 = new PictureBox(sspanel100);
    Picture1->setAutoFillBackground(true);
    // Entries 1 to 20 are G1 to G20, and 21 to 24 are the BasBox entries W1, T1 and the two
    // totals. Index 0 is never added.
    for (int i = 1; i <= 24; ++i)
        g.add(i, figureBox(Picture1));
    auto *details = new QGridLayout(Picture1);
    details->setContentsMargins(24, 12, 24, 12);
    details->setHorizontalSpacing(12);
    details->setVerticalSpacing(6);
    // Columns: margin, caption, box, gap, caption, box, margin; the margins share the slack.
    const auto place = [&](int box, const QString &text, int row, int column) {
        details->addWidget(caption(Picture1, text), row, column, Qt::AlignRight);
        details->addWidget(g[box], row, column + 1);
    };
    for (int i = 1; i <= 9; ++i)
        place(i, QStringLiteral("G%1").arg(i), i - 1, 1);
    // W1 and T1 take rows 9 and 10 after G9, so the left half ends on row 10, the same row as G20.
    place(BasBox::W1, QStringLiteral("W1"), 9, 1);
    place(BasBox::T1, QStringLiteral("T1"), 10, 1);
    for (int i = 10; i <= 20; ++i)
        place(i, QStringLiteral("G%1").arg(i), i - 10, 4);
    // Column 3 is the gap between the two halves. Row 11 is an empty spacer above the totals.
    details->setColumnMinimumWidth(3, 120);
    details->setRowMinimumHeight(11, 10);
    // The total captions span columns 1 to 4. Their boxes sit in column 5, under the acquisitions
    // boxes.
    details->addWidget(caption(Picture1, QStringLiteral("Total Sales / Income considered by BAS over period")), 12, 1,
                       1, 4, Qt::AlignRight);
    details->addWidget(g[BasBox::TotalSales], 12, 5);
    details->addWidget(caption(Picture1, QStringLiteral("Total Acquisitions over period")), 13, 1, 1, 4,
                       Qt::AlignRight);
    details->addWidget(g[BasBox::TotalAcquisitions], 13, 5);
    // Columns 0 and 6 are the margins. Equal stretch shares the spare width between them, which
    // keeps the grid centred.
    details->setColumnStretch(0, 1);
    details->setColumnStretch(6, 1);
    details->setRowStretch(14, 1);

    auto *body = new QGridLayout;
    body->addWidget(summary, 0, 0);
    // The details panel fills its background, so it hides the summary in the same cell. raise()
    // puts it on top.
    body->addWidget(Picture1, 0, 0);
    Picture1->raise();

    auto *panel = new QVBoxLayout(sspanel100);
    panel->setContentsMargins(20, 20, 20, 16);
    panel->setSpacing(10);
    panel->addLayout(choice);
    panel->addLayout(switches);
    // The body takes the height the choice and switch rows leave over.
    panel->addLayout(body, 1);
}

} // namespace qm
