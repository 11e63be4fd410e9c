/*
 * Builds the About box's widgets and grid: the icon at the top left, the title, version and texts
 * in the middle column, the two buttons stacked in a right-hand column, and the disclaimer across
 * the foot. lblTitle and lblVersion are left empty here for Form_Load to fill.
 */
#include "platform/pictures.h"
#include "shellbase/frmabout.h"

#include <QGridLayout>

namespace qm {

void frmAbout::buildLayout()
{
    // A dialog frame with only a title bar and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *body = new QWidget(this);
    setCentralWidget(body);

    picIcon = new PictureBox(body);
    picIcon->setPicture(labelledPicture(QStringLiteral("QM"), QSize(48, 48), QColor(0x1f, 0x5f, 0x9f)));
    // The box is fixed to the picture's 48 by 48 size, so the grid does not stretch it.
    picIcon->setFixedSize(48, 48);
    lblTitle = new Label(body);
    QFont title = lblTitle->font();
    title.setPointSize(16);
    title.setBold(true);
    lblTitle->setFont(title);
    lblVersion = new Label(body);
    Label1 = new Label(body, QStringLiteral("QUILLMARK GST Compliance System"));
    lblDescription = new Label(
        body, QStringLiteral(
                  "Records clients, suppliers, payments and receipts with their GST, keeps tax invoices and works out "
                  "the Business Activity Statement."));
    Label2
        = new Label(body, QStringLiteral("For enquiries, please see the documentation that came with this program."));
    lblDisclaimer = new Label(
        body,
        QStringLiteral(
            "Warning: this program is provided as is. The user accepts full responsibility for checking its results "
            "before they are given to the tax office."));
    cmdOK = new CommandButton(body, QStringLiteral("OK"));
    cmdSysInfo = new CommandButton(body, QStringLiteral("&System Info..."));

    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(18, 18, 18, 18);
    grid->setVerticalSpacing(10);
    // The icon spans rows 0 and 1, beside the title and the version.
    grid->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(Label1, 2, 1);
    grid->addWidget(lblDescription, 3, 1);
    grid->addWidget(Label2, 4, 1);
    // The disclaimer spans the icon and text columns but not the button column.
    grid->addWidget(lblDisclaimer, 5, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    // The button column spans rows 0 to 4, and the stretch above keeps both buttons at its top.
    grid->addLayout(buttons, 0, 2, 5, 1);
    // Only the text column takes extra width when the dialog grows.
    grid->setColumnStretch(1, 1);
    resize(520, 300);
    // The dialog opens centred at 520 by 300 rather than being placed by CentreForm.
    setOpensCentred(true);
}

} // namespace qm
