// The receipts screen's own part of the layout: the link from a receipt to its invoice, in the
// details panel the ledger screens share.
#include "ledger/rrc.h"

#include <QGridLayout>

namespace qm {

void RRC::buildInvoiceLink()
{
    oldtot = new TextBox(sspanel100);
    oldtot->setVisible(false);
    QWidget *area = Picture1;
    getinv = new ComboBox(area);
    getinv->setBackColor(vbWhite);
    getinv->setToolTip(QStringLiteral("Choose from unpaid invoices"));
    // Thousands of invoices: never measure them all for the width.
    getinv->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    getinv->setMinimumContentsLength(10);
    getinv->setVisible(false);
    Label2 = new Label(area, QStringLiteral("Go to invoice"));
    Label2->setWordWrap(false);
    Label2->setForeColor(0xFF0000);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setVisible(false);
    m_detailGrid->addWidget(Label2, 5, 0);
    m_detailGrid->addWidget(getinv, 5, 1, 1, 2);
}

} // namespace qm
