/*
 * Builds the controls of the job/account list form: a pink panel holding a status heading, the
 * grid, two entry panels and a row of buttons. buildLayout creates every control that CTC's
 * handlers and menus reach, so the constructor runs it before it wires any onClick. The add and
 * edit panels come from one helper, fill Text3 and Text4 at the JobBox indexes, and share the
 * grid's layout cell, so that whichever one is shown lies over the list.
 */
#include "ledger/ctc.h"
#include "platform/layoutparts.h"
#include "shellbase/module1.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qm {

using namespace layout;

namespace {
// Bold 12-point Arial caption, used for the status line and for both panel titles.
Label *heading(QWidget *parent, const QString &text)
{
    Label *label = caption(parent, text);
    QFont arial(QStringLiteral("Arial"));
    arial.setBold(true);
    arial.setPointSize(12);
    label->setFont(arial);
    return label;
}

// An add or edit panel: a heading, the code and explanation boxes, the hidden third box
// under its "Commission" label, and Save / Cancel.
SSPanel *entryPanel(QWidget *parent, Label *&title, const QString &titleText, ControlArray<TextBox> &boxes,
                    CommandButton *&save, CommandButton *&cancel)
{
    // The title, Save and Cancel go back through the reference parameters, so the caller's member
    // pointers are set by the call.
    auto *panel = new SSPanel(parent);
    panel->setBackColor(LightGrey);
    title = heading(panel, titleText);
    // Indexes 0 to 2 match JobBox; the Commission box is created so the array holds all three, but
    // it is placed hidden.
    for (int i = 0; i <= 2; ++i) {
        boxes.add(i, new TextBox(panel));
        boxes[i]->setBackColor(vbWhite); // the panel's colour would reach the boxes
    }
    // Typing stops at 10 characters for a code and 100 for an explanation.
    boxes[JobBox::Code]->setMaxLength(10);
    boxes[JobBox::Explanation]->setMaxLength(100);
    boxes[JobBox::Explanation]->setMinimumWidth(420);
    save = new CommandButton(panel, QStringLiteral("Save"));
    cancel = new CommandButton(panel, QStringLiteral("Cancel"));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->addWidget(caption(panel, QStringLiteral("Job / Account")), 0, 0);
    fields->addWidget(boxes[JobBox::Code], 0, 1, Qt::AlignLeft);
    boxes[JobBox::Code]->setMinimumWidth(140);
    fields->addWidget(caption(panel, QStringLiteral("Explanation")), 1, 0);
    fields->addWidget(boxes[JobBox::Explanation], 1, 1);
    fields->addWidget(hidden(caption(panel, QStringLiteral("Commission"))), 2, 0);
    fields->addWidget(hidden(boxes[JobBox::Commission]), 2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Panels start hidden; addb_Click shows the add panel and flex_DblClick the edit one.
    panel->setVisible(false);
    return panel;
}
} // namespace

void CTC::buildLayout()
{
    setCaption(QStringLiteral("Client Type Control"));
    setOpensMaximised(true);
    auto *background = new QWidget(this);
    setCentralWidget(background);

    SSPanel100 = new SSPanel(background);
    SSPanel100->setBackColor(vbPink);
    SSPanel100->setWidth(10950);
    SSPanel100->setHeight(7200);
    QWidget *panel = SSPanel100;

    statuspanel = heading(panel, Adding);

    flex = new MSFlexGrid(panel, 2, 3);
    flex->setToolTip(QStringLiteral("Double Click to Edit"));
    // White cells and plain headings, not the panel's pink.
    QPalette plain = flex->palette();
    // Base, Window and Button come from the application palette so the panel's pink does not reach
    // the grid; Base is then forced to white.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        plain.setColor(role, QApplication::palette().color(role));
    plain.setColor(QPalette::Base, Qt::white);
    flex->setPalette(plain);

    // The titles are the Adding and Editing captions, the same values addb_Click writes to Label1
    // from EditMode.
    SSPanel3 = entryPanel(panel, Label1, Adding, Text3, Command4, Command5);
    SSPanel1 = entryPanel(panel, Label3, Editing, Text4, Command7, Command6);

    addb = new CommandButton(panel, QStringLiteral("Add Job / Account"));
    Command3 = new CommandButton(panel, QStringLiteral("Delete Job / Account"));
    Command2 = hidden(new CommandButton(panel, QStringLiteral("Next")));
    // Indexes follow JobListNav; Form_Load disables the first two when the list is opened from
    // payments or receipts.
    navbuts.add(0, hidden(new CommandButton(panel, QStringLiteral("Client Masterfile"))));
    navbuts.add(1, hidden(new CommandButton(panel, QStringLiteral("Client Accounts"))));
    navbuts.add(2, hidden(new CommandButton(panel, QStringLiteral("Cancel"))));
    returnb = hidden(new CommandButton(panel, QStringLiteral("Back")));
    returnb->setMinimumWidth(110);

    // The add and edit panels lie over the grid, in the same cell.
    auto *body = new QGridLayout;
    body->addWidget(flex, 0, 0);
    // AlignCenter keeps each panel at its own size instead of stretching it over the grid's cell.
    body->addWidget(SSPanel3, 0, 0, Qt::AlignCenter);
    body->addWidget(SSPanel1, 0, 0, Qt::AlignCenter);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(addb);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    for (const auto &[index, button] : navbuts)
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(returnb);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(12);
    layout->addWidget(statuspanel);
    // Stretch factor 1: the grid's row takes all spare height.
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

} // namespace qm
